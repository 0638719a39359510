#include "base/panic.hpp"

#include "base/message_box.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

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

}  // namespace
