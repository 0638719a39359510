#pragma once

#include <string>
#include <string_view>

namespace pawforge_test {

// A regular expression that matches `text` as it stands, read alike as a
// POSIX extended one (GoogleTest's death tests) and as std::regex's default.
inline std::string literal_pattern(std::string_view text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
      pattern += '\\';
    }
    pattern += c;
  }
  return pattern;
}

}  // namespace pawforge_test
