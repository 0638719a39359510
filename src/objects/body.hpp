#pragma once

#include "scene/component.hpp"

namespace grovewheel {

// Where an object is and how it moves. The position is the centre of an
// axis-aligned box of centre ± size / 2; world units are base pixels, +z is
// down, velocities are units per logic tick.
struct Body : pawforge::ComponentOf<Body> {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  double vz = 0.0;
  double size_x = 0.0;
  double size_y = 0.0;
  double size_z = 0.0;
};

// Added to a falling body's vz every tick.
inline constexpr double GRAVITY = 0.25;

}  // namespace grovewheel
