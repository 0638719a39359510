#include "systems/watering_can_thinker.hpp"

#include "objects/body.hpp"
#include "objects/object_components.hpp"
#include "objects/sprite.hpp"
#include "scene/borrowed_store.hpp"


namespace grovewheel {

void WateringCanThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>&,
                               pawforge::GameControl&) {
  pawforge::BorrowedStore<WateringCan> cans(components);
  pawforge::BorrowedStore<Sprite> sprites(components);
  pawforge::BorrowedStore<Body> bodies(components);

  for (const auto& [can, entity] : cans->flush_removals()) {
    Sprite* sprite = sprites->get_mut(entity);
    if (sprite == nullptr || bodies->get(entity) == nullptr) {
      continue;
    }
    // The "held" frame's origin sits off-centre, so the mirrored can still
    // hangs from the skater's hand.
    sprite->set_animation(can.carried ? "held" : "idle");
    sprite->scale_x = can.facing_left ? -1.0f : 1.0f;
    sprite->scale_y = 1.0f;
  }
}

}  // namespace grovewheel
