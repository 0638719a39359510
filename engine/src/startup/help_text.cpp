/*
 * Shows help text both on standard output and in an information message box.
 */
#include "startup/help_text.hpp"

#include "base/line_output.hpp"
#include "base/message_box.hpp"

#include <string>

namespace pawforge {

void show_help_text(std::string_view text) {
  standard_output().write(std::string(text) + "\n");
  show_message_box_or_fallback(MessageBoxKind::Information, "Commandline Help", text);
}

}  // namespace pawforge
