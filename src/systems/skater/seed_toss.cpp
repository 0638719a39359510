/*
 * Tosses seeds from a riding skater. Each tick that "seed" is held, or that a run has started but
 * is still under 20 seeds, one seed spawns at the shown frame's action point with a random
 * velocity of up to 1 on each axis. Each seed costs one from GameState's count.
 */
#include "systems/skater/seed_toss.hpp"

#include "objects/prop_value.hpp"
#include "objects/spawners.hpp"
#include "systems/skater/action_point.hpp"

#include <array>
#include <optional>

namespace grovewheel {

namespace {

// A press of "seed" keeps tossing until at least this many have left.
constexpr std::uint32_t SEED_RUN_LENGTH = 20;

void toss_seed(SkaterContext& context, Skater& skater, const Body& body, const Sprite& sprite, GameState& state) {
  // The draws are taken even when no seed can leave.
  const double vx = context.random.uniform(-1.0, 1.0);
  const double vy = context.random.uniform(-1.0, 1.0);
  const double vz = context.random.uniform(-1.0, 1.0);
  const std::optional<ActionPoint> point = action_point(sprite);
  if (!point) {
    return;
  }
  // The action point's x is mirrored for a left-facing skater. The seed keeps the body's y and
  // starts at body z plus py.
  const double x = skater.facing_left ? body.x - point->px : body.x + point->px;
  const std::array props{PropValue::Number(body.z + point->py), PropValue::Number(vx), PropValue::Number(vy),
                         PropValue::Number(vz)};
  // Props go in order: height, vx, vy, vz.
  spawn_object(context.scene, SpawnKind::Seed, x, body.y, props);
  state.seeds -= 1;
  skater.seed_run += 1;
}

}  // namespace

void seed_toss_step(SkaterContext& context, Skater& skater, const Body& body, const Sprite& sprite, GameState& state) {
  // seed_run 0 is no run. 1 to 19 keeps the run going without the button, and at 20 the button
  // must be held for more seeds.
  const bool run_going = skater.seed_run >= 1 && skater.seed_run < SEED_RUN_LENGTH;
  if (!context.game.input.down("seed") && !run_going) {
    skater.seed_run = 0;
    return;
  }
  // Running out of seeds, a seed_block or the round's end resets the run, so a later press starts
  // a fresh run of 20.
  if (state.seeds != 0 && skater.seed_block == 0 && !round_over(state)) {
    toss_seed(context, skater, body, sprite, state);
  } else {
    skater.seed_run = 0;
  }
}

}  // namespace grovewheel
