#pragma once

// The process's own start-up, before any subsystem is built: the logger,
// the command line (which may end the process) and the banner.

#include "startup/game_info.hpp"
#include "startup/launch_choices.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace pawforge {

// Installs an EngineLogger for "pawforge" and the game's package and admits
// records up to DEBUG. When a logger is installed already, says so on
// standard error and leaves the level alone.
void install_engine_logger(std::string_view package_name);

// The arguments after the program's own name.
std::vector<std::string> program_arguments(int argc, const char* const argv[]);

// The settled choices; after the help box (asked for, or an option error)
// the process exits with code 1.
LaunchChoices read_command_line_or_exit(const GameInfo& info, const std::vector<std::string>& arguments);

// The banner heading and the SDL version line.
void log_engine_banner();

}  // namespace pawforge
