#include "gameloop/gameloop.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

namespace {

// This runs in a fresh process: the logger and the fatal report are
// process-wide.
TEST(StartupDeathTest, EmptyPackageNameStopsBeforeAnythingIsLogged) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const argv[] = {"game", "--help"};
  pawforge::GameInfo info;
  info.display_name = "Game";
  EXPECT_EXIT(
      {
        // Anything the engine wrote to standard output would come before the
        // report.
        std::fflush(stdout);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        pawforge::Gameloop gameloop(info, 2, argv);
      },
      ::testing::ExitedWithCode(1), "^fatal error at [^\n]*: Package name cannot be empty\\.\n$");
}

}  // namespace
