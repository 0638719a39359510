#pragma once

// UTF-8 sequences as the standard defines them: no overlong forms, no
// surrogates, nothing above U+10FFFF. File names, device names, option names
// and the game's texts all go through these, so every part of the program
// agrees on what one character is.

#include <cstddef>
#include <string_view>

namespace pawforge {

// The length of the well-formed sequence at the start of `bytes` (not empty),
// or 0 when it is ill-formed; `ill_formed` then receives the length of its
// maximal ill-formed part (at least 1), the bytes one U+FFFD stands for.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t& ill_formed);

// True when the whole of `text` is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// The bytes of the character at the start of `bytes` (not empty): its
// well-formed sequence, or its maximal ill-formed part, which counts as the
// one U+FFFD that stands for it.
std::size_t utf8_character_length(std::string_view bytes);

// The number of characters in `text`, each as utf8_character_length takes it.
std::size_t utf8_character_count(std::string_view text);

}  // namespace pawforge
