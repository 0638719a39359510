/*
 * Tests GameloopTiming, the fixed-step timing of the main loop. It covers frame lengths from a
 * tick rate and an optional cap, and the accumulator and how many ticks it lets a frame run. It
 * also covers ticks dropped when thinking runs slow, the interpolation fraction, frame pacing
 * against a scripted clock, and the once-a-second profile lines. run_ticks repeats the loop's
 * order of calls: start the think timer, ask tick_due before each tick, call tick_done after it,
 * then stop the timer. Every timing starts at START, so each expected instant is START plus a
 * known offset.
 */
#include "gameloop/gameloop_timing.hpp"

#include "gameloop/profile_line.hpp"
#include "gameloop/scripted_clock.hpp"
#include "support/captured_log.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace std::chrono_literals;
using pawforge::Duration;
using pawforge::GameloopTiming;
using pawforge::Instant;
using pawforge::log::Level;
using pawforge_test::ScriptedClock;

// 1 s / 60 is 16'666'666.67 ns; the fraction is cut off.
constexpr Duration TICK = 16'666'666ns;  // one tick at 60 ticks a second

const Instant START{1000s};

// A timing at START with 60 ticks a second and, if given, a display cap.
GameloopTiming timing_at_60(std::optional<double> fps_limit = std::nullopt) {
  GameloopTiming timing(START);
  timing.set_frame_lengths(60.0, fps_limit);
  return timing;
}

// Runs the frame's logic ticks with a think that takes `think_length` each,
// the way the main loop does; returns the number of ticks run.
int run_ticks(GameloopTiming& timing, Instant frame_start, Duration think_length) {
  // The timer starts at the frame start, not at the first tick, so time spent before the first
  // tick counts toward dropping.
  timing.think.start(frame_start);
  Instant now = frame_start;
  int ticks = 0;
  // tick_due says no either when too little is built up or when the think timer has run past a
  // tick and the rest is dropped.
  while (timing.tick_due(now)) {
    now += think_length;
    timing.tick_done();
    ++ticks;
  }
  timing.think.stop(now);
  return ticks;
}

TEST(TickLengths, FollowTheLogicRateAndTheCap) {
  GameloopTiming timing = timing_at_60(120.0);
  EXPECT_EQ(timing.logic_frame, 16'666'666ns);
  // 1 s / 120 is 8'333'333.33 ns, cut to whole nanoseconds; likewise 1 s / 144.5 is 6'920'415.22
  // ns.
  EXPECT_EQ(timing.display_frame, 8'333'333ns);
  timing.set_frame_lengths(60.0, 144.5);
  EXPECT_EQ(timing.display_frame, 6'920'415ns);
}

TEST(TickLengths, CapTooSmallForADurationIsFatal) {
  GameloopTiming timing(START);
  // A cap of 1e-300 frames a second means a frame of 1e300 seconds, far beyond a Duration's range.
  PF_EXPECT_FATAL(timing.set_frame_lengths(60.0, 1e-300), "does not fit a duration");
}

TEST(FreshTiming, StartsEmpty) {
  const GameloopTiming timing(START);
  EXPECT_EQ(timing.frame_time, START);
  EXPECT_EQ(timing.last_frame_time, START);
  EXPECT_EQ(timing.last_profile_time, START);
  EXPECT_EQ(timing.last_display_time, START);
  EXPECT_EQ(timing.accumulator, 0ns);
  EXPECT_EQ(timing.dropped_ticks, 0u);
  EXPECT_FALSE(timing.has_thought);
  EXPECT_FALSE(timing.think.running);
}

struct TickCase {
  const char* name;
  Duration built_up;
  int ticks;
  Duration left;
};
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

// A tick runs only while more than one tick is built up, and each removes one tick length. So up
// to one full tick always stays behind. For example, 2.5 ticks run two and leave half, while
// exactly one tick runs none.
const TickCase TICK_CASES[] = {
    {"nothing_built_up", 0ns, 0, 0ns},
    {"exactly_one_tick_runs_none", TICK, 0, TICK},
    {"one_nanosecond_more_runs_one", TICK + 1ns, 1, 1ns},
    {"exactly_two_ticks_run_one", 2 * TICK, 1, TICK},
    {"two_and_a_half_ticks_run_two", 2 * TICK + TICK / 2, 2, TICK / 2},
};

class TicksPerFrame : public ::testing::TestWithParam<TickCase> {};

TEST_P(TicksPerFrame, RunWhileMoreThanOneTickIsBuiltUp) {
  const TickCase& c = GetParam();
  GameloopTiming timing = timing_at_60();
  timing.update_accumulator(START + c.built_up);
  // A zero-length think never drops a tick, so each case counts only what the accumulator allows.
  EXPECT_EQ(run_ticks(timing, timing.frame_time, 0ns), c.ticks);
  EXPECT_EQ(timing.accumulator, c.left);
  EXPECT_EQ(timing.has_thought, c.ticks > 0);
  EXPECT_EQ(timing.think.total_count, static_cast<std::uint32_t>(c.ticks));
  EXPECT_EQ(timing.dropped_ticks, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TicksPerFrame, ::testing::ValuesIn(TICK_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DroppedTicks, SlowThinkDropsTheRestOfTheFrameAndWarnsOnce) {
  auto& logger = pawforge_test::capture_log();
  GameloopTiming timing = timing_at_60();
  // Four and a half ticks are built up.
  timing.update_accumulator(START + 4 * TICK + TICK / 2);

  // Once the first tick's think of TICK + 1 ms is over a tick, the three further ticks that 3.5
  // built-up ticks would run are all dropped. That leaves half a tick.
  EXPECT_EQ(run_ticks(timing, timing.frame_time, TICK + 1ms), 1);
  EXPECT_EQ(timing.dropped_ticks, 3u);
  EXPECT_EQ(timing.accumulator, TICK / 2);

  // The first second carries the three dropped ticks and warns. end_profile_second clears the
  // count, so the second second logs only its debug line.
  for (const Instant second_end : {START + 1s, START + 2s}) {
    timing.update_accumulator(second_end);
    ASSERT_TRUE(timing.profile_due());
    pawforge::log_profile_second(0, 0, timing.end_profile_second());
  }
  EXPECT_EQ(logger.messages(Level::Warn), std::vector<std::string>{"Too much CPU work, game is slowing down!"});
  EXPECT_EQ(logger.messages(Level::Debug).size(), 2u);
  EXPECT_EQ(timing.dropped_ticks, 0u);
}

TEST(DroppedTicks, SlowStartOfFrameDropsBeforeTheFirstTick) {
  GameloopTiming timing = timing_at_60();
  timing.update_accumulator(START + 3 * TICK);
  // The think timer runs from the start of the frame, so a slow sound sync
  // counts against the ticks.
  timing.think.start(START);
  // At START + TICK + 1 ns the timer is already over a tick. Both ticks that three built-up ticks
  // would allow are dropped, one tick is left, and nothing thinks.
  EXPECT_FALSE(timing.tick_due(START + TICK + 1ns));
  EXPECT_EQ(timing.dropped_ticks, 2u);
  EXPECT_EQ(timing.accumulator, TICK);
  EXPECT_FALSE(timing.has_thought);
}

TEST(DroppedTicks, ThinkOfExactlyOneTickStillTicks) {
  GameloopTiming timing = timing_at_60();
  timing.update_accumulator(START + 2 * TICK + 1ns);
  // A think of exactly one tick is not over a tick, so the second tick still runs. 2 × TICK + 1 ns
  // runs two ticks and leaves 1 ns.
  EXPECT_EQ(run_ticks(timing, timing.frame_time, TICK), 2);
  EXPECT_EQ(timing.dropped_ticks, 0u);
}

struct InterpolationCase {
  const char* name;
  bool interpolate;
  Duration accumulator;
  float expected;
};
void PrintTo(const InterpolationCase& c, std::ostream* os) { *os << c.name; }

// With interpolation on, the value is accumulator / TICK − 1: half a tick gives 0.5 − 1 = −0.5.
// With it off, it is always 0.
const InterpolationCase INTERPOLATION_CASES[] = {
    {"empty_accumulator_is_the_previous_state", true, 0ns, -1.0f},
    {"half_a_tick", true, TICK / 2, -0.5f},
    {"a_full_tick_is_the_latest_state", true, TICK, 0.0f},
    {"off_is_always_zero", false, TICK / 2, 0.0f},
    {"off_with_an_empty_accumulator", false, 0ns, 0.0f},
};

class InterpolationValue : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(InterpolationValue, IsTheTickFractionMinusOne) {
  const InterpolationCase& c = GetParam();
  GameloopTiming timing = timing_at_60();
  timing.accumulator = c.accumulator;
  EXPECT_FLOAT_EQ(timing.interpolation(c.interpolate), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpolationValue, ::testing::ValuesIn(INTERPOLATION_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FramePacing, LockedToTheTickSleepsInMillisecondsAndSpinsTheLast) {
  ScriptedClock clock(1us);
  clock.time = START;
  GameloopTiming timing = timing_at_60();
  // Without interpolation or cap, the wait lasts until more than one tick has built up.
  timing.wait_for_next_frame(clock, false, false);

  EXPECT_GT(timing.accumulator, TICK);
  EXPECT_LE(timing.accumulator, TICK + 1us);  // stopped at the first reading past one tick
  ASSERT_FALSE(clock.sleeps.empty());
  for (const Duration slept : clock.sleeps) {
    EXPECT_EQ(slept, 1ms);
  }
  // Sleeping stops once less than a millisecond is left: the rest is spun.
  EXPECT_EQ(clock.sleeps.size(), 16u);
  // The wait ends with frame_time and last_frame_time on the same reading.
  EXPECT_EQ(timing.frame_time, timing.last_frame_time);
}

TEST(FramePacing, LockedToTheTickDoesNotWaitWhenATickIsAlreadyDue) {
  ScriptedClock clock(1us);
  clock.time = START + 5ms;
  GameloopTiming timing = timing_at_60();
  timing.accumulator = TICK + 1ns;
  // More than a tick is already built up, so there is no wait, and the clock's 5 ms is not added
  // to the accumulator.
  timing.wait_for_next_frame(clock, false, false);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(timing.accumulator, TICK + 1ns);
}

TEST(FramePacing, CappedSpinsForOneDisplayFrameWithoutSleeping) {
  ScriptedClock clock(10us);
  clock.time = START;
  GameloopTiming timing = timing_at_60(120.0);
  // With interpolation and a 120 cap, the wait spins until one display frame of 8.33 ms has
  // passed. It then takes a frame reading after it and adds all time since START to the
  // accumulator.
  timing.wait_for_next_frame(clock, true, true);

  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_GT(timing.last_display_time - START, 8'333'333ns);
  EXPECT_LT(timing.last_display_time - START, 8'333'333ns + 50us);
  EXPECT_GT(timing.frame_time, timing.last_display_time);
  EXPECT_EQ(timing.accumulator, timing.frame_time - START);
}

TEST(FramePacing, UncappedTakesOneReadingAndGoesOn) {
  ScriptedClock clock;
  clock.time = START + 3ms;
  GameloopTiming timing = timing_at_60();
  // Uncapped with interpolation, a single reading adds the 3 ms since START and there is no wait.
  timing.wait_for_next_frame(clock, true, false);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(timing.accumulator, 3ms);
  EXPECT_EQ(timing.frame_time, START + 3ms);
}

TEST(FramePacing, TickShorterThanOneMillisecondIsFatalWithoutInterpolation) {
  ScriptedClock clock(1us);
  GameloopTiming timing(START);
  // 2000 ticks a second gives a 0.5 ms tick, shorter than the millisecond sleeps pace by.
  timing.set_frame_lengths(2000.0, std::nullopt);
  PF_EXPECT_FATAL(timing.wait_for_next_frame(clock, false, false), "shorter than 1 ms");
}

TEST(Profiling, DueOnceASecondHasPassed) {
  GameloopTiming timing = timing_at_60();
  // A profile second is due only once a full second has passed since last_profile_time; 1 ns short
  // is not due.
  timing.update_accumulator(START + 1s - 1ns);
  EXPECT_FALSE(timing.profile_due());
  timing.update_accumulator(START + 1s);
  EXPECT_TRUE(timing.profile_due());
}

TEST(Profiling, StallCatchesUpWithOneLinePerFrame) {
  auto& logger = pawforge_test::capture_log();
  GameloopTiming timing = timing_at_60();
  // Each due frame ends one second and moves last_profile_time on by exactly one second rather
  // than to now. So a 4.5 s stall logs on four frames in a row and leaves last_profile_time at
  // START + 4 s.
  Instant now = START + 4s + 500ms;  // a stall of four and a half seconds
  std::vector<bool> logged;
  for (int frame = 0; frame < 6; ++frame) {
    timing.update_accumulator(now);
    const std::size_t before = logger.lines.size();
    if (timing.profile_due()) {
      pawforge::log_profile_second(1, 2, timing.end_profile_second());
    }
    logged.push_back(logger.lines.size() > before);
    now += 1ms;
  }
  EXPECT_EQ(logged, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(timing.last_profile_time, START + 4s);
}

TEST(Profiling, EndingASecondClearsTheTotalsOnly) {
  GameloopTiming timing = timing_at_60();
  timing.think.start(START);
  // The count set while the timer runs goes into total_count when it stops, along with the 2 ms
  // into total.
  timing.think.count = 3;
  timing.think.stop(START + 2ms);
  timing.draw.start(START + 2ms);
  timing.draw.stop(START + 5ms);
  timing.dropped_ticks = 4;

  const pawforge::ProfileSecond second = timing.end_profile_second();
  EXPECT_EQ(second.logic_ticks, 3u);
  EXPECT_EQ(second.frames, 1u);
  EXPECT_EQ(second.think.total, 2ms);
  EXPECT_EQ(second.draw.total, 3ms);
  EXPECT_EQ(second.dropped_ticks, 4u);
  // The totals are handed over and cleared, while last_elapsed keeps the think run's 2 ms.
  EXPECT_EQ(timing.think.total, 0ns);
  EXPECT_EQ(timing.think.total_count, 0u);
  EXPECT_EQ(timing.draw.runs, 0u);
  EXPECT_EQ(timing.think.last_elapsed, 2ms);
  EXPECT_EQ(timing.dropped_ticks, 0u);
}

TEST(Profiling, LineFormat) {
  pawforge::ProfileSecond second;
  second.frames = 60;
  second.logic_ticks = 60;
  // The averages are total over count: 21 / 60 = 0.35, 48 / 60 = 0.80, 61.2 / 60 = 1.02 and 865.8
  // / 60 = 14.43 ms.
  second.think = {21ms, 60};
  second.draw = {48ms, 60};
  second.present = {61'200us, 60};
  second.wait = {865'800us, 60};
  EXPECT_EQ(pawforge::profile_line(12, 40, second),
            "12 ent 40 com  |  60 / 60 FPS  |  avg ms  think 0.35  draw 0.80  present 1.02  wait 14.43");
}

TEST(Profiling, DebugLineGoesToTheGameloopTarget) {
  auto& logger = pawforge_test::capture_log();
  pawforge::ProfileSecond second;
  second.frames = 1;
  second.think = second.draw = second.present = second.wait = {1ms, 1};
  pawforge::log_profile_second(0, 0, second);
  ASSERT_EQ(logger.lines.size(), 1u);
  EXPECT_EQ(logger.lines[0].level, Level::Debug);
  EXPECT_EQ(logger.lines[0].target, "pawforge::gameloop");
}

TEST(ProfileTimer, StartAndStopOnlyActOnAChange) {
  pawforge::ProfileTimer timer;
  // Stopping a timer that is not running changes nothing.
  timer.stop(START);
  EXPECT_EQ(timer.runs, 0u);

  timer.start(START);
  timer.count = 2;
  timer.start(START + 5ms);  // already running: keeps the first start
  EXPECT_EQ(timer.elapsed(START + 7ms), 7ms);
  timer.stop(START + 10ms);
  // The second stop is ignored, so last_elapsed stays at the 10 ms from START.
  timer.stop(START + 20ms);
  EXPECT_EQ(timer.last_elapsed, 10ms);
  // A stopped timer's elapsed is its last run's length.
  EXPECT_EQ(timer.elapsed(START + 30ms), 10ms);

  // A new start sets count back to 0. The totals then add the 4 ms run to the earlier 10 ms, and
  // total_count gets 2 from the first run and 0 from this one.
  timer.start(START + 30ms);
  EXPECT_EQ(timer.count, 0u);
  EXPECT_EQ(timer.elapsed(START + 30ms), 0ns);
  timer.stop(START + 34ms);
  EXPECT_EQ(timer.total, 14ms);
  EXPECT_EQ(timer.total_count, 2u);
  EXPECT_EQ(timer.runs, 2u);
}

TEST(DurationArithmetic, OverflowIsFatal) {
  const Duration largest = Duration::max();
  PF_EXPECT_FATAL(pawforge::checked_add(largest, 1ns), "Overflow when adding durations");
  // A NaN millisecond count cannot become a whole number of nanoseconds.
  PF_EXPECT_FATAL(pawforge::whole_nanoseconds_of_ms(std::nan("")), "does not fit a duration");
}

}  // namespace
