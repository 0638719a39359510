#include "base/message_box.hpp"

#include <atomic>
#include <cstdio>
#include <string>

namespace pawforge {
namespace {

std::atomic<MessageBoxShow> g_show{nullptr};

}  // namespace

void install_message_box(MessageBoxShow show) { g_show.store(show); }

void show_message_box_or_fallback(MessageBoxKind kind, std::string_view title, std::string_view message) {
  const MessageBoxShow show = g_show.load();
  const bool has_nul = title.find('\0') != std::string_view::npos || message.find('\0') != std::string_view::npos;
  bool shown = false;
  if (show != nullptr && !has_nul) {
    const std::string title_z(title);
    const std::string message_z(message);
    std::fflush(stdout);
    shown = show(kind, title_z.c_str(), message_z.c_str());
  }
  if (!shown) {
    std::fputs("(Messagebox could not be displayed)\n", stdout);
  }
  std::fflush(stdout);
}

}  // namespace pawforge
