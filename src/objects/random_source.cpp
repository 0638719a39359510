#include "objects/random_source.hpp"

#include "base/panic.hpp"

#include <cmath>

namespace grovewheel {

namespace {

// 2^-53: the spacing of doubles in [0.5, 1).
constexpr double UNIT_STEP = 1.0 / 9007199254740992.0;

}  // namespace

SystemRandomSource::SystemRandomSource() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device()};
  engine_.seed(seed);
}

double SystemRandomSource::uniform(double low, double high) {
  if (!(high > low)) {
    return low;
  }
  // 53 random bits give every double of [0, 1) on its 2^-53 grid, never 1.
  const double unit = static_cast<double>(engine_() >> 11) * UNIT_STEP;
  const double value = low + (high - low) * unit;
  // Rounding can land on high itself for some ranges; the range is half-open.
  return value < high ? value : std::nextafter(high, low);
}

std::uint32_t SystemRandomSource::uniform_below(std::uint32_t n) {
  if (n == 0) {
    PF_FATAL("A uniform integer below 0 has no value");
  }
  return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(engine_);
}

}  // namespace grovewheel
