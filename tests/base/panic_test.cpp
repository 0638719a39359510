#include "base/panic.hpp"

#include "base/message_box.hpp"
#include "support/full_output.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Prints what would be shown, so a death test can match it.
bool print_box(pawforge::MessageBoxKind kind, const char* title, const char* message) {
  std::printf("[box %s, %s: %s]\n", kind == pawforge::MessageBoxKind::Error ? "error" : "information", title, message);
  return true;
}

TEST(FatalReportDeathTest, ReportsMessageLocationTraceAndFallback) {
  PF_EXPECT_FATAL(pawforge::fatal("Draw operation failed"),
                  "^A panic error occurred on [^\n]*panic_test\\.cpp:[0-9]+: \nDraw operation failed\n\n"
                  ".*\\(Messagebox could not be displayed\\)\n$");
}

TEST(FatalReportDeathTest, FormattedMessageKeepsItsText) {
  PF_EXPECT_FATAL(PF_FATAL("Unexpected entity ID number. Got {}, expected {} or lower", 7, 3),
                  "panic_test\\.cpp:[0-9]+: \nUnexpected entity ID number\\. Got 7, expected 3 or lower\n");
}

TEST(FatalReportDeathTest, ShowsTheErrorBoxThroughTheInstalledFunction) {
  PF_EXPECT_FATAL(
      {
        pawforge::install_message_box(&print_box);
        pawforge::fatal("Draw finish failed");
      },
      "\n\\[box error, Panic Error: A panic error occurred\\.\n\nDraw finish failed\\]\n$");
}

TEST(FatalReportDeathTest, EmptyMessageSaysNoReason) {
  PF_EXPECT_FATAL(pawforge::fatal(""), ": \nNo reason was given\\.\n");
}

TEST(FatalReportDeathTest, PlainReportBeforeInstallGoesToStandardError) {
  EXPECT_EXIT(pawforge::fatal("Package name cannot be empty."), ::testing::ExitedWithCode(1),
              "Package name cannot be empty\\.");
}

// An output nobody reads never holds up the end of the process: the plain
// report goes to standard error, the engine's to standard output.
struct FullStreamCase {
  const char* name;
  int stream;
  bool hook_installed;
};

void PrintTo(const FullStreamCase& c, std::ostream* os) { *os << c.name; }

const FullStreamCase FULL_STREAM_CASES[] = {
    {"plain_report_to_a_full_standard_error", STDERR_FILENO, false},
    {"engine_report_to_a_full_standard_output", STDOUT_FILENO, true},
};

class FatalReportFullStreamDeathTest : public ::testing::TestWithParam<FullStreamCase> {};

[[noreturn]] void report_into_a_full_stream(const FullStreamCase& c) {
  const auto full = pawforge_test::full_pipe();
  ::dup2(full->writer(), c.stream);
  if (c.hook_installed) {
    pawforge::install_panic_hook();
  }
  // A report that waits is ended by the alarm, which the test reads as a
  // death by signal instead of exit code 1.
  ::alarm(60);
  pawforge::fatal("Package name cannot be empty.");
}

TEST_P(FatalReportFullStreamDeathTest, EndsTheProcessAtOnce) {
  EXPECT_EXIT(report_into_a_full_stream(GetParam()), ::testing::ExitedWithCode(1), "");
}

INSTANTIATE_TEST_SUITE_P(Streams, FatalReportFullStreamDeathTest, ::testing::ValuesIn(FULL_STREAM_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
