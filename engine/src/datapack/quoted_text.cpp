/*
 * Renders text as a quoted, escaped literal for debug output. It walks byte by byte, so multibyte
 * characters other than the C1 controls pass through untouched.
 */
#include "datapack/quoted_text.hpp"

#include <fmt/core.h>

namespace pawforge {

namespace {

// The code point of the C1 control character that starts `text`, if any
// (U+0080..U+009F, encoded as 0xC2 0x80..0x9F).
int c1_control_at(std::string_view text) {
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2) {
    const auto second = static_cast<unsigned char>(text[1]);
    if (second >= 0x80 && second <= 0x9F) {
      return second;
    }
  }
  return -1;
}

}  // namespace

std::string quoted_text(std::string_view text) {
  std::string quoted = "\"";
  quoted.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '"': quoted += "\\\""; continue;
      case '\\': quoted += "\\\\"; continue;
      case '\n': quoted += "\\n"; continue;
      case '\r': quoted += "\\r"; continue;
      case '\t': quoted += "\\t"; continue;
      case '\0': quoted += "\\0"; continue;
      default: break;
    }
    if (byte < 0x20 || byte == 0x7F) {
      quoted += fmt::format("\\u{{{:x}}}", byte);
    } else if (const int control = c1_control_at(text.substr(i)); control >= 0) {
      quoted += fmt::format("\\u{{{:x}}}", control);
      ++i;
    } else {
      quoted += static_cast<char>(byte);
    }
  }
  quoted += '"';
  return quoted;
}

}  // namespace pawforge
