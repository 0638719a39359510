#pragma once

// Uncaught exceptions and every other call of std::terminate end in the
// engine's fatal report instead of a bare abort.

#include <string_view>

namespace pawforge {

// The report's text for a termination: the exception's what(), or a fixed
// text for an exception of another type or a termination without one.
inline constexpr std::string_view UNKNOWN_EXCEPTION_TEXT = "Uncaught exception of a type not derived from std::exception";
inline constexpr std::string_view NO_EXCEPTION_TEXT = "Terminated without an exception";

// Sets the process's terminate handler; the report then ends the process
// with exit code 1 like every fatal error.
void install_terminate_report();

}  // namespace pawforge
