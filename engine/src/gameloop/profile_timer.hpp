#pragma once

#include "gameloop/clock.hpp"

#include <cstdint>

namespace pawforge {

// Measures one phase of the frame; `total`, `total_count` and `runs` add up
// until the once-a-second profiling step clears them.
struct ProfileTimer {
  Instant started_at{};
  Duration last_elapsed{0};  // the last completed run
  Duration total{0};
  std::uint32_t count = 0;  // steps counted in the current run
  std::uint32_t total_count = 0;
  std::uint32_t runs = 0;
  bool running = false;

  // No effect while running.
  void start(Instant now);
  // No effect unless running.
  void stop(Instant now);
  Duration elapsed(Instant now) const;
  // Clears what the profiling step reports.
  void reset_totals();
};

}  // namespace pawforge
