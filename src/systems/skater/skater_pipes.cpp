/*
 * Runs the quarter-pipe rides. enter_pipe_if_reached, called after a free move, turns the x-z
 * velocity into ramp_speed, an angle step per tick around the reached pipe's circle, and sets
 * on_ramp. From then on, ride_pipe advances ramp_angle each tick and either rides the curve or,
 * once grounded is false, flies straight over the lip. The ride ends when the skater rolls back
 * past the pipe's centre heading out, with ramp_speed turned back into vx.
 */
#include "systems/skater/skater_pipes.hpp"

#include "objects/street.hpp"
#include "systems/skater/skater_motion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace grovewheel {

namespace {

constexpr double PIPE_RADIUS = 80.0;
// Angle step added per tick toward the bottom, scaled by 1 - sin(angle): nothing at the bottom,
// all of it at a lip.
constexpr double PIPE_PULL = 0.003125;
constexpr double CLIMB_PULL_FACTOR = 0.9;
constexpr double SPEED_LIMIT_GAIN = 0.15;
constexpr double MAX_SPEED_LIMIT = 6.0;
constexpr double PI = std::numbers::pi;

double pipe_centre(const Skater& skater) { return skater.left_ramp ? LEFT_PIPE_X : RIGHT_PIPE_X; }

// In the curve: beyond the centre, below the lip height and at least a radius
// from the centre.
bool inside_curve(const Body& body, double centre, bool left) {
  const bool beyond = left ? body.x < centre : body.x > centre;
  return beyond && body.z > 0.0 && std::hypot(body.x - centre, body.z) >= PIPE_RADIUS;
}

void face_along_ramp(Skater& skater) {
  if (skater.ramp_speed < 0.0) {
    skater.facing_left = true;
  } else if (skater.ramp_speed > 0.0) {
    skater.facing_left = false;
  }
}

// The skater follows the curve; the pull always points to the bottom, and
// climbing feels a little less of it while it raises the speed limit.
void ride_curve(Skater& skater, Body& body, double centre) {
  body.vz = 0.0;
  body.x = centre - PIPE_RADIUS * std::cos(skater.ramp_angle);
  body.z = PIPE_RADIUS * std::sin(skater.ramp_angle);
  const bool over_left_lip = skater.left_ramp && skater.ramp_angle <= 0.0 && skater.ramp_speed < 0.0;
  const bool over_right_lip = !skater.left_ramp && skater.ramp_angle >= PI && skater.ramp_speed > 0.0;
  if (over_left_lip || over_right_lip) {
    skater.grounded = false;
    // Angle speed becomes upward vz: ramp_speed -0.04 leaves the lip at vz -3.2, and ramp_speed 0
    // keeps ramp_angle pinned at the lip during the flight.
    body.vz = -PIPE_RADIUS * std::abs(skater.ramp_speed);
    skater.ramp_speed = 0.0;
    skater.ramp_angle = skater.left_ramp ? 0.0 : PI;
    return;
  }
  face_along_ramp(skater);
  double pull = (1.0 - std::sin(skater.ramp_angle)) * PIPE_PULL;
  const bool climbing = skater.left_ramp == skater.facing_left;
  if (climbing) {
    pull *= CLIMB_PULL_FACTOR;
    skater.speed_limit = std::min(skater.speed_limit + SPEED_LIMIT_GAIN * std::abs(skater.ramp_speed), MAX_SPEED_LIMIT);
  }
  // The pull always turns the angle toward π/2, the bottom.
  if (skater.ramp_angle < PI / 2) {
    skater.ramp_speed += pull;
  } else {
    skater.ramp_speed -= pull;
  }
}

// Straight up and down above the lip; back on the curve once falling through
// the lip's height.
void fly_over_lip(Skater& skater, Body& body, double centre) {
  body.vz += GRAVITY;
  body.z += body.vz;
  if (body.vz > 0.0 && body.z >= 0.0) {
    skater.grounded = true;
    // Falling back through lip height turns vz into angle speed heading down the curve: vz 3.2
    // gives 0.04 on the left pipe and -0.04 on the right.
    skater.ramp_speed = skater.left_ramp ? body.vz / PIPE_RADIUS : body.vz / -PIPE_RADIUS;
    ride_curve(skater, body, centre);
    return;
  }
  face_along_ramp(skater);
}

}  // namespace

void enter_pipe_if_reached(Skater& skater, const Body& body) {
  bool left = true;
  double centre = LEFT_PIPE_X;
  if (!inside_curve(body, LEFT_PIPE_X, true)) {
    if (!inside_curve(body, RIGHT_PIPE_X, false)) {
      return;
    }
    left = false;
    centre = RIGHT_PIPE_X;
  }
  const double heading = std::atan2(body.vz, -body.vx);
  const double speed = std::sqrt(body.vx * body.vx + body.vz * body.vz);
  skater.ramp_angle = std::atan2(body.z, centre - body.x);
  // Only the velocity part along the curve is kept. Moving left at vx -4 near the bottom of the
  // left pipe, heading is 0 and the angle is about π/2, so ramp_speed is about -4 / 80 = -0.05,
  // toward the lip at 0.
  skater.ramp_speed = speed * std::sin(heading - skater.ramp_angle) / PIPE_RADIUS;
  skater.on_ramp = true;
  skater.left_ramp = left;
  skater.grounded = true;
}

void ride_pipe(Skater& skater, Body& body) {
  const double centre = pipe_centre(skater);
  skater.charge = 0.0;
  skater.ramp_angle += skater.ramp_speed;
  if (skater.grounded) {
    ride_curve(skater, body, centre);
  } else {
    fly_over_lip(skater, body, centre);
  }
  const bool leaving_left = skater.left_ramp && body.x >= LEFT_PIPE_X && skater.ramp_speed > 0.0;
  const bool leaving_right = !skater.left_ramp && body.x <= RIGHT_PIPE_X && skater.ramp_speed < 0.0;
  if (leaving_left || leaving_right) {
    skater.on_ramp = false;
    body.z = GROUND_Z;
    // The angle speed becomes ground speed again: ramp_speed 0.05 leaves at vx 4.
    body.vx = PIPE_RADIUS * skater.ramp_speed;
  }
}

}  // namespace grovewheel
