#pragma once

// The fatal-error report: every unrecoverable stop in the engine and the game
// goes through `fatal`, which never returns.

#include <fmt/core.h>

#include <source_location>
#include <string_view>

namespace pawforge {

// Reports `message` (empty: "No reason was given.") with the location it was
// raised at and ends the process with exit code 1, without unwinding.
// Before `install_panic_hook` the report is the plain one: the message on
// standard error and a non-zero exit status.
[[noreturn]] void fatal(std::string_view message,
                        std::source_location location = std::source_location::current());

// Replaces the plain report with the engine's: standard output with a stack
// trace, the "Panic Error" message box and exit code 1.
void install_panic_hook();

}  // namespace pawforge

// Formats the message and reports it with the caller's source location.
#define PF_FATAL(...) ::pawforge::fatal(::fmt::format(__VA_ARGS__), ::std::source_location::current())
