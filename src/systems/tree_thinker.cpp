/*
 * Moves each planting spot through its stages according to its seed and water counts, and picks
 * the matching animation. Below FEEDS_PER_STAGE seeds a spot shows nothing. With enough seeds, and
 * then enough water, it shows the fed animations and plays the fed sound whenever set_animation
 * returns true. A watered spot becomes grown, and a fruitless grown spot resets to bare, only on a
 * tick when spot_in_view finds it outside the view.
 */
#include "systems/tree_thinker.hpp"

#include "gameloop/game_control.hpp"
#include "objects/object_components.hpp"
#include "objects/sprite.hpp"
#include "objects/view_size.hpp"
#include "scene/borrowed_store.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/clamp_between.hpp"

namespace grovewheel {

bool spot_in_view(const Body& spot, const Camera& camera) {
  const double view_x = clamp_between(camera.x, camera.min_x, camera.max_x);
  const double view_y = clamp_between(camera.y, camera.min_y, camera.max_y);
  // Spots are drawn shifted down by their height, so their vertical extent centres on y + z.
  const double drawn_y = spot.y + spot.z;
  // Example: a spot with x 100 and size_x 32 reaches 116; with view_x 120 the second test fails,
  // so the spot is out of view.
  return drawn_y + spot.size_z / 2 >= view_y && spot.x + spot.size_x / 2 >= view_x &&
         view_x + VIEW_WIDTH >= spot.x - spot.size_x / 2 && view_y + VIEW_HEIGHT >= drawn_y - spot.size_z / 2;
}

void TreeThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>&,
                        pawforge::GameControl& control) {
  pawforge::BorrowedStore<Tree> trees(components);
  pawforge::BorrowedStore<Body> bodies(components);
  pawforge::BorrowedStore<Sprite> sprites(components);
  const Camera& camera = pawforge::singleton_or_default<Camera>(components);

  for (auto& [tree, entity] : trees->flush_removals()) {
    Sprite* sprite = sprites->get_mut(entity);
    const Body* body = bodies->get(entity);
    if (sprite == nullptr || body == nullptr) {
      continue;
    }
    if (tree.seeds < FEEDS_PER_STAGE) {
      sprite->set_animation("none");
      // Marking fruit while the spot is bare means a spot that later grows starts out bearing
      // fruit.
      tree.has_fruit = true;
    } else if (tree.water < FEEDS_PER_STAGE) {
      if (sprite->set_animation("got_seed")) {
        control.audio->play_sound(tree_fed_sound_);
      }
    } else if (!tree.grown) {
      if (sprite->set_animation("got_water")) {
        control.audio->play_sound(tree_fed_sound_);
      }
      if (!spot_in_view(*body, camera)) {
        tree.grown = true;
      }
    } else if (tree.has_fruit) {
      sprite->set_animation("tree");
    } else {
      sprite->set_animation("tree_no_fruit");
      if (!spot_in_view(*body, camera)) {
        tree.seeds = 0;
        tree.water = 0;
        tree.grown = false;
        tree.has_fruit = false;
      }
    }
  }
}

}  // namespace grovewheel
