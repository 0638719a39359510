/*
 * Tests show_help_text. It always prints the text and a newline to standard output, then tries an
 * Information box titled "Commandline Help". When no box is installed, when the box reports
 * failure, or when the text holds a NUL byte, it prints a fallback line instead of counting on the
 * box. record_box is installed as the box function; it records each call in g_shown and returns
 * g_box_works.
 */
#include "startup/help_text.hpp"

#include "base/message_box.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ShownBox {
  pawforge::MessageBoxKind kind;
  std::string title;
  std::string message;
};

std::vector<ShownBox> g_shown;
// The value record_box returns, set per case so that a case can make the box report failure.
bool g_box_works = true;

bool record_box(pawforge::MessageBoxKind kind, const char* title, const char* message) {
  g_shown.push_back({kind, title, message});
  return g_box_works;
}

enum class Box { NotInstalled, Works, Fails };

struct HelpCase {
  const char* name;
  Box box;
  std::string text;
  std::string printed;
  // The message of the one box that reached the installed function, if any.
  bool box_reached;
  std::string box_message;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

// In the NUL case the box is never called, because it takes a C string that would end at the NUL.
// The printed text is 40 bytes: 4 for "a\0b\n" plus 36 for the fallback line.
const HelpCase HELP_CASES[] = {
    {"prints_text_then_fallback_without_box", Box::NotInstalled, "Usage: grovewheel [options]",
     "Usage: grovewheel [options]\n(Messagebox could not be displayed)\n", false, ""},
    {"installed_box_shows_the_text_without_fallback", Box::Works, "Usage: grovewheel [options]",
     "Usage: grovewheel [options]\n", true, "Usage: grovewheel [options]"},
    {"failing_box_falls_back", Box::Fails, "help", "help\n(Messagebox could not be displayed)\n", true, "help"},
    {"nul_byte_never_reaches_the_box", Box::Works, std::string("a\0b", 3),
     std::string("a\0b\n(Messagebox could not be displayed)\n", 40), false, ""},
};

// Each case starts with no message box installed, as before the process's
// start-up installs one.
class HelpText : public ::testing::TestWithParam<HelpCase> {
 protected:
  void SetUp() override {
    g_shown.clear();
    g_box_works = GetParam().box != Box::Fails;
    if (GetParam().box != Box::NotInstalled) {
      pawforge::install_message_box(&record_box);
    }
  }
  // Uninstalling after each case lets the next one start with no box, as NotInstalled requires.
  void TearDown() override { pawforge::install_message_box(nullptr); }
};

TEST_P(HelpText, PrintsTheTextAndShowsItInABoxOrFallsBack) {
  const HelpCase& c = GetParam();
  ::testing::internal::CaptureStdout();
  pawforge::show_help_text(c.text);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
  // ASSERT rather than EXPECT, so g_shown[0] is never read when nothing was recorded.
  ASSERT_EQ(g_shown.size(), c.box_reached ? 1u : 0u);
  if (c.box_reached) {
    EXPECT_EQ(g_shown[0].kind, pawforge::MessageBoxKind::Information);
    EXPECT_EQ(g_shown[0].title, "Commandline Help");
    EXPECT_EQ(g_shown[0].message, c.box_message);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpText, ::testing::ValuesIn(HELP_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
