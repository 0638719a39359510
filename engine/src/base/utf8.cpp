/*
 * Decodes UTF-8 one sequence at a time. `utf8_sequence_length` checks the lead byte and the
 * continuation ranges, and the other functions walk the text with it. `is_valid_utf8` stops at the
 * first ill-formed sequence, while the character functions count each maximal ill-formed part as
 * one character.
 */
#include "base/utf8.hpp"

namespace pawforge {

std::size_t utf8_sequence_length(std::string_view bytes, std::size_t& ill_formed) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms below U+0080.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    // A continuation byte (0x80–0xBF) or a byte from 0xF5 up cannot lead a sequence, so it alone
    // is the ill-formed part.
    ill_formed = 1;
    return 0;
  }
  // Only the first continuation byte has a narrowed range.
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char lower_bound = i == 1 ? low : 0x80;
    const unsigned char upper_bound = i == 1 ? high : 0xBF;
    // The size test catches a truncated sequence. For example, "E2 82" at the end gives ill_formed
    // = 2, so both bytes count as one U+FFFD. "E0 80" fails at i = 1 with ill_formed = 1, so only
    // the lead is replaced.
    if (i >= bytes.size() || byte(i) < lower_bound || byte(i) > upper_bound) {
      ill_formed = i;
      return 0;
    }
  }
  return length;
}

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    std::size_t ill_formed = 0;
    const std::size_t length = utf8_sequence_length(text, ill_formed);
    if (length == 0) {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

std::size_t utf8_character_length(std::string_view bytes) {
  std::size_t ill_formed = 0;
  const std::size_t length = utf8_sequence_length(bytes, ill_formed);
  // The result is never 0, so `utf8_character_count` always advances and ends.
  return length != 0 ? length : ill_formed;
}

std::size_t utf8_character_count(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    text.remove_prefix(utf8_character_length(text));
    ++count;
  }
  return count;
}

}  // namespace pawforge
