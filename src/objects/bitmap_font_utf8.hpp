#pragma once

#include <string_view>

namespace grovewheel {

// U+FFFD, what a malformed byte of a text decodes to.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Takes the first character off a non-empty UTF-8 text. A byte that does not
// start a well-formed sequence (overlong forms, surrogates and values above
// U+10FFFF included) is taken alone and decodes to REPLACEMENT_CHARACTER.
char32_t take_code_point(std::string_view& text);

}  // namespace grovewheel
