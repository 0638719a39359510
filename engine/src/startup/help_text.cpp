#include "startup/help_text.hpp"

#include "base/message_box.hpp"

#include <cstdio>

namespace pawforge {

void show_help_text(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  show_message_box_or_fallback(MessageBoxKind::Information, "Commandline Help", text);
}

}  // namespace pawforge
