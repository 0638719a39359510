/*
 * Shows text to the user in an SDL message box, with standard output as the record and the
 * fallback when no box appears.
 */
#include "gameloop/help_text.hpp"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace pawforge {

void show_message_box_or_fallback(unsigned int flags, std::string_view title, std::string_view message) {
  // SDL takes C strings: a NUL inside either text would silently cut it short.
  const bool has_nul = title.find('\0') != std::string_view::npos || message.find('\0') != std::string_view::npos;
  bool shown = false;
  if (!has_nul) {
    const std::string title_z(title);
    const std::string message_z(message);
    // Flushed first so that text already printed appears before the box, which blocks until it is
    // closed.
    std::fflush(stdout);
    // SDL returns 0 on success; any other result counts as not shown.
    shown = SDL_ShowSimpleMessageBox(flags, title_z.c_str(), message_z.c_str(), nullptr) == 0;
  }
  if (!shown) {
    std::fputs("(Messagebox could not be displayed)\n", stdout);
  }
  std::fflush(stdout);
}

void show_help_text(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  show_message_box_or_fallback(SDL_MESSAGEBOX_INFORMATION, "Commandline Help", text);
}

}  // namespace pawforge
