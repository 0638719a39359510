#include "gameloop/help_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests run without a display, so the box cannot be shown.
TEST(HelpText, PrintsTextThenFallbackWithoutDisplay) {
  ::testing::internal::CaptureStdout();
  pawforge::show_help_text("Usage: grovewheel [options]");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Usage: grovewheel [options]\n(Messagebox could not be displayed)\n");
}

TEST(HelpText, NulByteNeverReachesTheBox) {
  ::testing::internal::CaptureStdout();
  pawforge::show_help_text(std::string("a\0b", 3));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("a\0b\n(Messagebox could not be displayed)\n", 40));
}

}  // namespace
