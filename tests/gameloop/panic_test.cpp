/*
 * Death tests for the fatal report. Each one checks, through PF_EXPECT_FATAL or EXPECT_EXIT, that
 * a fatal call ends the process and prints the expected text.
 */
#include "gameloop/panic.hpp"

#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

namespace {

// The report reads as follows: a header naming the calling file and line, the message, a blank
// line, then anything at all, and last the note that the message box could not be shown.
TEST(FatalReportDeathTest, ReportsMessageLocationTraceAndFallback) {
  PF_EXPECT_FATAL(pawforge::fatal("Draw operation failed"),
                  "^A panic error occurred on [^\n]*panic_test\\.cpp:[0-9]+: \nDraw operation failed\n\n"
                  ".*\\(Messagebox could not be displayed\\)\n$");
}

// PF_FATAL fills the {} placeholders in order, so 7 and 3 land where the braces were.
TEST(FatalReportDeathTest, FormattedMessageKeepsItsText) {
  PF_EXPECT_FATAL(PF_FATAL("Unexpected entity ID number. Got {}, expected {} or lower", 7, 3),
                  "panic_test\\.cpp:[0-9]+: \nUnexpected entity ID number\\. Got 7, expected 3 or lower\n");
}

// An empty message is replaced by a fixed sentence instead of being left blank.
TEST(FatalReportDeathTest, EmptyMessageSaysNoReason) {
  PF_EXPECT_FATAL(pawforge::fatal(""), ": \nNo reason was given\\.\n");
}

// Plain EXPECT_EXIT here: with no report installed, only exit code 1 and the message text are
// checked.
TEST(FatalReportDeathTest, PlainReportBeforeInstallGoesToStandardError) {
  EXPECT_EXIT(pawforge::fatal("Package name cannot be empty."), ::testing::ExitedWithCode(1),
              "Package name cannot be empty\\.");
}

}  // namespace
