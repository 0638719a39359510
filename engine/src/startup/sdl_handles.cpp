/*
 * Wraps SDL start-up and shutdown in shared-pointer handles whose destructors undo what their
 * factories did; each subsystem factory takes the context handle. Two process-wide flags allow at
 * most one context and one event queue alive at once. A factory that fails resets its flag, so a
 * later attempt can try again.
 */
#include "startup/sdl_handles.hpp"

#include "base/panic.hpp"
#include "startup/windowless_driver.hpp"

#include <SDL.h>

#include <atomic>

namespace pawforge {
namespace {

std::atomic<bool> g_context_alive{false};
std::atomic<bool> g_event_queue_open{false};

}  // namespace

// Only an enum value outside the three cases reaches the fatal call.
std::string_view display_text(SdlSubsystem subsystem) {
  switch (subsystem) {
    case SdlSubsystem::Main: return "Main";
    case SdlSubsystem::Event: return "Event";
    case SdlSubsystem::Video: return "Video";
  }
  PF_FATAL("Unknown SDL subsystem {}", static_cast<int>(subsystem));
}

std::expected<std::shared_ptr<SdlContext>, SdlError> SdlContext::start() {
  // exchange returns the previous value, so of two racing calls exactly one sees false and
  // proceeds. The other fails without touching SDL.
  if (g_context_alive.exchange(true)) {
    return std::unexpected(SdlError{SdlSubsystem::Main, "SDL cannot be started twice at a time"});
  }
  // Flags 0 initialise no subsystem; the other factories bring the subsystems up.
  if (SDL_Init(0) != 0) {
    g_context_alive.store(false);
    return std::unexpected(SdlError{SdlSubsystem::Main, SDL_GetError()});
  }
  return std::shared_ptr<SdlContext>(new SdlContext());
}

SdlContext::~SdlContext() {
  SDL_Quit();
  g_context_alive.store(false);
}

std::expected<std::shared_ptr<EventQueue>, SdlError> EventQueue::open(std::shared_ptr<SdlContext> context) {
  if (g_event_queue_open.exchange(true)) {
    return std::unexpected(SdlError{SdlSubsystem::Event, "only one event queue may exist at a time"});
  }
  // Over the environment too, so that the quit event keeps one meaning.
  if (SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0", SDL_HINT_OVERRIDE) == SDL_FALSE) {
    g_event_queue_open.store(false);
    return std::unexpected(SdlError{SdlSubsystem::Event, SDL_GetError()});
  }
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    g_event_queue_open.store(false);
    return std::unexpected(SdlError{SdlSubsystem::Event, SDL_GetError()});
  }
  return std::shared_ptr<EventQueue>(new EventQueue(std::move(context)));
}

EventQueue::~EventQueue() {
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  g_event_queue_open.store(false);
}

std::expected<std::shared_ptr<VideoSubsystem>, SdlError> VideoSubsystem::start(std::shared_ptr<SdlContext> context) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return std::unexpected(SdlError{SdlSubsystem::Video, SDL_GetError()});
  }
  // Built first, so that a refusal below quits the subsystem again.
  auto video = std::shared_ptr<VideoSubsystem>(new VideoSubsystem(std::move(context)));
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // An unset videodriver hint is passed on as an empty string.
  if (driver != nullptr && is_unasked_windowless_driver(driver, hint != nullptr ? hint : "")) {
    return std::unexpected(SdlError{SdlSubsystem::Video, std::string(NO_DISPLAY_MESSAGE)});
  }
  return video;
}

VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace pawforge
