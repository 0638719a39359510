/*
 * Moves the skater's look_ahead 2 units a tick toward its facing, or toward zero during a bail,
 * holds it within ±96, and sets the camera target from it and the body's position.
 */
#include "systems/skater/skater_camera_lead.hpp"

#include "objects/view_size.hpp"
#include "systems/clamp_between.hpp"
#include "systems/skater/toward_zero.hpp"

namespace grovewheel {

namespace {

// Camera lead along x, per tick and at most.
constexpr double LOOK_AHEAD_STEP = 2.0;
constexpr double LOOK_AHEAD_MAX = 96.0;
constexpr double VIEW_HALF_WIDTH = VIEW_WIDTH / 2.0;
constexpr double VIEW_DROP = 32.0;
constexpr double VIEW_HALF_HEIGHT = VIEW_HEIGHT / 2.0;

}  // namespace

void lead_camera(Skater& skater, const Body& body, Camera& camera) {
  if (skater.bail_timer != 0) {
    skater.look_ahead = toward_zero(skater.look_ahead, LOOK_AHEAD_STEP);
  } else {
    skater.look_ahead += skater.facing_left ? -LOOK_AHEAD_STEP : LOOK_AHEAD_STEP;
  }
  skater.look_ahead = clamp_between(skater.look_ahead, -LOOK_AHEAD_MAX, LOOK_AHEAD_MAX);
  // Example: with body.x 500 and a full right lead of 96, camera.x = 596 - VIEW_WIDTH / 2.
  camera.x = skater.look_ahead + body.x - VIEW_HALF_WIDTH;
  // The body's z is added to y, so the view follows the skater's height as well.
  camera.y = body.y + body.z - VIEW_DROP - VIEW_HALF_HEIGHT;
}

}  // namespace grovewheel
