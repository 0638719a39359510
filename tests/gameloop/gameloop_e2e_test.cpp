#include "startup/heading.hpp"
#include "startup/windowless_driver.hpp"
#include "support/child_process.hpp"
#include "support/desktop_session.hpp"
#include "support/literal_pattern.hpp"
#include "support/no_display.hpp"
#include "support/test_display.hpp"
// Last: X11 defines None and Bool as macros, which break GoogleTest's headers.
#include "gameloop/x11_close_request.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using pawforge_test::ChildProcess;
using pawforge_test::literal_pattern;
using pawforge_test::NoDisplay;
using pawforge_test::WaylandDisplayForm;

const std::string TEST_GAME = PAWFORGE_TEST_GAME;
const std::string HELP_FALLBACK = "(Messagebox could not be displayed)\n";

// The test game started with no display, beside a desktop session that
// would hold up a child that reached it: without a display a start-up finds
// none and a message box fails at once instead of waiting for a click. A
// session naming its socket by the absolute path is the default, since a
// child that kept either WAYLAND_DISPLAY or the session's runtime folder
// would reach it.
class WithoutDisplay {
 protected:
  explicit WithoutDisplay(WaylandDisplayForm form = WaylandDisplayForm::Absolute) : session_(form) {}

  // `set` adds "NAME=value" entries, `unset` drops more variables. The game
  // lives as long as the test, and ends before the session does.
  ChildProcess& start(const std::vector<std::string>& arguments, const std::vector<std::string>& set,
                      const std::vector<std::string>& unset = {}) {
    return game_.emplace(TEST_GAME, arguments, no_display_.variables_to_set(set),
                         NoDisplay::variables_to_unset(unset));
  }

 private:
  pawforge_test::DesktopSession session_;
  NoDisplay no_display_;
  std::optional<ChildProcess> game_;
};

class TestGameFatalReport : public ::testing::Test, protected WithoutDisplay {};
class TestGameCommandLine : public ::testing::Test, protected WithoutDisplay {};
class TestGameStartup : public ::testing::Test, protected WithoutDisplay {};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string info(const std::string& target, const std::string& message) {
  return "[ INFO  " + target + " ] " + message;
}

std::vector<std::string> heading(const std::string& line) {
  return {info("pawforge::gameloop", ""), info("pawforge::gameloop", line), info("pawforge::gameloop", "")};
}

// The index of the first line at or after `from` that matches, or lines.size().
std::size_t find_line(const std::vector<std::string>& lines, std::size_t from, const std::regex& pattern) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (std::regex_match(lines[i], pattern)) {
      return i;
    }
  }
  return lines.size();
}

TEST(TestGameRun, StartsSwitchesScenesAndEndsOnACloseRequest) {
  pawforge_test::use_test_display();
  ChildProcess game(TEST_GAME, {});
  ASSERT_TRUE(game.read_until("second scene running")) << game.standard_output();
  ASSERT_TRUE(pawforge_test::send_close_request("Pawforge Test Game", game.pid())) << "no window titled Pawforge Test Game";
  ASSERT_EQ(game.wait_for_exit(), 0) << game.standard_output() << game.standard_error();
  EXPECT_EQ(game.standard_error(), "");

  const std::vector<std::string> lines = lines_of(game.standard_output());
  const std::string loop = "pawforge::gameloop";
  // Each entry is one line, in this order; other lines may come between.
  std::vector<std::string> expected;
  for (const std::string& line : heading(pawforge::heading_line("🐶 PAWFORGE Game Engine 🐶"))) {
    expected.push_back(literal_pattern(line));
  }
  expected.push_back(literal_pattern(info(loop, "Starting SDL version ")) + R"(\d+\.\d+\.\d+)");
  expected.push_back(literal_pattern(info("pawforge::audio", "OpenAL device: ")) + ".+");
  expected.push_back(literal_pattern(info("pawforge::renderer", R"(Trying renderer backend "opengl"...)")));
  expected.push_back(literal_pattern(info("pawforge::renderer", R"(Using renderer backend "opengl")")));
  expected.push_back(literal_pattern(info(loop, "Gameloop constructed")));
  expected.push_back(literal_pattern(info(loop, pawforge::heading_line("START GAMELOOP"))));
  expected.push_back(literal_pattern(info(loop, pawforge::heading_line("NEW SCENE"))));
  expected.push_back(literal_pattern(info("testgame", "first scene hands over after 30 ticks")));
  expected.push_back(literal_pattern(info("testgame", "first scene ended")));
  expected.push_back(literal_pattern(info(loop, pawforge::heading_line("NEW SCENE"))));
  expected.push_back(literal_pattern(info("testgame", "second scene running")));
  expected.push_back(literal_pattern(info(loop, pawforge::heading_line("END GAMELOOP"))));
  expected.push_back(literal_pattern(info("testgame", "second scene ended")));

  std::size_t at = 0;
  for (const std::string& pattern : expected) {
    const std::size_t found = find_line(lines, at, std::regex(pattern));
    ASSERT_LT(found, lines.size()) << "missing in order: " << pattern << "\n" << game.standard_output();
    at = found + 1;
  }

  // The first frame runs no tick: the game's first scene follows the start
  // at once, with nothing logged between the two headings.
  const std::size_t start = find_line(lines, 0, std::regex(literal_pattern(info(loop, pawforge::heading_line("START GAMELOOP")))));
  ASSERT_LT(start + 5, lines.size());
  EXPECT_EQ(lines[start + 1], info(loop, ""));
  EXPECT_EQ(lines[start + 2], info(loop, ""));
  EXPECT_EQ(lines[start + 3], info(loop, pawforge::heading_line("NEW SCENE")));
  // No placeholder scene ever thought.
  EXPECT_EQ(game.standard_output().find("No scene loaded in gameloop!"), std::string::npos);
}

// The game's last lines after an orderly end: the loop's end, then the
// current scene's.
void expect_orderly_end(const ChildProcess& game) {
  const std::vector<std::string> lines = lines_of(game.standard_output());
  std::vector<std::string> expected = heading(pawforge::heading_line("END GAMELOOP"));
  expected.push_back(info("testgame", "second scene ended"));
  ASSERT_GE(lines.size(), expected.size()) << game.standard_output();
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(expected.size()), lines.end()), expected)
      << game.standard_output();
}

// A signal from the machine's owner, a service manager or a terminal ends
// the game in every mode; kiosk mode only keeps a visitor from closing it.
struct StopSignalCase {
  std::string name;
  std::vector<std::string> arguments;
  int signal;
};

void PrintTo(const StopSignalCase& c, std::ostream* os) { *os << c.name; }

class TestGameStopSignal : public ::testing::TestWithParam<StopSignalCase> {};

TEST_P(TestGameStopSignal, EndsTheLoopInOrderWithExitCodeZero) {
  const StopSignalCase& c = GetParam();
  pawforge_test::use_test_display();
  ChildProcess game(TEST_GAME, c.arguments);
  // SDL's signal handlers are in place long before a scene runs.
  ASSERT_TRUE(game.read_until("second scene running")) << game.standard_output();
  ASSERT_EQ(kill(game.pid(), c.signal), 0);
  ASSERT_EQ(game.wait_for_exit(), 0) << game.standard_output() << game.standard_error();
  EXPECT_EQ(game.standard_error(), "");
  expect_orderly_end(game);
}

INSTANTIATE_TEST_SUITE_P(Cases, TestGameStopSignal,
                         ::testing::Values(StopSignalCase{"sigterm_in_kiosk_mode", {"--kiosk"}, SIGTERM},
                                           StopSignalCase{"sigint_in_kiosk_mode", {"--kiosk"}, SIGINT},
                                           StopSignalCase{"sigterm_in_a_window", {}, SIGTERM}),
                         [](const ::testing::TestParamInfo<StopSignalCase>& param) { return param.param.name; });

TEST(TestGameKiosk, IgnoresTheWindowsCloseRequest) {
  pawforge_test::use_test_display();
  ChildProcess game(TEST_GAME, {"--kiosk"});
  ASSERT_TRUE(game.read_until("second scene running")) << game.standard_output();
  ASSERT_TRUE(pawforge_test::send_close_request("Pawforge Test Game", game.pid())) << "no window titled Pawforge Test Game";
  // The request is with the game when the call returns and is polled within
  // a frame; the once-a-second profile line comes twice more after it.
  const std::string profile = "[ DEBUG pawforge::gameloop ] ";
  std::size_t at = game.standard_output().size();
  for (int second = 0; second < 2; ++second) {
    ASSERT_TRUE(game.read_until(profile, at)) << "the game ended on the close request\n" << game.standard_output();
    at = game.standard_output().find(profile, at) + profile.size();
  }
  EXPECT_EQ(game.standard_output().find(pawforge::heading_line("END GAMELOOP")), std::string::npos)
      << game.standard_output();

  ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
  ASSERT_EQ(game.wait_for_exit(), 0) << game.standard_output() << game.standard_error();
  expect_orderly_end(game);
}

TEST_F(TestGameFatalReport, ExceptionFromASystemEndsInTheFatalReport) {
  // Drawn off screen.
  ChildProcess& game = start({"throw-from-system"}, {"SDL_VIDEODRIVER=offscreen"});
  EXPECT_EQ(game.wait_for_exit(), 1);
  const std::string& out = game.standard_output();
  EXPECT_NE(out.find(info("testgame", "second scene running") + "\n"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(\nA panic error occurred on [^\n]*terminate_report\.cpp:\d+: \n)"
                                                R"(The test game's system gave up on purpose\n\n)")))
      << out;
  EXPECT_TRUE(out.ends_with("\n" + HELP_FALLBACK)) << out;
  // The report ends the process where it stands: nothing unwinds.
  EXPECT_EQ(out.find(pawforge::heading_line("END GAMELOOP")), std::string::npos) << out;
  EXPECT_EQ(game.standard_error(), "");
}

TEST_F(TestGameCommandLine, HelpShowsTheUsageAndExitsWithOne) {
  ChildProcess& game = start({"--help", "-f"}, {});
  EXPECT_EQ(game.wait_for_exit(), 1);
  const std::string& out = game.standard_output();
  EXPECT_EQ(out.rfind("Commandline Parameters Help\n\nOptions:\n        --help          Show this help\n", 0), 0u)
      << out;
  EXPECT_TRUE(out.ends_with("global shortcuts.\n\n" + HELP_FALLBACK)) << out;
  EXPECT_EQ(game.standard_error(), "");
}

TEST_F(TestGameCommandLine, OptionErrorShowsTheErrorAboveTheUsage) {
  ChildProcess& game = start({"--kiosk", "--interpolate"}, {});
  EXPECT_EQ(game.wait_for_exit(), 1);
  const std::string& out = game.standard_output();
  EXPECT_EQ(out.rfind("Argument to option 'interpolate' missing\n"
                      "Command parsing failed. Run without options to use defaults.\n\nOptions:\n",
                      0),
            0u)
      << out;
  EXPECT_TRUE(out.ends_with(HELP_FALLBACK)) << out;
}

// Which video driver a start-up gets with or without a display. Each case
// starts from no display and no driver asked for, then sets its own; one that
// fails gives the video error, after the banner and before the audio.
struct VideoDriverCase {
  std::string name;
  std::vector<std::string> set;
  // The video error's pattern; empty where the start-up goes on.
  std::string failure;
};

void PrintTo(const VideoDriverCase& c, std::ostream* os) { *os << c.name; }

// Each case beside a session of either form: a child that reached it would
// hang instead of failing at once or going on.
class TestGameVideoDriver : public ::testing::TestWithParam<std::tuple<WaylandDisplayForm, VideoDriverCase>>,
                            protected WithoutDisplay {
 protected:
  TestGameVideoDriver() : WithoutDisplay(std::get<0>(GetParam())) {}
};

TEST_P(TestGameVideoDriver, RunsWithoutAWindowOnlyWhenAskedTo) {
  const VideoDriverCase& c = std::get<1>(GetParam());
  ChildProcess& game = start({}, c.set, {"SDL_VIDEODRIVER"});
  if (c.failure.empty()) {
    EXPECT_TRUE(game.read_until(info("pawforge::gameloop", "Gameloop constructed"))) << game.standard_output();
    EXPECT_EQ(game.standard_output().find("Startup failed"), std::string::npos) << game.standard_output();
    return;
  }
  EXPECT_EQ(game.wait_for_exit(), 1);
  const std::string& out = game.standard_output();
  EXPECT_NE(out.find(info("pawforge::gameloop", "Starting SDL version ")), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(
      out, std::regex(R"(A panic error occurred on [^\n]*: \nStartup failed: SDL Video subsystem: )" + c.failure + "\n")))
      << out;
  EXPECT_TRUE(out.ends_with(HELP_FALLBACK)) << out;
  EXPECT_EQ(out.find("OpenAL device"), std::string::npos) << "video comes before audio\n" << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestGameVideoDriver,
    ::testing::Combine(
        ::testing::Values(WaylandDisplayForm::Relative, WaylandDisplayForm::Absolute),
        ::testing::Values(
            // SDL's own text.
            VideoDriverCase{"a_driver_that_does_not_exist", {"SDL_VIDEODRIVER=no-such-driver"}, ".+"},
            VideoDriverCase{"no_display", {}, literal_pattern(pawforge::NO_DISPLAY_MESSAGE)},
            // SDL tries every driver, as with no hint.
            VideoDriverCase{"an_empty_driver_hint", {"SDL_VIDEODRIVER="}, literal_pattern(pawforge::NO_DISPLAY_MESSAGE)},
            // No X server answers on this display number.
            VideoDriverCase{"display_without_a_server", {"DISPLAY=:9999"},
                            literal_pattern(pawforge::NO_DISPLAY_MESSAGE)},
            VideoDriverCase{"offscreen_asked_for", {"SDL_VIDEODRIVER=offscreen"}, ""},
            VideoDriverCase{"offscreen_last_in_a_list", {"SDL_VIDEODRIVER=x11,OFFSCREEN"}, ""})),
    [](const ::testing::TestParamInfo<std::tuple<WaylandDisplayForm, VideoDriverCase>>& param) {
      return ::testing::PrintToString(std::get<0>(param.param)) + "_" + std::get<1>(param.param).name;
    });

TEST_F(TestGameStartup, NoAudioDeviceIsAStartupFailure) {
  // Video without a window system; OpenAL Soft with no backend to open.
  ChildProcess& game = start({}, {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=none"});
  EXPECT_EQ(game.wait_for_exit(), 1);
  const std::string& out = game.standard_output();
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(A panic error occurred on [^\n]*: \nStartup failed: OpenAL failed: )")))
      << out;
  EXPECT_EQ(out.find("Trying renderer backend"), std::string::npos) << "audio comes before the renderer\n" << out;
}

}  // namespace
