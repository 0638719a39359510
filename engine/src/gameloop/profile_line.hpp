#pragma once

#include "gameloop/gameloop_timing.hpp"

#include <cstdint>
#include <string>

namespace pawforge {

// "12 ent 40 com  |  60 / 60 FPS  |  avg ms  think 0.35  draw 0.80  present 1.02  wait 14.43":
// the scene's counts, display frames / logic ticks of the second, and each
// phase's average milliseconds per run.
std::string profile_line(std::uint32_t entities, std::uint32_t components, const ProfileSecond& second);

// The DEBUG line (formatted only when DEBUG is admitted), then the WARN line
// when ticks were dropped during the second.
void log_profile_second(std::uint32_t entities, std::uint32_t components, const ProfileSecond& second);

}  // namespace pawforge
