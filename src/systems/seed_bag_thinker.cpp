#include "systems/seed_bag_thinker.hpp"

#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/object_components.hpp"
#include "scene/borrowed_store.hpp"

#include <cmath>

namespace grovewheel {

namespace {

constexpr double BOB_HEIGHT = 4.0;  // units above and below the rest height
// Radians per tick; a period of about 63 ticks.
constexpr double BOB_RATE = 0.1;
// Phase lag per unit along x and y, in ticks: further bags trail behind.
constexpr double BOB_LAG = 0.3;

}  // namespace

void SeedBagThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>&,
                           pawforge::GameControl&) {
  pawforge::BorrowedStore<SeedBag> bags(components);
  pawforge::BorrowedStore<Body> bodies(components);
  pawforge::BorrowedStore<Drawable> drawables(components);

  for (auto& [bag, entity] : bags->flush_removals()) {
    Body* body = bodies->get_mut(entity);
    Drawable* drawable = drawables->get_mut(entity);
    if (body == nullptr || drawable == nullptr) {
      continue;
    }
    if (!bag.base_z) {
      bag.base_z = body->z - BOB_HEIGHT;
    }
    const double phase = static_cast<double>(bag.frame) - BOB_LAG * body->x - BOB_LAG * body->y;
    body->z = *bag.base_z + BOB_HEIGHT * std::sin(phase * BOB_RATE);
    bag.frame += 1;
    if (bag.hide_timer != 0) {
      bag.hide_timer -= 1;
    }
    drawable->visible = bag.hide_timer == 0;
  }
}

}  // namespace grovewheel
