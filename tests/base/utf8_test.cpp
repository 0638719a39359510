/*
 * Checks utf8_character_count against a table of byte strings: each row gives the text and how
 * many characters it must count. The parameterised test runs the count once per row and names each
 * run after the row's name field, so a failure points straight at its case.
 */
#include "base/utf8.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace {

struct CountCase {
  const char* name;
  std::string text;
  std::size_t characters;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// The first three rows are well-formed text; the last four each hold ill-formed parts, which count
// one apiece.
const CountCase COUNT_CASES[] = {
    {"empty", "", 0},
    {"ascii", "NEW SCENE", 9},
    {"two_three_and_four_bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6", 3},
    {"cut_off_sequence_is_one", "a\xE2\x82" "b", 3},
    {"lone_continuation_bytes_each_one", "\x80\x81", 2},
    {"surrogate_byte_by_byte", "\xED\xA0\x80", 3},
    {"past_the_last_code_point", "\xF4\x90\x80\x80", 4},
};

class Utf8CharacterCount : public ::testing::TestWithParam<CountCase> {};

// As many characters as the text shows, with one U+FFFD for each ill-formed part.
TEST_P(Utf8CharacterCount, CountsWhatIsShown) {
  EXPECT_EQ(pawforge::utf8_character_count(GetParam().text), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8CharacterCount, ::testing::ValuesIn(COUNT_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
