#pragma once

// Why the engine's subsystems could not be built; the game loop turns it into
// the fatal error "Startup failed: {display text}".

#include "audio/audio_backend.hpp"
#include "renderer/renderer_error.hpp"
#include "startup/sdl_handles.hpp"

#include <string>
#include <variant>

namespace pawforge {

struct InitError {
  // An SDL start-up step failed, with SDL's message.
  using Sdl = SdlError;
  // No renderer backend started; the last backend's error.
  struct Renderer {
    RendererError error;
  };
  struct Audio {
    AudioError error;
  };

  std::variant<Sdl, Renderer, Audio> value;
};

// "SDL {subsystem} subsystem: {message}", or the renderer's or audio
// backend's own text.
std::string display_text(const InitError& error);

}  // namespace pawforge
