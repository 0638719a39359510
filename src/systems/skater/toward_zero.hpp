#pragma once

#include <algorithm>

namespace grovewheel {

// v moved toward 0 by step, never past it.
inline double toward_zero(double v, double step) {
  if (v > 0.0) {
    return std::max(v - step, 0.0);
  }
  if (v < 0.0) {
    return std::min(v + step, 0.0);
  }
  return v;
}

}  // namespace grovewheel
