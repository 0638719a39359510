/*
 * Copies well-formed UTF-8 sequences through unchanged and writes one U+FFFD for each ill-formed
 * part, using utf8_sequence_length to measure both.
 */
#include "datapack/lossy_text.hpp"

#include "base/utf8.hpp"

namespace pawforge {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

}  // namespace

std::string lossy_text(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    std::size_t ill_formed = 0;
    const std::size_t length = utf8_sequence_length(bytes, ill_formed);
    // A length of 0 marks ill-formed bytes, and ill_formed then gives how many of them to drop.
    if (length > 0) {
      text.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
    } else {
      text.append(REPLACEMENT);
      bytes.remove_prefix(ill_formed);
    }
  }
  return text;
}

}  // namespace pawforge
