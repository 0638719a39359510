// Starts SDL's video through the start-up's handles, in the environment it
// was given, and writes what came of it: the start's outcome, then whether
// the video subsystem is still up once the start has returned. A test runs
// it as a child, so that a start that waits on a display can be killed.

#include "startup/sdl_handles.hpp"

#include <SDL.h>

#include <cstdio>
#include <string>

int main() {
  auto context = pawforge::SdlContext::start();
  if (!context.has_value()) {
    std::fprintf(stderr, "SDL start failed: %s\n", context.error().message.c_str());
    return 1;
  }
  const auto video = pawforge::VideoSubsystem::start(*context);
  const std::string outcome =
      video.has_value() ? std::string("started")
                        : std::string(pawforge::display_text(video.error().subsystem)) + ": " + video.error().message;
  std::printf("%s\nvideo up: %s\n", outcome.c_str(), SDL_WasInit(SDL_INIT_VIDEO) != 0 ? "yes" : "no");
  return 0;
}
