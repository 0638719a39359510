#include "base/message_box.hpp"

#include "base/line_output.hpp"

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
    shown = show(kind, title_z.c_str(), message_z.c_str());
    // A box that prints (a test's, or a platform's fallback) goes out
    // before the process ends, which it often does next, without unwinding.
    std::fflush(stdout);
  }
  if (!shown) {
    standard_output().write("(Messagebox could not be displayed)\n");
  }
}

}  // namespace pawforge
