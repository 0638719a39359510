#include "gameloop/window_events.hpp"

namespace pawforge {

EventAction action_for_event(const SDL_Event& event, bool kiosk) {
  switch (event.type) {
    // A signal from the machine's owner or a service manager (see EventQueue),
    // which kiosk mode obeys too: a visitor cannot send one.
    case SDL_QUIT:
      return EventAction::LeaveLoop;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return kiosk ? EventAction::Ignore : EventAction::LeaveLoop;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return EventAction::RecalculateViewport;
        default:
          return EventAction::Ignore;
      }
    case SDL_KEYDOWN: {
      const bool alt_held = (event.key.keysym.mod & (KMOD_LALT | KMOD_RALT)) != 0;
      if (!kiosk && event.key.repeat == 0 && event.key.keysym.scancode == SDL_SCANCODE_RETURN && alt_held) {
        return EventAction::ToggleFullscreen;
      }
      return EventAction::Ignore;
    }
    default:
      return EventAction::Ignore;
  }
}

}  // namespace pawforge
