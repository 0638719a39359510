#pragma once

// The main loop's timing record and the decisions made from it: how many
// logic ticks a frame runs, which ticks are dropped, the interpolation value,
// how long a frame waits and when a profiling second is over. The loop reads
// the clock and hands the readings in, so these decisions run without a
// window in tests.

#include "gameloop/clock.hpp"
#include "gameloop/profile_timer.hpp"

#include <cstdint>
#include <optional>

namespace pawforge {

// What a profiling second measured; averages are worked out only when the
// line is printed.
struct ProfileSecond {
  struct Phase {
    Duration total{0};
    std::uint32_t runs = 0;
  };
  std::uint32_t frames = 0;       // drawn-phase runs: display frames
  std::uint32_t logic_ticks = 0;  // steps counted by the think timer
  Phase think, draw, present, wait;
  std::uint32_t dropped_ticks = 0;
};

struct GameloopTiming {
  Instant frame_time;       // the last accumulator update
  Instant last_frame_time;  // the one before
  Instant last_profile_time;
  Duration accumulator{0};    // real time not yet consumed by logic ticks
  Duration logic_frame{0};    // one logic tick
  Duration display_frame{0};  // one display frame under the cap
  Instant last_display_time;
  ProfileTimer think, draw, wait, present;
  std::uint32_t dropped_ticks = 0;  // since the last profiling second
  bool has_thought = false;

  // A fresh record: every instant is `now`, everything else zero.
  explicit GameloopTiming(Instant now);

  // Tick lengths for this frame; the display frame only with a cap.
  void set_frame_lengths(double logic_rate, std::optional<double> fps_limit);

  // Asked before every logic tick, with the think timer running. True: run a
  // tick now. False: this frame's ticks are over; when thinking has already
  // taken longer than one tick, the remaining whole ticks were dropped.
  bool tick_due(Instant now);
  void tick_done();

  // In [-1, 0]: where the drawn frame lies between the previous and the
  // latest logic state; 0 whenever interpolation is off.
  float interpolation(bool interpolate) const;

  // Paces the frame. Interpolating with a cap: spin until one display frame
  // has passed. Interpolating without one: no wait. Otherwise wait until more
  // than one tick has built up, sleeping 1 ms at a time and spinning through
  // the last millisecond.
  void wait_for_next_frame(Clock& clock, bool interpolate, bool capped);
  void update_accumulator(Instant now);

  // A second has passed since the profiling second began.
  bool profile_due() const;
  // Reports the second and starts the next one exactly one second later, so
  // that after a stall the following frames each close a second until the
  // profiling time has caught up.
  ProfileSecond end_profile_second();
};

}  // namespace pawforge
