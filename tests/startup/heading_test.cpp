/*
 * Tests heading_line, which centres text among dashes in a forty-character field with one space on
 * each side. When the dash count is odd, the extra dash goes to the right. Text of forty
 * characters or more gets no dashes, and the width counts UTF-8 characters rather than bytes.
 */
#include "startup/heading.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HeadingCase {
  const char* name;
  const char* text;
  std::string expected;
};
void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

std::string dashes(std::size_t n) { return std::string(n, '-'); }

// For example, "NEW SCENE" has 9 characters, which leaves 31 dashes: 15 on the left and 16 on the
// right.
const HeadingCase HEADING_CASES[] = {
    {"empty", "", " " + dashes(40) + " "},
    {"odd_fill_extra_on_right", "NEW SCENE", " " + dashes(15) + "NEW SCENE" + dashes(16) + " "},
    {"even_fill", "START GAMELOOP", " " + dashes(13) + "START GAMELOOP" + dashes(13) + " "},
    // 24 characters but 30 bytes: the two emoji count as one character each.
    {"banner_counts_characters", "\xF0\x9F\x90\xB6 PAWFORGE Game Engine \xF0\x9F\x90\xB6",
     " " + dashes(8) + "\xF0\x9F\x90\xB6 PAWFORGE Game Engine \xF0\x9F\x90\xB6" + dashes(8) + " "},
    {"exactly_forty", "0123456789012345678901234567890123456789", " 0123456789012345678901234567890123456789 "},
    {"longer_than_forty", "0123456789012345678901234567890123456789xy",
     " 0123456789012345678901234567890123456789xy "},
};

class HeadingLine : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingLine, CentresInFortyCharacters) {
  EXPECT_EQ(pawforge::heading_line(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadingLine, ::testing::ValuesIn(HEADING_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
