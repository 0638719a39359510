#include "gameloop/gameloop.hpp"
#include "gameloop/startup.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

namespace {

// These run in a fresh process each: the logger and the fatal report are
// process-wide.
class StartupDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(StartupDeathTest, EmptyPackageNameStopsBeforeAnythingIsLogged) {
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

TEST_F(StartupDeathTest, SecondLoggerIsRefusedOnStandardError) {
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
