#pragma once

#include "base/message_box.hpp"

namespace pawforge {

// SDL's simple message box, the one a game hands to start_process: the help
// text and the fatal report show their boxes through it.
bool show_sdl_message_box(MessageBoxKind kind, const char* title, const char* message);

}  // namespace pawforge
