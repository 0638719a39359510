/*
 * Advances every skater by one tick of riding. run_motion_pass stops with a fatal error when the
 * scene has no Tilemap singleton. It then hands each skater that has both a Body and a Sprite to
 * move_skater. On a pipe the tick belongs to ride_pipe alone. Otherwise either the bail countdown
 * or the rider's input (ollie charge, pushing, lane changes, seed toss) runs first, then
 * move_freely applies gravity and tile collision, which may start a bail, a rail slide or a pipe
 * ride. keep_in_street always runs last, and charge, grounded, boardsliding and bail_timer carry
 * over to steer the next tick.
 */
#include "systems/skater/skater_motion.hpp"

#include "base/panic.hpp"
#include "objects/body.hpp"
#include "objects/object_components.hpp"
#include "objects/prop_value.hpp"
#include "objects/singletons.hpp"
#include "objects/spawners.hpp"
#include "objects/sprite.hpp"
#include "objects/street.hpp"
#include "objects/tilemap_collision.hpp"
#include "scene/borrowed_store.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/clamp_between.hpp"
#include "systems/skater/seed_toss.hpp"
#include "systems/skater/skater_pipes.hpp"
#include "systems/skater/toward_zero.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace grovewheel {
namespace {

// Largest |vx| before a wall makes the skater bail instead of turning round.
constexpr double WALL_BAIL_SPEED = 2.5;

// Added to vx on each tick of pushing, in the facing direction; the two frictions below come off
// |vx| per grounded tick, once the round is over and during a bail.
constexpr double PUSH_ACCELERATION = 0.062;
constexpr double ROUND_OVER_FRICTION = 0.05;
constexpr double BAIL_FRICTION = 0.1;
// Ticks of charge below which a release pushes instead of jumping, and from
// which a jump has its full height.
constexpr double OLLIE_MIN_CHARGE = 5.0;
constexpr double OLLIE_FULL_CHARGE = 10.0;
// Upward vz of a full-charge jump, as negative z is up; a charge of 7 gives -5 × 0.7 = -3.5.
constexpr double OLLIE_FULL_SPEED = -5.0;
constexpr double LANE_SPEED = 2.0;
// The bail counter value at which the skater is set back on a lane.
constexpr std::uint32_t BAIL_END = 121;
constexpr double BAIL_RESET_SPLIT_X = 512.0;
constexpr double BAIL_RESET_Y_RIGHT = 180.0;
constexpr double BAIL_RESET_Y_LEFT = 212.0;
// Reverses vx and cuts it to a fifth on a bail: vx 4 becomes -0.8.
constexpr double BAIL_VX_FACTOR = -0.2;
constexpr double BAIL_VZ = -3.0;
// Tiles of this kind are rails: landing on one snaps y to 32 × cell_y + RAIL_Y_OFFSET.
constexpr std::uint32_t RAIL_KIND = 1;
constexpr double RAIL_Y_OFFSET = 4.0;

// Pushing off the ground while below the speed limit.
void push_test(Skater& skater, Body& body, bool round_is_over) {
  // Either way the charge is cleared, so a push never leaves a half-built jump behind.
  if (skater.speed_limit > std::abs(body.vx) && !round_is_over) {
    skater.pushing = true;
    skater.charge = 0.0;
    body.vx += skater.facing_left ? -PUSH_ACCELERATION : PUSH_ACCELERATION;
  } else {
    skater.charge = 0.0;
  }
}

// Holding ollie builds charge by one per tick. Releasing it on the ground jumps with a charge of 5
// or more and pushes below that, while releasing it in the air drops the charge. With ollie
// untouched, a grounded skater pushes every tick.
void ollie_and_push(SkaterContext& context, Skater& skater, Body& body, bool round_is_over) {
  const pawforge::Input& input = context.game.input;
  if (input.down("ollie") && !round_is_over) {
    skater.charge += 1.0;
  } else if (input.released("ollie")) {
    if (!skater.grounded) {
      skater.charge = 0.0;
    } else if (skater.charge < OLLIE_MIN_CHARGE) {
      push_test(skater, body, round_is_over);
    } else {
      context.play(SkaterSound::Ollie, 1.0f);
      // Charge keeps counting past 10 while held, and the min caps the jump at full height.
      body.vz = OLLIE_FULL_SPEED * std::min(skater.charge / OLLIE_FULL_CHARGE, 1.0);
      skater.charge = 0.0;
    }
  } else if (!skater.grounded) {
    skater.charge = 0.0;
  } else {
    push_test(skater, body, round_is_over);
  }
}

void ride(SkaterContext& context, Skater& skater, Body& body, const Sprite& sprite, GameState& state) {
  const bool round_is_over = round_over(state);
  ollie_and_push(context, skater, body, round_is_over);
  if (skater.grounded && round_is_over) {
    body.vx = toward_zero(body.vx, ROUND_OVER_FRICTION);
  }
  body.vx = clamp_between(body.vx, -skater.speed_limit, skater.speed_limit);
  // vy is cleared every tick, so a lane change lasts only while up or down is held.
  body.vy = 0.0;
  // boardsliding still holds what the previous tick's landing left.
  if (skater.grounded && skater.charge <= 0.0 && !skater.boardsliding && !round_is_over) {
    const pawforge::Input& input = context.game.input;
    if (input.down("up")) {
      body.vy = -LANE_SPEED;
    } else if (input.down("down")) {
      body.vy = LANE_SPEED;
    }
  }
  // Counts down to 0 and stays there; the watering can pass sets it again while the can is
  // carried.
  if (skater.seed_block != 0) {
    skater.seed_block -= 1;
  }
  seed_toss_step(context, skater, body, sprite, state);
  // move_freely sets it again when a rail is hit this tick, so the next ride sees only this tick's
  // landing.
  skater.boardsliding = false;
}

void count_bail(Skater& skater, Body& body) {
  if (skater.grounded) {
    body.vx = toward_zero(body.vx, BAIL_FRICTION);
  }
  skater.bail_timer += 1;
  // bail() starts the counter at 1, so this reset comes after 120 ticks of counting. The skater is
  // put back still, on the ground, on a lane chosen by which side of x 512 it is on, with the flat
  // speed limit.
  if (skater.bail_timer == BAIL_END) {
    body.y = body.x > BAIL_RESET_SPLIT_X ? BAIL_RESET_Y_RIGHT : BAIL_RESET_Y_LEFT;
    body.z = GROUND_Z;
    body.vx = 0.0;
    body.vy = 0.0;
    body.vz = 0.0;
    skater.speed_limit = FLAT_SPEED_LIMIT;
    skater.bail_timer = 0;
  }
  skater.boardsliding = false;
}

void bail(SkaterContext& context, Skater& skater, Body& body) {
  body.vx *= BAIL_VX_FACTOR;
  body.vy = 0.0;
  body.vz = BAIL_VZ;
  skater.bail_timer = 1;
  // Not grounded, so the bail friction in count_bail waits until the skater lands again.
  skater.grounded = false;
  context.play(SkaterSound::Bail, 1.0f);
  // The board flies off faster than the skater and a little forward in y.
  const std::array props{PropValue::Number(body.z), PropValue::Number(3.0 * body.vx),
                         PropValue::Number(body.vy + 0.3), PropValue::Number(body.vz + 1.0)};
  spawn_object(context.scene, SpawnKind::Board, body.x, body.y, props);
}

void move_freely(SkaterContext& context, Skater& skater, Body& body) {
  body.vz += GRAVITY;
  const TileCollision collision = tilemap::move_and_collide(body);
  // Only a block from below this tick counts as ground, so running off an edge ends grounded at
  // once.
  skater.grounded = collision.is_blocked(HitDirection::PosZ);
  if (skater.grounded) {
    body.vz = 0.0;
  }
  for (const TileHit& hit : collision.hits) {
    if (hit.direction == HitDirection::PosZ && hit.kind_id == RAIL_KIND) {
      skater.boardsliding = true;
      body.y = 32.0 * hit.cell_y + RAIL_Y_OFFSET;
    }
  }
  const bool wall = collision.is_blocked(HitDirection::NegX) || collision.is_blocked(HitDirection::PosX);
  // A wall is ignored mid-bail; at |vx| 2.5 or less the skater stops and turns round, and above
  // it, say at 2.6, the skater bails.
  if (wall && skater.bail_timer == 0) {
    if (std::abs(body.vx) <= WALL_BAIL_SPEED) {
      body.vx = 0.0;
      skater.facing_left = !skater.facing_left;
    } else {
      bail(context, skater, body);
    }
  }
  // Checked after the move, so a ride that starts here takes effect from the next tick's
  // move_skater.
  enter_pipe_if_reached(skater, body);
}

// The street's ends and lanes: past an end the skater stops and faces back in.
void keep_in_street(Skater& skater, Body& body) {
  if (body.x < STREET_MIN_X) {
    body.x = STREET_MIN_X;
    body.vx = 0.0;
    skater.facing_left = false;
  } else if (body.x > STREET_LENGTH) {
    body.x = STREET_LENGTH;
    body.vx = 0.0;
    skater.facing_left = true;
  }
  if (body.y < STREET_MIN_Y) {
    body.y = STREET_MIN_Y;
    body.vy = 0.0;
  } else if (body.y > STREET_MAX_Y) {
    body.y = STREET_MAX_Y;
    body.vy = 0.0;
  }
}

void move_skater(SkaterContext& context, Skater& skater, Body& body, const Sprite& sprite, GameState& state) {
  skater.pushing = false;
  if (skater.on_ramp) {
    // A bail that lasts onto a pipe is frozen there: its counter waits.
    skater.boardsliding = false;
    // move_freely and count_bail are skipped here, so bail_timer holds its value until the ride
    // ends.
    ride_pipe(skater, body);
  } else {
    if (skater.bail_timer != 0) {
      count_bail(skater, body);
    } else {
      ride(context, skater, body, sprite, state);
    }
    move_freely(context, skater, body);
  }
  keep_in_street(skater, body);
}

}  // namespace

void run_motion_pass(SkaterContext& context) {
  pawforge::BorrowedStore<Skater> skaters(context.components);
  pawforge::BorrowedStore<Body> bodies(context.components);
  pawforge::BorrowedStore<Sprite> sprites(context.components);
  pawforge::BorrowedStore<Tilemap> tilemaps(context.components);
  pawforge::BorrowedStore<GameState> states(context.components);
  if (!tilemaps->singleton_mut()) {
    PF_FATAL("No tilemap!");
  }
  GameState& state = pawforge::singleton_or_default(*states);
  for (auto& [skater, entity] : skaters->flush_removals()) {
    Body* body = bodies->get_mut(entity);
    const Sprite* sprite = sprites->get(entity);
    if (body == nullptr || sprite == nullptr) {
      continue;
    }
    move_skater(context, skater, *body, *sprite, state);
  }
}

}  // namespace grovewheel
