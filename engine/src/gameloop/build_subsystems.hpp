#pragma once

// Building the engine's subsystems and the control part that holds them,
// the part of Gameloop's start-up that comes after the process's own
// (start_process).

#include "gameloop/game_control.hpp"
#include "gameloop/init_error.hpp"
#include "startup/game_info.hpp"
#include "startup/launch_choices.hpp"
#include "startup/sdl_handles.hpp"

#include <expected>
#include <memory>

namespace pawforge {

// What a Gameloop keeps of the build: the SDL handles and the control part.
struct Subsystems {
  std::shared_ptr<SdlContext> sdl_context;
  std::shared_ptr<EventQueue> event_queue;
  std::unique_ptr<GameControl> control;
};

// SDL and its event queue, the stores, video, audio, the renderer and the
// control part, ending with "Gameloop constructed". On failure everything
// built so far is released, in reverse order, before the error returns.
std::expected<Subsystems, InitError> build_subsystems(const GameInfo& info, const LaunchChoices& choices);

}  // namespace pawforge
