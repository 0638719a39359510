#pragma once

// The steps of Gameloop's start-up, each usable on its own.

#include "gameloop/game_control.hpp"
#include "startup/game_info.hpp"
#include "startup/init_error.hpp"
#include "startup/launch_choices.hpp"
#include "startup/sdl_handles.hpp"

#include <expected>
#include <memory>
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

struct StartedEngine {
  std::shared_ptr<SdlContext> sdl_context;
  std::shared_ptr<EventQueue> event_queue;
  std::unique_ptr<GameControl> control;
};

// SDL and its event queue, the stores, video, audio, the renderer and the
// control part, ending with "Gameloop constructed". On failure everything
// built so far is released, in reverse order, before the error returns.
std::expected<StartedEngine, InitError> start_engine(const GameInfo& info, const LaunchChoices& choices);

}  // namespace pawforge
