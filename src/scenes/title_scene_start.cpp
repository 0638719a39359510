/*
 * Sets up the title scene: it builds the animation set from the objects sheet, then adds four
 * thinkers and two drawers, each in its own vector in push order.
 */
#include "objects/title_scene.hpp"

#include "gameloop/game_control.hpp"
#include "gameloop/resource_lookup.hpp"
#include "scenes/animation_sets.hpp"
#include "scenes/game_fonts.hpp"
#include "systems/animation_thinker.hpp"
#include "systems/camera_thinker.hpp"
#include "systems/draw_order_thinker.hpp"
#include "systems/title_logic_thinker.hpp"
#include "systems/title_sprite_drawer.hpp"
#include "systems/title_text_drawer.hpp"

#include <memory>

namespace grovewheel {

void TitleScene::start(pawforge::Scene<TitleScene>& scene, pawforge::GameControl& control) {
  scene.scene_type().set = make_title_set(pawforge::sheet_id(control, "common", "objects.png"));

  // The title logic thinker goes in first, ahead of animation, depth sorting and the camera.
  scene.thinkers().push_back(std::make_unique<TitleLogicThinker>());
  scene.thinkers().push_back(std::make_unique<AnimationThinker<TitleScene>>());
  scene.thinkers().push_back(std::make_unique<DrawOrderThinker<TitleScene>>());
  scene.thinkers().push_back(std::make_unique<CameraThinker<TitleScene>>());

  // Looked up again rather than kept from the set above; both lookups name "objects.png".
  const pawforge::DataId tiles = pawforge::sheet_id(control, "common", "tiles.png");
  const pawforge::DataId objects = pawforge::sheet_id(control, "common", "objects.png");
  // The text drawer gets a letter font built from the objects sheet, plus both sheet ids.
  scene.drawers().push_back(std::make_unique<TitleTextDrawer>(make_letter_font(objects), tiles, objects));
  scene.drawers().push_back(std::make_unique<TitleSpriteDrawer>());
}

}  // namespace grovewheel
