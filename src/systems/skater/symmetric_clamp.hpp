#pragma once

namespace grovewheel {

// v kept within -limit..limit. Comparisons rather than std::clamp, so that a
// NaN v becomes -limit instead of staying NaN.
inline double symmetric_clamp(double v, double limit) {
  const double at_least = v > -limit ? v : -limit;
  return at_least < limit ? at_least : limit;
}

}  // namespace grovewheel
