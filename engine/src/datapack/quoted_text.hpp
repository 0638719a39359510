#pragma once

#include <string>
#include <string_view>

namespace pawforge {

// The text in double quotes, escaped as in a string literal: quotes,
// backslashes and control characters; other characters stay as they are.
std::string quoted_text(std::string_view text);

}  // namespace pawforge
