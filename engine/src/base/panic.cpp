/*
 * Ends the process on an unrecoverable error in one of two ways, chosen by a flag that
 * `install_panic_hook` sets. Before the hook, the report is one line on standard error. After it,
 * the report is a message with a demangled stack trace on standard output, followed by the message
 * box. Both ways end with `_exit(1)`, so no destructors or exit handlers run.
 */
#include "base/panic.hpp"

#include "base/line_output.hpp"
#include "base/message_box.hpp"

#include <cxxabi.h>
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

namespace pawforge {
namespace {

std::atomic<bool> g_hook_installed{false};

constexpr int MAX_FRAMES = 64;

// "module(mangled+0x1f) [0xaddr]" becomes "demangled+0x1f" where possible.
std::string readable_frame(const char* raw) {
  std::string text(raw);
  const auto open = text.find('(');
  // The search for '+' starts at the '(', so a '+' in the module path before it is not taken.
  const auto plus = text.find('+', open == std::string::npos ? 0 : open);
  // The check plus == open + 1 catches "module(+0x1f)", which has no symbol name to demangle.
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
    return text;
  }
  const std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
  // A name that is not mangled, or a failed allocation, keeps the raw frame. Example:
  // "game(_Z3foov+0x1f) [0x…]" becomes "game(foo()+0x1f) [0x…]".
  if (status != 0 || !demangled) {
    return text;
  }
  return text.substr(0, open + 1) + demangled.get() + text.substr(plus);
}

std::string stack_trace() {
  std::array<void*, MAX_FRAMES> frames{};
  const int count = backtrace(frames.data(), MAX_FRAMES);
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count), &std::free);
  std::string trace;
  for (int i = 0; i < count; ++i) {
    // When `backtrace_symbols` returns null, each frame prints as its bare address.
    const std::string frame = symbols ? readable_frame(symbols.get()[i]) : fmt::format("{}", frames[i]);
    trace += fmt::format("{:>4}: {}\n", i, frame);
  }
  return trace;
}

[[noreturn]] void plain_report(std::string_view message, const std::source_location& location) {
  standard_error().write(fmt::format("fatal error at {}:{}: {}\n", location.file_name(), location.line(), message));
  _exit(1);
}

}  // namespace

void install_panic_hook() { g_hook_installed.store(true); }

void fatal(std::string_view message, std::source_location location) {
  const std::string_view text = message.empty() ? std::string_view("No reason was given.") : message;
  if (!g_hook_installed.load()) {
    // `plain_report` does not return, so the lines below run only once the hook is installed.
    plain_report(text, location);
  }
  // One write: an output with room for only part of it ends the report
  // there, and the process is not held up either way.
  standard_output().write(fmt::format("A panic error occurred on {}:{}: \n{}\n\n{}\n", location.file_name(),
                                      location.line(), text, stack_trace()));
  // The report is written before the box, so the trace is already out when the modal box waits on
  // the user.
  show_message_box_or_fallback(MessageBoxKind::Error, "Panic Error",
                               fmt::format("A panic error occurred.\n\n{}", text));
  _exit(1);
}

}  // namespace pawforge
