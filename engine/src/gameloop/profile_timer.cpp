/*
 * Times one run between start and stop, then adds its length and step count into totals that
 * outlive restarts until reset_totals clears them.
 */
#include "gameloop/profile_timer.hpp"

namespace pawforge {

void ProfileTimer::start(Instant now) {
  if (running) {
    return;
  }
  running = true;
  started_at = now;
  // A restart zeroes the last run, so elapsed() never reports the previous run once a new one
  // begins.
  last_elapsed = Duration::zero();
  count = 0;
}

void ProfileTimer::stop(Instant now) {
  if (!running) {
    return;
  }
  running = false;
  last_elapsed = elapsed_between(started_at, now);
  total = checked_add(total, last_elapsed);
  total_count += count;
  runs += 1;
}

Duration ProfileTimer::elapsed(Instant now) const {
  return running ? elapsed_between(started_at, now) : last_elapsed;
}

void ProfileTimer::reset_totals() {
  total = Duration::zero();
  total_count = 0;
  runs = 0;
}

}  // namespace pawforge
