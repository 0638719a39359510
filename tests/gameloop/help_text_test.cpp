/*
 * Tests show_help_text: it prints the text and a newline to stdout, and hands the text to the
 * installed message box as an Information box titled "Commandline Help". It also prints
 * "(Messagebox could not be displayed)" when no box is installed, when the box reports failure, or
 * when the text holds a NUL byte. record_box stands in for the installed box: it records each call
 * in g_shown and returns g_box_works, so a test can make the box fail.
 */
#include "gameloop/help_text.hpp"

#include "base/message_box.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ShownBox {
  pawforge::MessageBoxKind kind;
  std::string title;
  std::string message;
};

// Each message box call the box receives, in order; SetUp empties it.
std::vector<ShownBox> g_shown;
// The result record_box reports. True means the box was shown; a test sets it to false to force
// the fallback line.
bool g_box_works = true;

// The C strings are copied into std::string, so the record outlives the call's buffers.
bool record_box(pawforge::MessageBoxKind kind, const char* title, const char* message) {
  g_shown.push_back({kind, title, message});
  return g_box_works;
}

// Each test starts with no message box installed, as before the game loop
// starts.
class HelpText : public ::testing::Test {
 protected:
  void SetUp() override {
    g_shown.clear();
    g_box_works = true;
  }
  // Uninstalls the box so that the next test again starts with none.
  void TearDown() override { pawforge::install_message_box(nullptr); }
};

TEST_F(HelpText, PrintsTextThenFallbackWithoutBox) {
  ::testing::internal::CaptureStdout();
  pawforge::show_help_text("Usage: grovewheel [options]");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Usage: grovewheel [options]\n(Messagebox could not be displayed)\n");
}

TEST_F(HelpText, InstalledBoxShowsTheTextWithoutFallback) {
  pawforge::install_message_box(&record_box);
  ::testing::internal::CaptureStdout();
  pawforge::show_help_text("Usage: grovewheel [options]");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Usage: grovewheel [options]\n");
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].kind, pawforge::MessageBoxKind::Information);
  EXPECT_EQ(g_shown[0].title, "Commandline Help");
  EXPECT_EQ(g_shown[0].message, "Usage: grovewheel [options]");
}

TEST_F(HelpText, FailingBoxFallsBack) {
  pawforge::install_message_box(&record_box);
  g_box_works = false;
  ::testing::internal::CaptureStdout();
  pawforge::show_help_text("help");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "help\n(Messagebox could not be displayed)\n");
  // The box was still asked once before the fallback line was printed.
  EXPECT_EQ(g_shown.size(), 1u);
}

TEST_F(HelpText, NulByteNeverReachesTheBox) {
  pawforge::install_message_box(&record_box);
  ::testing::internal::CaptureStdout();
  // The length 3 keeps the embedded NUL; the C-string constructor would stop after "a".
  pawforge::show_help_text(std::string("a\0b", 3));
  // 40 bytes: "a\0b\n" is 4 and the fallback line with its newline is 36, NUL included.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("a\0b\n(Messagebox could not be displayed)\n", 40));
  // The box is never called, since a C-string message would be cut at the NUL.
  EXPECT_TRUE(g_shown.empty());
}

}  // namespace
