#pragma once

// What the main loop does with one polled SDL event. Key events play no part
// in the input actions, which read the keyboard state.

#include <SDL_events.h>

namespace pawforge {

enum class EventAction {
  Ignore,
  // The window's close request outside kiosk mode, or in any mode SIGTERM or
  // SIGINT: the loop ends at once.
  LeaveLoop,
  // The window size changed: recalculate with the stored base size.
  RecalculateViewport,
  // Alt+Return, not a key repeat, outside kiosk mode.
  ToggleFullscreen,
};

EventAction action_for_event(const SDL_Event& event, bool kiosk);

}  // namespace pawforge
