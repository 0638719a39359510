/*
 * Decodes the code point at the front of a view and moves the view past it.
 */
#include "objects/bitmap_font_utf8.hpp"

#include "base/utf8.hpp"

#include <cstddef>

namespace grovewheel {

char32_t take_code_point(std::string_view& text) {
  std::size_t ill_formed = 0;
  const std::size_t length = pawforge::utf8_sequence_length(text, ill_formed);
  // Dropping a single bad byte lets a valid sequence right after it still decode.
  if (length == 0) {
    text.remove_prefix(1);
    return REPLACEMENT_CHARACTER;
  }
  // The lead byte keeps 7, 5, 4 or 3 value bits; each continuation byte 6.
  static constexpr unsigned char LEAD_MASK[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  // For é, bytes C3 A9: length 2, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t value = static_cast<unsigned char>(text[0]) & LEAD_MASK[length];
  for (std::size_t i = 1; i < length; ++i) {
    value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
  }
  text.remove_prefix(length);
  return value;
}

}  // namespace grovewheel
