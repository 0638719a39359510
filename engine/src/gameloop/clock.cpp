/*
 * Wraps std::chrono::steady_clock as the real Clock and adds overflow-checked duration arithmetic,
 * which ends the process through PF_FATAL rather than returning a wrapped count.
 */
#include "gameloop/clock.hpp"

#include "base/panic.hpp"

#include <cmath>
#include <thread>

namespace pawforge {

Instant SteadyClock::now() { return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now()); }

void SteadyClock::sleep(Duration length) { std::this_thread::sleep_for(length); }

Duration checked_add(Duration a, Duration b) {
  Duration::rep sum = 0;
  // The GCC and Clang builtin reports signed overflow of the 64-bit nanosecond counts instead of
  // letting them wrap.
  if (__builtin_add_overflow(a.count(), b.count(), &sum)) {
    PF_FATAL("Overflow when adding durations");
  }
  return Duration(sum);
}

Duration checked_sub(Duration a, Duration b) {
  Duration::rep difference = 0;
  if (__builtin_sub_overflow(a.count(), b.count(), &difference)) {
    PF_FATAL("Overflow when subtracting durations");
  }
  return Duration(difference);
}

Instant checked_add(Instant at, Duration length) { return Instant(checked_add(at.time_since_epoch(), length)); }

Duration elapsed_between(Instant earlier, Instant later) {
  // Equal readings also give zero, so a repeated reading adds nothing to the accumulator.
  if (later <= earlier) {
    return Duration::zero();
  }
  return checked_sub(later.time_since_epoch(), earlier.time_since_epoch());
}

Duration whole_nanoseconds_of_ms(double milliseconds) {
  const double nanoseconds = milliseconds * 1'000'000.0;
  // 2^63 is exactly representable; every double below it fits the rep.
  constexpr double LIMIT = 9223372036854775808.0;
  // Written as a negated range test so that NaN, which fails every comparison, also lands here.
  // For 1000 / 60 ms: 16,666,666.67 ns, cut to 16,666,666.
  if (!(nanoseconds >= 0.0 && nanoseconds < LIMIT)) {
    PF_FATAL("Frame length of {} ms does not fit a duration", milliseconds);
  }
  return Duration(static_cast<Duration::rep>(nanoseconds));
}

}  // namespace pawforge
