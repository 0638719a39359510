/*
 * Shows SDL's simple message box with no parent window: Error as an error box, any other kind as
 * information; true when SDL reports success.
 */
#include "startup/sdl_message_box.hpp"

#include <SDL.h>

namespace pawforge {

bool show_sdl_message_box(MessageBoxKind kind, const char* title, const char* message) {
  const Uint32 flags = kind == MessageBoxKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  return SDL_ShowSimpleMessageBox(flags, title, message, nullptr) == 0;
}

}  // namespace pawforge
