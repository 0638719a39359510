/*
 * Turns clock readings into the main loop's fixed-step decisions. update_accumulator adds real
 * elapsed time to the accumulator, tick_due and tick_done take it out one logic tick at a time,
 * and what is left sets the interpolation value. Frame lengths are recomputed from the rates each
 * frame, and the four phase timers run until end_profile_second reports and resets their totals.
 */
#include "gameloop/gameloop_timing.hpp"

#include "base/panic.hpp"

namespace pawforge {
namespace {

constexpr Duration SLEEP_STEP = std::chrono::milliseconds(1);
constexpr Duration PROFILE_SECOND = std::chrono::seconds(1);

ProfileSecond::Phase phase_of(const ProfileTimer& timer) { return {timer.total, timer.runs}; }

}  // namespace

GameloopTiming::GameloopTiming(Instant now)
    : frame_time(now), last_frame_time(now), last_profile_time(now), last_display_time(now) {}

void GameloopTiming::set_frame_lengths(double logic_rate, std::optional<double> fps_limit) {
  // At 60 ticks per second this is 1000 / 60 ms, stored as 16,666,666 ns.
  logic_frame = whole_nanoseconds_of_ms(1000.0 / logic_rate);
  if (fps_limit) {
    // Without a cap display_frame keeps its previous value; it is read only when capped.
    display_frame = whole_nanoseconds_of_ms(1000.0 / *fps_limit);
  }
}

bool GameloopTiming::tick_due(Instant now) {
  // A tick needs more than one tick's length stored, so ticks stop with at most one tick left: 40
  // ms stored with 16,666,666 ns ticks runs two ticks and keeps 6,666,668 ns.
  if (accumulator <= logic_frame) {
    return false;
  }
  // Once thinking outlasts one tick, the whole ticks still stored are counted as dropped instead
  // of run, so the game slows down rather than falling further behind.
  if (think.elapsed(now) > logic_frame) {
    while (accumulator > logic_frame) {
      accumulator -= logic_frame;
      ++dropped_ticks;
    }
    return false;
  }
  return true;
}

void GameloopTiming::tick_done() {
  ++think.count;
  accumulator -= logic_frame;
  has_thought = true;
}

float GameloopTiming::interpolation(bool interpolate) const {
  if (!interpolate) {
    return 0.0f;
  }
  // With 6,666,668 ns left of a 16,666,666 ns tick: 0.4 - 1 = -0.6.
  const double value =
      static_cast<double>(accumulator.count()) / static_cast<double>(logic_frame.count()) - 1.0;
  return static_cast<float>(value);
}

void GameloopTiming::update_accumulator(Instant now) {
  frame_time = now;
  accumulator = checked_add(accumulator, elapsed_between(last_frame_time, frame_time));
  last_frame_time = frame_time;
}

void GameloopTiming::wait_for_next_frame(Clock& clock, bool interpolate, bool capped) {
  if (interpolate && capped) {
    while (elapsed_between(last_display_time, clock.now()) <= display_frame) {
    }
    last_display_time = clock.now();
    update_accumulator(clock.now());
    return;
  }
  if (interpolate) {
    update_accumulator(clock.now());
    return;
  }
  // The sleep limit below is the tick less 1 ms, so a shorter tick cannot be paced by sleeping.
  if (logic_frame < SLEEP_STEP) {
    PF_FATAL("A logic tick shorter than 1 ms needs frame interpolation");
  }
  const Duration sleep_limit = logic_frame - SLEEP_STEP;
  while (accumulator <= logic_frame) {
    update_accumulator(clock.now());
    // Sleeps only while more than 1 ms remains before the threshold; the last stretch is spun
    // through. With 16,666,666 ns ticks the limit is 15,666,666 ns.
    if (accumulator <= sleep_limit) {
      clock.sleep(SLEEP_STEP);
    }
  }
}

bool GameloopTiming::profile_due() const { return frame_time >= checked_add(last_profile_time, PROFILE_SECOND); }

ProfileSecond GameloopTiming::end_profile_second() {
  ProfileSecond second;
  second.frames = draw.runs;
  second.logic_ticks = think.total_count;
  second.think = phase_of(think);
  second.draw = phase_of(draw);
  second.present = phase_of(present);
  second.wait = phase_of(wait);
  second.dropped_ticks = dropped_ticks;

  for (ProfileTimer* timer : {&think, &draw, &wait, &present}) {
    timer->reset_totals();
  }
  last_profile_time = checked_add(last_profile_time, PROFILE_SECOND);
  // Cleared with each report, so a warning covers only ticks dropped during that second.
  dropped_ticks = 0;
  return second;
}

}  // namespace pawforge
