#pragma once

#include <string>
#include <string_view>

namespace pawforge {

// The bytes as UTF-8 text: every maximal ill-formed part (a stray byte, a
// cut-off sequence, an overlong or surrogate form) becomes one U+FFFD.
std::string lossy_text(std::string_view bytes);

}  // namespace pawforge
