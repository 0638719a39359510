/*
 * Formats an InitError as the text of the start-up fatal error.
 */
#include "gameloop/init_error.hpp"

#include <fmt/core.h>

namespace pawforge {
namespace {

// Merges the lambdas into one callable, so std::visit picks the lambda for the held alternative;
// an alternative without one fails to compile.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};

}  // namespace

std::string display_text(const InitError& error) {
  return std::visit(
      Overloaded{
          [](const InitError::Sdl& sdl) {
            return fmt::format("SDL {} subsystem: {}", display_text(sdl.subsystem), sdl.message);
          },
          [](const InitError::Renderer& renderer) { return display_text(renderer.error); },
          [](const InitError::Audio& audio) { return display_text(audio.error); },
      },
      error.value);
}

}  // namespace pawforge
