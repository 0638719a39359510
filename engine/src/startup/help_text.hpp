#pragma once

#include <string_view>

namespace pawforge {

// Prints the command-line help on standard output and shows it in the
// "Commandline Help" message box; prints a fallback line when the box cannot
// be shown. Returns; the caller decides how to exit.
void show_help_text(std::string_view text);

}  // namespace pawforge
