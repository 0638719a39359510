#pragma once

// Death tests for the engine's fatal report. The report goes to standard
// output, but a death test matches standard error, so the child sends its
// standard output there before raising.

#include "base/panic.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#define PF_EXPECT_FATAL(statement, regex)                \
  EXPECT_EXIT(                                           \
      {                                                  \
        ::dup2(STDERR_FILENO, STDOUT_FILENO);            \
        ::pawforge::install_panic_hook();                \
        statement;                                       \
      },                                                 \
      ::testing::ExitedWithCode(1), regex)
