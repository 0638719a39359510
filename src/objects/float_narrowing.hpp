#pragma once

#include <limits>

namespace grovewheel {

// Narrows a world value (f64) to the f32 of sprites and drawables. Values past
// the float range become ±infinity instead of reaching an undefined
// conversion; NaN stays NaN.
inline float to_f32(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  constexpr float infinity = std::numeric_limits<float>::infinity();
  if (value > largest) {
    return infinity;
  }
  if (value < -largest) {
    return -infinity;
  }
  return static_cast<float>(value);
}

}  // namespace grovewheel
