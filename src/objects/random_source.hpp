#pragma once

// The game's dice: seed velocities, water drops and which tree-hit sound
// plays. Rules take a RandomSource so that tests can hand them a fixed
// sequence; the game uses one generator seeded from the operating system.

#include <cstdint>
#include <random>

namespace grovewheel {

class RandomSource {
 public:
  RandomSource() = default;
  RandomSource(const RandomSource&) = delete;
  RandomSource& operator=(const RandomSource&) = delete;
  virtual ~RandomSource() = default;

  // Uniform in [low, high); low when the range is empty.
  virtual double uniform(double low, double high) = 0;

  // Uniform in [0, n). n must not be 0.
  virtual std::uint32_t uniform_below(std::uint32_t n) = 0;
};

// A 64-bit Mersenne Twister seeded once from std::random_device.
class SystemRandomSource final : public RandomSource {
 public:
  SystemRandomSource();

  double uniform(double low, double high) override;
  std::uint32_t uniform_below(std::uint32_t n) override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace grovewheel
