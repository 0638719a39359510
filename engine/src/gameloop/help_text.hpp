#pragma once

#include <string_view>

namespace pawforge {

// Prints the command-line help on standard output and shows it in the
// "Commandline Help" message box; prints a fallback line when the box cannot
// be shown. Returns; the caller decides how to exit.
void show_help_text(std::string_view text);

// Shows a simple SDL message box with no parent window; prints
// "(Messagebox could not be displayed)\n" when it cannot be shown.
void show_message_box_or_fallback(unsigned int flags, std::string_view title, std::string_view message);

}  // namespace pawforge
