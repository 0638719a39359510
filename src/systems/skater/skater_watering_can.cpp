/*
 * Lets a skater pick up, carry, pour and put down the watering can. For each skater with a Body
 * and a Sprite, it goes through every can with a Body. A loose can is taken on box overlap unless
 * the skater is bailing, and is filled with 480. While carried, the can hangs on the sprite's
 * action point, drops one water drop each tick it has water and the skater is off the pipes, and
 * keeps seed tossing blocked. A bail or a seed press sends it home and throws a separate dropped
 * can.
 */
#include "systems/skater/skater_watering_can.hpp"

#include "objects/body.hpp"
#include "objects/box_overlap.hpp"
#include "objects/object_components.hpp"
#include "objects/prop_value.hpp"
#include "objects/spawners.hpp"
#include "objects/sprite.hpp"
#include "scene/borrowed_store.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/skater/action_point.hpp"
#include "systems/skater/skater_context.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace grovewheel {

namespace {

// One drop is poured per tick, so a full can lasts 480 ticks of pouring.
constexpr std::uint32_t CAN_WATER = 480;
// Ticks without seed tossing while the can is carried and after it is put down.
constexpr std::uint32_t CAN_SEED_BLOCK = 20;
// Where a drop leaves the can: behind its facing, and below it.
constexpr double SPOUT_X = 25.0;
constexpr double SPOUT_Z = 6.0;

void hang_on_action_point(const Skater& skater, const Body& skater_body, const Sprite& sprite, WateringCan& can,
                          Body& can_body) {
  const std::optional<ActionPoint> point = action_point(sprite);
  if (!point) {
    return;
  }
  const double ax = skater.facing_left ? -point->px : point->px;
  // The point turns with the skater's sprite on the pipes.
  const double angle = sprite.rotation + std::atan2(point->py, ax);
  const double r = std::sqrt(point->py * point->py + ax * ax);
  can_body.x = skater_body.x + r * std::cos(angle);
  can_body.y = skater_body.y;
  can_body.z = skater_body.z + r * std::sin(angle);
  // The can takes the skater's velocity as well, so it moves with the skater between ticks.
  can_body.vx = skater_body.vx;
  can_body.vy = skater_body.vy;
  can_body.vz = skater_body.vz;
  can.facing_left = skater.facing_left;
}

void pour(SkaterContext& context, const Body& skater_body, WateringCan& can, const Body& can_body) {
  const double r1 = context.random.uniform(-1.0, 1.0);
  const double r2 = context.random.uniform(-0.5, 0.5);
  const double r3 = context.random.uniform(-1.0, 1.0);
  const double r4 = context.random.uniform(0.5, 1.0);
  // The spout sits on the side away from the facing: facing left puts the drop 25 to the right of
  // the can.
  const double x = can.facing_left ? can_body.x + SPOUT_X : can_body.x - SPOUT_X;
  const std::array props{PropValue::Number(can_body.z + SPOUT_Z), PropValue::Number(r1 + 0.5 * skater_body.vx),
                         PropValue::Number(r2), PropValue::Number(r3), PropValue::Number(r4)};
  spawn_object(context.scene, SpawnKind::WaterDrop, x, can_body.y, props);
  // water is only poured while above 0, as the caller checks.
  can.water -= 1;
}

// The can goes home at once; what flies from the skater is a separate
// dropped can.
void put_down(SkaterContext& context, const Body& skater_body, WateringCan& can, Body& can_body) {
  can_body.x = can.home_x;
  can_body.y = can.home_y;
  can_body.z = can.home_z;
  can_body.vx = 0.0;
  can_body.vy = 0.0;
  can_body.vz = 0.0;
  can.carried = false;
  // The dropped can starts at the skater's height with a fifth of its vx and rises at vz -4.
  const std::array props{PropValue::Number(skater_body.z), PropValue::Number(0.2 * skater_body.vx),
                         PropValue::Number(skater_body.vy - 0.1), PropValue::Number(-4.0)};
  spawn_object(context.scene, SpawnKind::DroppedCan, skater_body.x, skater_body.y, props);
}

}  // namespace

void run_watering_can_pass(SkaterContext& context) {
  pawforge::BorrowedStore<Skater> skaters(context.components);
  pawforge::BorrowedStore<Body> bodies(context.components);
  pawforge::BorrowedStore<GameState> states(context.components);
  pawforge::BorrowedStore<WateringCan> cans(context.components);
  pawforge::BorrowedStore<Sprite> sprites(context.components);
  pawforge::singleton_or_default(*states);
  for (auto& [skater, skater_entity] : skaters->flush_removals()) {
    const Body* found_body = bodies->get(skater_entity);
    const Sprite* sprite = sprites->get(skater_entity);
    if (found_body == nullptr || sprite == nullptr) {
      continue;
    }
    // Read once: the can's body lives in the same store.
    const Body skater_body = *found_body;
    for (auto& [can, can_entity] : cans->flush_removals()) {
      Body* can_body = bodies->get_mut(can_entity);
      if (can_body == nullptr) {
        continue;
      }
      if (!can.carried) {
        if (skater.bail_timer != 0 || !boxes_overlap(skater_body, *can_body)) {
          continue;
        }
        context.play(SkaterSound::Water, 1.0f);
        can.carried = true;
        can.water = CAN_WATER;
      }
      // Refreshed on every carried tick, including the one the can is put down on, so tossing
      // stays blocked for 20 more ticks of countdown.
      skater.seed_block = CAN_SEED_BLOCK;
      hang_on_action_point(skater, skater_body, *sprite, can, *can_body);
      if (can.water > 0 && !skater.on_ramp) {
        pour(context, skater_body, can, *can_body);
      }
      if (skater.bail_timer != 0 || context.game.input.pressed("seed")) {
        put_down(context, skater_body, can, *can_body);
      }
    }
  }
}

}  // namespace grovewheel
