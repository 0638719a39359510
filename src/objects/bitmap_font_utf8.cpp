#include "objects/bitmap_font_utf8.hpp"

#include <cstddef>
#include <cstdint>

namespace grovewheel {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

}  // namespace

char32_t take_code_point(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // below this the sequence is overlong
  if (lead < 0x80u) {
    text.remove_prefix(1);
    return lead;
  }
  if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    value = lead & 0x1Fu;
    smallest = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    value = lead & 0x0Fu;
    smallest = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    value = lead & 0x07u;
    smallest = 0x10000;
  } else {
    text.remove_prefix(1);
    return REPLACEMENT_CHARACTER;
  }
  if (text.size() < length) {
    text.remove_prefix(1);
    return REPLACEMENT_CHARACTER;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!is_continuation(byte)) {
      text.remove_prefix(1);
      return REPLACEMENT_CHARACTER;
    }
    value = (value << 6) | (byte & 0x3Fu);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    text.remove_prefix(1);
    return REPLACEMENT_CHARACTER;
  }
  text.remove_prefix(length);
  return value;
}

}  // namespace grovewheel
