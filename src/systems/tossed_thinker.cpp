#include "systems/tossed_thinker.hpp"

#include "base/panic.hpp"
#include "gameloop/game_control.hpp"
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "objects/tilemap_collision.hpp"
#include "scene/borrowed_store.hpp"

#include <cmath>

namespace grovewheel {

namespace {

// A collision faster than this on its axis (units per tick) is hard.
constexpr double HARD_IMPACT_SPEED = 2.0;
// Ticks of life left from which an object blinks.
constexpr std::int32_t BLINK_LIFE = 60;

// Reverses and damps the speed on each blocked axis and rubs off the other
// two, x first; true when one of the blocked axes was hit hard.
bool bounce(Body& body, const Tossed& tossed, const TileCollision& collision) {
  double* const speeds[] = {&body.vx, &body.vy, &body.vz};
  const HitDirection negative[] = {HitDirection::NegX, HitDirection::NegY, HitDirection::NegZ};
  const HitDirection positive[] = {HitDirection::PosX, HitDirection::PosY, HitDirection::PosZ};
  bool hard = false;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (!collision.is_blocked(negative[axis]) && !collision.is_blocked(positive[axis])) {
      continue;
    }
    double& speed = *speeds[axis];
    hard = hard || std::fabs(speed) > HARD_IMPACT_SPEED;
    speed = -(speed * tossed.bounce);
    for (std::size_t other = 0; other < 3; ++other) {
      if (other != axis) {
        *speeds[other] = (1.0 - tossed.friction) * *speeds[other];
      }
    }
  }
  return hard;
}

}  // namespace

void TossedThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
                          pawforge::GameControl& control) {
  pawforge::BorrowedStore<Tossed> tossed_store(components);
  pawforge::BorrowedStore<Body> bodies(components);
  pawforge::BorrowedStore<Sprite> sprites(components);
  pawforge::BorrowedStore<Drawable> drawables(components);
  pawforge::BorrowedStore<Tilemap> tilemaps(components);
  if (!tilemaps->singleton()) {
    PF_FATAL("No tilemap!");
  }

  for (auto& [tossed, entity] : tossed_store->flush_removals()) {
    Drawable* drawable = drawables->get_mut(entity);
    Body* body = bodies->get_mut(entity);
    Sprite* sprite = sprites->get_mut(entity);
    if (drawable == nullptr || body == nullptr || sprite == nullptr) {
      continue;
    }
    if (tossed.gravity) {
      body->vz += GRAVITY;
    }
    sprite->rotation += tossed.spin;

    const TileCollision collision = tilemap::move_and_collide(*body);
    if (bounce(*body, tossed, collision) && tossed.impact_sound != 0) {
      control.audio->play_sound(tossed.impact_sound);
    }

    tossed.life -= 1;
    if (tossed.life <= BLINK_LIFE) {
      drawable->visible = tossed.life % 2 == 0;
    }
    if (tossed.life <= 0) {
      scene.despawn(entity);
    }
  }
}

}  // namespace grovewheel
