/*
 * Checks pawforge::lossy_text against a table of byte strings, each paired with the text expected
 * back. Well-formed sequences pass through unchanged, and ill-formed parts become FFFD. The counts
 * show the rule: a sequence cut short yields one FFFD, while overlong, surrogate, past-the-last
 * and lone continuation bytes yield one FFFD per byte.
 */
#include "datapack/lossy_text.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct LossyCase {
  const char* name;
  std::string bytes;
  std::string text;
};
// gtest prints the case's name instead of its raw bytes in failure messages.
void PrintTo(const LossyCase& c, std::ostream* os) { *os << c.name; }

#define FFFD "\xEF\xBF\xBD"
const LossyCase LOSSY_CASES[] = {
    {"ascii", "ui/font.png", "ui/font.png"},
    {"valid_multibyte", "caf\xC3\xA9-\xE2\x82\xAC-\xF0\x9F\x8E\xB5", "caf\xC3\xA9-\xE2\x82\xAC-\xF0\x9F\x8E\xB5"},
    {"stray_byte", "a\xFF.png", "a" FFFD ".png"},
    {"cut_off_sequence_is_one_replacement", "a\xE2\x82.png", "a" FFFD ".png"},
    {"cut_off_at_the_end", "a\xF0\x9F\x8E", "a" FFFD},
    {"overlong_form_byte_by_byte", "\xC0\xAF", FFFD FFFD},
    {"surrogate_byte_by_byte", "\xED\xA0\x80", FFFD FFFD FFFD},
    {"past_the_last_code_point", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
    {"lone_continuation_bytes", "\x80\x81", FFFD FFFD},
};
#undef FFFD

class LossyText : public ::testing::TestWithParam<LossyCase> {};

TEST_P(LossyText, ReplacesEachIllFormedPart) { EXPECT_EQ(pawforge::lossy_text(GetParam().bytes), GetParam().text); }

// Each instantiation is named after its case, so every name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LossyText, ::testing::ValuesIn(LOSSY_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
