#include "gameloop/gameloop.hpp"
#include "gameloop/init_error.hpp"
#include "gameloop/startup.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

namespace {

using pawforge::InitError;

struct InitErrorCase {
  const char* name;
  InitError error;
  const char* text;
};
void PrintTo(const InitErrorCase& c, std::ostream* os) { *os << c.name; }

const InitErrorCase INIT_ERROR_CASES[] = {
    {"sdl_main", {InitError::Sdl{pawforge::SdlSubsystem::Main, "no memory"}}, "SDL Main subsystem: no memory"},
    {"sdl_event", {InitError::Sdl{pawforge::SdlSubsystem::Event, "busy"}}, "SDL Event subsystem: busy"},
    {"sdl_video", {InitError::Sdl{pawforge::SdlSubsystem::Video, "No available video device"}},
     "SDL Video subsystem: No available video device"},
    {"renderer", {InitError::Renderer{{pawforge::RendererError::InitFailed, "No renderers available"}}},
     "Renderer init failed: No renderers available"},
    {"audio", {InitError::Audio{pawforge::AudioError::open_al_failed("invalid device")}},
     "OpenAL failed: invalid device"},
    {"audio_with_empty_text", {InitError::Audio{pawforge::AudioError::resource_load_failed("")}},
     "Failed to load resource: "},
};

class InitErrorText : public ::testing::TestWithParam<InitErrorCase> {};

TEST_P(InitErrorText, IsTheCarriedErrorsText) {
  EXPECT_EQ(pawforge::display_text(GetParam().error), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, InitErrorText, ::testing::ValuesIn(INIT_ERROR_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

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
