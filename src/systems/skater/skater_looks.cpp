/*
 * One pass over every skater that has a Body and a Sprite. It picks the skater's animation,
 * mirrors the sprite for its facing, tilts it on a pipe, and moves the look-ahead and the camera
 * target. It reads and writes through a SkaterTick, and the camera singleton is created if
 * missing.
 */
#include "objects/body.hpp"
#include "objects/float_narrowing.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "objects/view_size.hpp"
#include "scene/borrowed_store.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/skater/skater_motion.hpp"
#include "systems/skater/skater_tick.hpp"

#include <numbers>
#include <string_view>

namespace grovewheel {

namespace {

// Camera lead along x, per tick and at most.
constexpr double LOOK_AHEAD_STEP = 2.0;
constexpr double LOOK_AHEAD_MAX = 96.0;
// Puts the skater at the centre of the view, its drawn position 32 pixels
// below the middle.
constexpr double VIEW_HALF_WIDTH = VIEW_WIDTH / 2.0;
constexpr double VIEW_DROP = 32.0;
constexpr double VIEW_HALF_HEIGHT = VIEW_HEIGHT / 2.0;

// Checked in order: on the ground a boardslide wins over crouch, which wins over push. In the air
// the skater shows "ollie" while vz < 0 and "ollie_fall" otherwise, unless on a ramp.
std::string_view riding_animation(const Skater& skater, const Body& body) {
  if (skater.grounded && skater.boardsliding) {
    return "boardslide";
  }
  if (skater.grounded && skater.charge > 0.0) {
    return "crouch";
  }
  if (skater.grounded && skater.pushing) {
    return "push";
  }
  if (skater.grounded || skater.on_ramp) {
    return "idle";
  }
  return body.vz < 0.0 ? "ollie" : "ollie_fall";
}

// Comparisons rather than std::clamp, so that a NaN lead becomes -max.
double clamp_look_ahead(double look_ahead) {
  // Example: 100 gives at_least 100, then 96. For NaN, the comparison NaN > -96 is false, giving
  // -96, and -96 < 96 keeps it.
  const double at_least = look_ahead > -LOOK_AHEAD_MAX ? look_ahead : -LOOK_AHEAD_MAX;
  return at_least < LOOK_AHEAD_MAX ? at_least : LOOK_AHEAD_MAX;
}

// The lead moves one step before it is clamped, so a lead already at 96 steps to 98 and clamps
// back to 96.
void show_skater(Skater& skater, const Body& body, Sprite& sprite, Camera& camera) {
  if (skater.bail_timer != 0) {
    sprite.set_animation(skater.grounded ? "bail_land" : "bail");
    skater.look_ahead = toward_zero(skater.look_ahead, LOOK_AHEAD_STEP);
  } else {
    sprite.set_animation(riding_animation(skater, body));
    skater.look_ahead += skater.facing_left ? -LOOK_AHEAD_STEP : LOOK_AHEAD_STEP;
  }
  sprite.scale_x = skater.facing_left ? -1.0f : 1.0f;
  sprite.scale_y = 1.0f;
  // Upright at the bottom of a pipe, along the curve elsewhere on it.
  sprite.rotation = skater.on_ramp ? static_cast<float>(std::numbers::pi / 2) - to_f32(skater.ramp_angle) : 0.0f;
  // Clamped after the step in both branches, so the camera below never sees a lead beyond ±96.
  skater.look_ahead = clamp_look_ahead(skater.look_ahead);
  camera.x = skater.look_ahead + body.x - VIEW_HALF_WIDTH;
  camera.y = body.y + body.z - VIEW_DROP - VIEW_HALF_HEIGHT;
}

}  // namespace

void run_looks_pass(SkaterTick& tick) {
  pawforge::BorrowedStore<Skater> skaters(tick.components);
  pawforge::BorrowedStore<Body> bodies(tick.components);
  pawforge::BorrowedStore<Sprite> sprites(tick.components);
  pawforge::BorrowedStore<Camera> cameras(tick.components);
  // The single camera is shared by every skater.
  Camera& camera = pawforge::singleton_or_default(*cameras);
  // Every skater writes the same camera target, so with several skaters the last one in store
  // order sets it.
  for (auto& [skater, entity] : skaters->flush_removals()) {
    const Body* body = bodies->get(entity);
    Sprite* sprite = sprites->get_mut(entity);
    if (body == nullptr || sprite == nullptr) {
      continue;
    }
    show_skater(skater, *body, *sprite, camera);
  }
}

}  // namespace grovewheel
