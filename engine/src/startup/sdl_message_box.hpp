#pragma once

#include "base/message_box.hpp"

namespace pawforge {

// SDL's simple message box, for `install_message_box`: the help text and the
// fatal report show their boxes through it once the game loop has started.
bool show_sdl_message_box(MessageBoxKind kind, const char* title, const char* message);

}  // namespace pawforge
