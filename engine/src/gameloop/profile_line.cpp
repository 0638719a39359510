/*
 * Turns a ProfileSecond into the gameloop's DEBUG profile line and its slowdown warning.
 */
#include "gameloop/profile_line.hpp"

#include "base/log.hpp"

namespace pawforge {
namespace {

constexpr std::string_view TARGET = "pawforge::gameloop";

double average_ms(const ProfileSecond::Phase& phase) {
  // A phase that never ran in the second reports 0 rather than dividing by zero.
  if (phase.runs == 0) {
    return 0.0;
  }
  const double total_ms = static_cast<double>(phase.total.count()) / 1'000'000.0;
  // For example, 21,000,000 ns over 60 runs is 21 ms / 60 = 0.35 ms.
  return total_ms / static_cast<double>(phase.runs);
}

}  // namespace

std::string profile_line(std::uint32_t entities, std::uint32_t components, const ProfileSecond& second) {
  return fmt::format("{} ent {} com  |  {} / {} FPS  |  avg ms  think {:.2f}  draw {:.2f}  present {:.2f}  wait {:.2f}",
                     entities, components, second.frames, second.logic_ticks, average_ms(second.think),
                     average_ms(second.draw), average_ms(second.present), average_ms(second.wait));
}

void log_profile_second(std::uint32_t entities, std::uint32_t components, const ProfileSecond& second) {
  if (log::enabled(log::Level::Debug, TARGET)) {
    log::write(log::Level::Debug, TARGET, profile_line(entities, components, second));
  }
  // A single dropped tick in the second is enough for the warning.
  if (second.dropped_ticks > 0) {
    PF_LOG_WARN(TARGET, "Too much CPU work, game is slowing down!");
  }
}

}  // namespace pawforge
