#pragma once

// The game loop's time source: a monotonic clock with nanosecond durations
// and a sleep, behind an interface so that tests can drive time by hand.

#include <chrono>

namespace pawforge {

using Duration = std::chrono::nanoseconds;
using Instant = std::chrono::time_point<std::chrono::steady_clock, Duration>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Instant now() = 0;
  virtual void sleep(Duration length) = 0;
};

class SteadyClock final : public Clock {
 public:
  Instant now() override;
  void sleep(Duration length) override;
};

// Duration arithmetic that turns an overflow into a fatal error instead of a
// wrapped value.
Duration checked_add(Duration a, Duration b);
Duration checked_sub(Duration a, Duration b);
Instant checked_add(Instant at, Duration length);
// The time from `earlier` to `later`; zero when the readings are out of order.
Duration elapsed_between(Instant earlier, Instant later);

// The whole nanoseconds of a length given in milliseconds, fraction cut off.
// A length that is negative, NaN or too long for a Duration is a fatal error.
Duration whole_nanoseconds_of_ms(double milliseconds);

}  // namespace pawforge
