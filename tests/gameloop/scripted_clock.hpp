#pragma once

// A clock that moves only when read or slept on: every reading advances it by
// `step`, every sleep by the time slept.

#include "gameloop/clock.hpp"

#include <vector>

namespace pawforge_test {

class ScriptedClock final : public pawforge::Clock {
 public:
  explicit ScriptedClock(pawforge::Duration step_per_reading = pawforge::Duration::zero())
      : step(step_per_reading) {}

  pawforge::Instant now() override {
    const pawforge::Instant reading = time;
    time += step;
    return reading;
  }
  void sleep(pawforge::Duration length) override {
    sleeps.push_back(length);
    time += length;
  }

  pawforge::Instant time{std::chrono::seconds(1000)};
  pawforge::Duration step;
  std::vector<pawforge::Duration> sleeps;
};

}  // namespace pawforge_test
