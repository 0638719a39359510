/*
 * The columns are the images of the x and y axes, so at 90 degrees column one is (0, 1): (1, 0)
 * maps to (0, 1).
 */
#include "renderer/draw_transform.hpp"

#include <cmath>

namespace pawforge {

DrawTransform DrawTransform::rotate(float radians) {
  const auto angle = static_cast<double>(radians);
  const auto cos_a = static_cast<float>(std::cos(angle));
  const auto sin_a = static_cast<float>(std::sin(angle));
  return from_columns({cos_a, sin_a, 0.0f}, {-sin_a, cos_a, 0.0f}, {0.0f, 0.0f, 1.0f});
}

}  // namespace pawforge
