#pragma once

// The one window the base layer may open: a modal message box. The base
// knows no window system, so the process's start-up installs the function
// that shows the box; until then every box falls back to a line.

#include <string_view>

namespace pawforge {

enum class MessageBoxKind { Information, Error };

// Shows a box with no parent window and returns whether it was shown. The
// texts never hold a NUL byte.
using MessageBoxShow = bool (*)(MessageBoxKind kind, const char* title, const char* message);

void install_message_box(MessageBoxShow show);

// Shows the box through the installed function; prints
// "(Messagebox could not be displayed)\n" when none is installed, when it
// fails, or when either text holds a NUL byte (it would cut the text short).
void show_message_box_or_fallback(MessageBoxKind kind, std::string_view title, std::string_view message);

}  // namespace pawforge
