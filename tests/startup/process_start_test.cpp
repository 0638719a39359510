/*
 * Checks that a second install_engine_logger call writes only the refusal line to standard error,
 * in a freshly started process, and that program_arguments drops the program's own name.
 */
#include "startup/process_start.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

namespace {

// The logger is process-wide, so this runs in a fresh process.
TEST(ProcessStartDeathTest, SecondLoggerIsRefusedOnStandardError) {
  // The threadsafe style starts the binary afresh, so the child begins with no logger installed.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        pawforge::install_engine_logger("first");
        pawforge::install_engine_logger("second");
        std::fflush(stderr);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "^Could not initialize default logger\\.\n$");
}

TEST(ProgramArguments, DropTheProgramsOwnName) {
  const char* const argv[] = {"game", "-f", "level 2"};
  EXPECT_EQ(pawforge::program_arguments(3, argv), (std::vector<std::string>{"-f", "level 2"}));
  EXPECT_TRUE(pawforge::program_arguments(0, nullptr).empty());
}

}  // namespace
