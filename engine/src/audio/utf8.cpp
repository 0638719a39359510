/*
 * Checks that a byte string is well-formed UTF-8, one sequence at a time, from the length its lead
 * byte gives and the allowed range of each continuation byte.
 */
#include "audio/utf8.hpp"

#include <cstddef>
#include <cstdint>

namespace pawforge {

bool is_valid_utf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    // Lead bytes C0, C1 and F5 upward reach the final branch and fail; E0, ED, F0 and F4 narrow
    // the first continuation byte, so ED A0 80 fails because A0 is above 9F.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - at < length) {
      return false;
    }
    // Only the first continuation byte has a narrowed range.
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<std::uint8_t>(text[at + i]);
      if (next < low || next > high) {
        return false;
      }
      low = 0x80;
      high = 0xBF;
    }
    at += length;
  }
  return true;
}

}  // namespace pawforge
