/*
 * Tests read_command_line, which combines program arguments with the GameInfo defaults into
 * LaunchChoices of fullscreen, interpolate, fps_limit and kiosk. Instead of choices it can return
 * an error whose text is either the usage alone, for --help, or one error line above the usage.
 * The engine's option table is laid out by usage_text, with names in a 24-column field and help
 * wrapped onto indented lines. program_arguments turns argc and argv into the argument list.
 */
#include "startup/launch_choices.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pawforge::GameInfo;
using pawforge::LaunchChoices;
using pawforge::read_command_line;

// The fps_limit expected when the given value reads as infinite.
constexpr double INFINITE_VALUE = std::numeric_limits<double>::infinity();

// Splits on whitespace, so one test argument cannot hold a space, and "--interpolate=" stays a
// single argument.
std::vector<std::string> split_arguments(const char* line) {
  std::vector<std::string> arguments;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    arguments.push_back(word);
  }
  return arguments;
}

// Without a newline, find returns npos and the whole text is kept.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

struct SettledCase {
  const char* name;
  std::vector<std::string> arguments;
  LaunchChoices expected;
};
void PrintTo(const SettledCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> args(const char* line) { return split_arguments(line); }

// -w beats -f in either order. --interpolate always turns interpolation on; 0 or -0 removes the
// cap, and 1e-999 reads as zero and does the same. Unreadable, negative, NaN, partly numeric or
// below-one values keep the default 120. A value that overflows reads as infinite and is kept. The
// next argument is taken as the value even when it looks like an option, so kiosk stays off there.
// Loose words and a lone "-" are ignored, and "--" ends option parsing.
const SettledCase SETTLED_CASES[] = {
    {"no_arguments_take_the_defaults", {}, {false, false, 120.0, false}},
    {"fullscreen_short", args("-f"), {true, false, 120.0, false}},
    {"fullscreen_long", args("--fullscreen"), {true, false, 120.0, false}},
    {"window_wins_over_fullscreen", args("-f -w"), {false, false, 120.0, false}},
    {"window_wins_in_either_order", args("-w -f"), {false, false, 120.0, false}},
    {"short_options_in_one_argument", args("-fw"), {false, false, 120.0, false}},
    {"kiosk_keeps_the_fullscreen_flag", args("--fullscreen --kiosk"), {true, false, 120.0, true}},
    {"kiosk_keeps_the_windowed_flag", args("-w --kiosk"), {false, false, 120.0, true}},
    {"interpolate_zero_removes_the_cap", args("--interpolate 0"), {false, true, std::nullopt, false}},
    {"interpolate_unreadable_value", args("--interpolate abc"), {false, true, 120.0, false}},
    {"interpolate_empty_value", args("--interpolate="), {false, true, 120.0, false}},
    {"interpolate_fraction", args("--interpolate 144.5"), {false, true, 144.5, false}},
    {"interpolate_value_after_equals", args("--interpolate=90"), {false, true, 90.0, false}},
    {"interpolate_exponent", args("--interpolate 1.5E2"), {false, true, 150.0, false}},
    {"interpolate_signed", args("--interpolate +75"), {false, true, 75.0, false}},
    {"interpolate_infinite_cap", args("--interpolate inf"), {false, true, INFINITE_VALUE, false}},
    {"interpolate_too_large_reads_as_infinite", args("--interpolate 1e999"), {false, true, INFINITE_VALUE, false}},
    {"interpolate_too_small_reads_as_zero", args("--interpolate 1e-999"), {false, true, std::nullopt, false}},
    {"interpolate_negative_zero_removes_the_cap", args("--interpolate -0"), {false, true, std::nullopt, false}},
    {"interpolate_negative_takes_the_default_cap", args("--interpolate -30"), {false, true, 120.0, false}},
    {"interpolate_nan_takes_the_default_cap", args("--interpolate NaN"), {false, true, 120.0, false}},
    {"interpolate_below_one_frame_a_second_takes_the_default_cap", args("--interpolate 0.999"),
     {false, true, 120.0, false}},
    {"interpolate_thousand_seconds_a_frame_takes_the_default_cap", args("--interpolate 0.001"),
     {false, true, 120.0, false}},
    {"interpolate_frame_length_beyond_any_duration_takes_the_default_cap", args("--interpolate 1e-10"),
     {false, true, 120.0, false}},
    {"interpolate_one_frame_a_second", args("--interpolate 1"), {false, true, 1.0, false}},
    {"interpolate_trailing_text", args("--interpolate 60fps"), {false, true, 120.0, false}},
    {"interpolate_lone_exponent", args("--interpolate 1e"), {false, true, 120.0, false}},
    {"interpolate_takes_the_next_argument_whatever_it_is", args("--interpolate --kiosk"), {false, true, 120.0, false}},
    {"no_interpolate_wins", args("--no-interpolate --interpolate 90"), {false, false, 90.0, false}},
    {"other_arguments_are_ignored", args("level1 - --kiosk extra"), {false, false, 120.0, true}},
    {"double_dash_ends_the_options", args("-f -- --bogus --kiosk"), {true, false, 120.0, false}},
};

class SettledChoices : public ::testing::TestWithParam<SettledCase> {};

// Each field is compared on its own so that a failure names the field; the ASSERT prints the error
// text when parsing fails.
TEST_P(SettledChoices, FromGameDefaultsAndCommandLine) {
  const SettledCase& c = GetParam();
  // A default GameInfo gives fullscreen, interpolate and kiosk all off, as the first case shows.
  const auto choices = read_command_line(c.arguments, GameInfo{});
  ASSERT_TRUE(choices.has_value()) << choices.error().text;
  EXPECT_EQ(choices->fullscreen, c.expected.fullscreen);
  EXPECT_EQ(choices->interpolate, c.expected.interpolate);
  EXPECT_EQ(choices->fps_limit, c.expected.fps_limit);
  EXPECT_EQ(choices->kiosk, c.expected.kiosk);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettledChoices, ::testing::ValuesIn(SETTLED_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SettledChoices, GameDefaultsApplyWhenTheCommandLineIsSilent) {
  GameInfo info;
  info.default_fullscreen = true;
  info.default_interpolate = true;
  info.kiosk = true;
  // With the game's defaults turned on, silence keeps all three; -w and --no-interpolate override
  // them, while kiosk stays on.
  EXPECT_EQ(read_command_line({}, info), (LaunchChoices{true, true, 120.0, true}));
  EXPECT_EQ(read_command_line(args("-w --no-interpolate"), info), (LaunchChoices{false, false, 120.0, true}));
}

struct ErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* first_line;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// An unrecognized option is reported ahead of --help and ahead of a duplicate that appears
// earlier. -f and --fullscreen count as the same option. In a run of short options the first
// unknown character is named, so "-fx" names 'x' and "-f=1" names '='. A multibyte character is
// named whole.
const ErrorCase ERROR_CASES[] = {
    {"value_missing_at_the_end", args("-f --interpolate"), "Argument to option 'interpolate' missing"},
    {"unknown_long_option", args("--bogus"), "Unrecognized option: 'bogus'"},
    {"unknown_long_option_with_value", args("--speed=3"), "Unrecognized option: 'speed'"},
    {"unknown_short_option", args("-x"), "Unrecognized option: 'x'"},
    {"unknown_short_option_in_a_run", args("-fx"), "Unrecognized option: 'x'"},
    {"unknown_multibyte_short_option", args("-\xc3\xa9"), "Unrecognized option: '\xc3\xa9'"},
    {"short_option_with_equals", args("-f=1"), "Unrecognized option: '='"},
    {"option_given_twice", args("--kiosk --kiosk"), "Option 'kiosk' given more than once"},
    {"short_and_long_name_count_together", args("-f --fullscreen"), "Option 'fullscreen' given more than once"},
    {"interpolate_given_twice", args("--interpolate 60 --interpolate=90"), "Option 'interpolate' given more than once"},
    {"value_for_a_flag", args("--kiosk=1"), "Option 'kiosk' does not take an argument"},
    {"empty_value_for_a_flag", args("--help="), "Option 'help' does not take an argument"},
    {"parse_error_wins_over_help", args("--help --bogus"), "Unrecognized option: 'bogus'"},
    {"unknown_option_before_a_duplicate", args("-w -w --bogus"), "Unrecognized option: 'bogus'"},
};

class CommandLineErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CommandLineErrors, ShowTheErrorAboveTheUsage) {
  const ErrorCase& c = GetParam();
  const auto choices = read_command_line(c.arguments, GameInfo{});
  ASSERT_FALSE(choices.has_value());
  const std::string& text = choices.error().text;
  EXPECT_EQ(first_line(text), c.first_line);
  // The second line is the failure brief: 23 characters for the first sentence, 37 for the second
  // and 1 for the newline make 61. The search starts just after the error line.
  EXPECT_EQ(text.substr(text.find('\n') + 1, 61),
            "Command parsing failed. Run without options to use defaults.\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineErrors, ::testing::ValuesIn(ERROR_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Builds the engine's usage text. Each row starts with its names, and the help begins at column
// 24. When the names reach past that column, as with "--interpolate FPS_LIMIT" or
// "--no-interpolate ", the help starts on the next line instead. Continuation lines are indented
// by 24 spaces.
std::string expected_usage(const std::string& brief) {
  // A newline followed by 24 spaces, which starts each wrapped continuation line.
  const std::string indent = std::string("\n").append(24, ' ');
  return brief +
         "\n\nOptions:\n"
         "        --help          Show this help\n"
         "    -f, --fullscreen    Run in fullscreen mode\n"
         "    -w, --window        Run in windowed mode\n"
         "        --interpolate FPS_LIMIT" +
         indent + "Unlock display framerate from logic and enable frame" +
         indent + "interpolation for alternate refresh rates or Variable" +
         indent + "Refresh Rate displays. Upper framerate limit is" +
         indent + "determined by FPS_LIMIT (default 120, use 0 to" +
         indent + "disable). Do *not* use with a fixed refresh rate equal" +
         indent + "to game's logic rate!\n"
         "        --no-interpolate " +
         indent + "Force disable frame interpolation and lock display" +
         indent + "rate to logic rate. Use with a fixed refresh rate" +
         indent + "equal to game's refresh rate.\n"
         "        --kiosk         Enable kiosk mode, which forces fullscreen and" +
         indent + "disables closing the window. Note that the user may" +
         indent + "still be able to close the program depending on your" +
         indent + "operating environment's global shortcuts.\n";
}

TEST(HelpText, HelpShowsTheUsageOnlyEvenWithOtherOptions) {
  // --help anywhere gives only the usage with its own brief, returned as an error so that the
  // caller does not start.
  const auto choices = read_command_line(args("-f --help --interpolate 90"), GameInfo{});
  ASSERT_FALSE(choices.has_value());
  EXPECT_EQ(choices.error().text, expected_usage("Commandline Parameters Help"));
}

TEST(HelpText, ParseErrorPutsTheErrorLineAboveTheUsage) {
  // A flag given a value is an error, and the error line comes before the usage under the failure
  // brief.
  const auto choices = read_command_line(args("--window=yes"), GameInfo{});
  ASSERT_FALSE(choices.has_value());
  EXPECT_EQ(choices.error().text, "Option 'window' does not take an argument\n" +
                                      expected_usage("Command parsing failed. Run without options to use defaults."));
}

TEST(ProgramArguments, DropTheProgramsOwnName) {
  const char* const argv[] = {"game", "-f", "level 2"};
  // Only argv[0] is dropped, and "level 2" stays one argument; argc 0 with a null argv gives an
  // empty list.
  EXPECT_EQ(pawforge::program_arguments(3, argv), (std::vector<std::string>{"-f", "level 2"}));
  EXPECT_TRUE(pawforge::program_arguments(0, nullptr).empty());
}

TEST(UsageText, RowsWithoutAnyShortNameAreNotIndentedForOne) {
  const pawforge::OptionSpec table[] = {
      {"level", "", true, "NAME", "Start at a level"},
      {"a-very-long-option-name", "", false, "", "Refilled"},
  };
  // With no short names in the table, rows are indented 4 columns instead of 8. "    --level NAME"
  // is 16 characters, padded by 8 to column 24. The long name reaches column 29, so its help moves
  // to the next line.
  EXPECT_EQ(pawforge::usage_text("Brief", table),
            "Brief\n\nOptions:\n"
            "    --level NAME" + std::string(8, ' ') + "Start at a level\n"
            "    --a-very-long-option-name \n" + std::string(24, ' ') + "Refilled\n");
}

TEST(UsageText, WordLongerThanTheLineStandsAlone) {
  const std::string long_word(60, 'x');
  const std::string help = "short " + long_word + " tail";
  const pawforge::OptionSpec no_help[] = {{"x", "", false, "", ""}};
  const pawforge::OptionSpec with_help[] = {{"x", "", false, "", help}};
  const std::string row_start = "    --x" + std::string(17, ' ');
  const std::string indent(24, ' ');
  // "    --x" is 7 characters padded by 17 to column 24, and empty help leaves the row padded with
  // nothing after it. With help, a word wider than the line gets a line of its own, and "tail"
  // goes on the next one.
  EXPECT_EQ(pawforge::usage_text("B", no_help), "B\n\nOptions:\n" + row_start + "\n");
  EXPECT_EQ(pawforge::usage_text("B", with_help),
            "B\n\nOptions:\n" + row_start + "short\n" + indent + long_word + "\n" + indent + "tail\n");
}

}  // namespace
