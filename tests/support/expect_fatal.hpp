#pragma once

// Death tests for the engine's fatal report. The report goes to standard
// output, but a death test matches standard error, so the child sends its
// standard output there before raising.

#include "base/panic.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#define PF_EXPECT_FATAL(statement, regex)                \
  EXPECT_EXIT(                                           \
      {                                                  \
        ::dup2(STDERR_FILENO, STDOUT_FILENO);            \
        ::pawforge::install_panic_hook();                \
        statement;                                       \
      },                                                 \
      ::testing::ExitedWithCode(1), regex)

namespace pawforge_test {

// A pattern for the death tests' regular expressions (POSIX extended) that
// matches `text` as it stands.
inline std::string literal_pattern(std::string_view text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
      pattern += '\\';
    }
    pattern += c;
  }
  return pattern;
}

}  // namespace pawforge_test
