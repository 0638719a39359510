/*
 * Tests EngineLogger in three ways. format_line writes "[ LEVEL target ] message" with the level
 * padded to five characters. enabled lets a target through only when it equals one of the allowed
 * names or starts with one followed by "::". Installation is process-wide and refuses a second
 * logger, both in this process and in a freshly started child.
 */
#include "startup/engine_logger.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using pawforge::EngineLogger;
using pawforge::log::Level;

struct LineCase {
  const char* name;
  Level level;
  const char* target;
  const char* message;
  const char* expected;
};
// Prints only the case name, so a failure names the case instead of dumping the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// The level word is padded to five characters, so "WARN" and "INFO" gain one space before the
// separator and "DEBUG" and "ERROR" gain none. An empty message still ends with "] " and the
// newline.
const LineCase LINE_CASES[] = {
    {"warn_pads_two", Level::Warn, "pawforge::audio", "OpenAL source error: x",
     "[ WARN  pawforge::audio ] OpenAL source error: x\n"},
    {"info_pads_two", Level::Info, "pawforge::gameloop", "Gameloop constructed",
     "[ INFO  pawforge::gameloop ] Gameloop constructed\n"},
    {"debug_fills_five", Level::Debug, "grovewheel", "d", "[ DEBUG grovewheel ] d\n"},
    {"error_fills_five", Level::Error, "pawforge::renderer::opengl", "e", "[ ERROR pawforge::renderer::opengl ] e\n"},
    {"empty_message", Level::Info, "pawforge::gameloop", "", "[ INFO  pawforge::gameloop ] \n"},
};

class EngineLoggerLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(EngineLoggerLine, FormatsOneLine) {
  const LineCase& c = GetParam();
  EXPECT_EQ(EngineLogger::format_line(c.level, c.target, c.message), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineLoggerLine, ::testing::ValuesIn(LINE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

struct FilterCase {
  const char* name;
  const char* target;
  bool shown;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// A target counts as inside only when it equals an allowed name or continues with "::". So
// "pawforgery" fails despite sharing the prefix, the match is case sensitive, and an empty target
// fails.
const FilterCase FILTER_CASES[] = {
    {"engine_module_path", "pawforge::renderer::opengl", true},
    {"engine_alone", "pawforge", true},
    {"game_package", "grovewheel", true},
    {"game_module_path", "grovewheel::skater", true},
    {"other_library", "wgpu_core::device", false},
    {"longer_name_with_engine_prefix", "pawforgery", false},
    {"prefix_is_case_sensitive", "Pawforge::gameloop", false},
    {"empty_target", "", false},
};

class EngineLoggerFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(EngineLoggerFilter, LetsThroughOnlyTheEngineAndTheGame) {
  const FilterCase& c = GetParam();
  // Every case uses Info, so only the target decides the result.
  const EngineLogger logger({"pawforge", "grovewheel"});
  EXPECT_EQ(logger.enabled(Level::Info, c.target), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineLoggerFilter, ::testing::ValuesIn(FILTER_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EngineLoggerInstall, SecondInstallFailsAndMaximumLevelFiltersFirst) {
  // The first install must succeed; the second returns false and leaves the "pawforge" logger in
  // place, as the captured output shows.
  ASSERT_TRUE(pawforge::log::set_logger(std::make_unique<EngineLogger>(std::unordered_set<std::string>{"pawforge"})));
  EXPECT_FALSE(pawforge::log::set_logger(std::make_unique<EngineLogger>(std::unordered_set<std::string>{"other"})));
  pawforge::log::set_max_level(Level::Debug);

  ::testing::internal::CaptureStdout();
  // Debug is at the maximum level and passes. Trace is above it and is dropped, and "other::thing"
  // fails the installed logger's target filter. The arguments are formatted in, so "{} ent" with
  // 12 prints "12 ent".
  PF_LOG_DEBUG("pawforge::gameloop", "{} ent", 12);
  PF_LOG_TRACE("pawforge::gameloop", "never shown");
  PF_LOG_INFO("other::thing", "dropped");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[ DEBUG pawforge::gameloop ] 12 ent\n");
}

// The logger is process-wide, so this runs in a fresh process.
TEST(EngineLoggerInstallDeathTest, SecondLoggerIsRefusedOnStandardError) {
  // The threadsafe style starts the test binary afresh for the child, so the logger installed by
  // the previous test is not present there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // _exit skips the normal flushing of stdio at exit, so standard error is flushed by hand first.
  // The pattern allows standard error to hold only the one refusal line.
  EXPECT_EXIT(
      {
        pawforge::install_engine_logger("first");
        pawforge::install_engine_logger("second");
        std::fflush(stderr);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "^Could not initialize default logger\\.\n$");
}

}  // namespace
