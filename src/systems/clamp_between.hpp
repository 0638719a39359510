#pragma once

#include <cmath>

namespace grovewheel {

// v held within min..max: min first, then max, so bounds with min > max give
// max, and a NaN v takes the min bound (fmax and fmin drop a NaN operand).
// The camera, what tests what the view shows, and the skater's speed and
// camera lead all clamp with this.
inline double clamp_between(double v, double min, double max) { return std::fmin(std::fmax(v, min), max); }

}  // namespace grovewheel
