/*
 * Builds a dash-framed heading line and logs it between blank lines.
 */
#include "startup/heading.hpp"

#include "base/log.hpp"
#include "base/utf8.hpp"

#include <cstddef>

namespace pawforge {
namespace {

constexpr std::size_t HEADING_WIDTH = 40;
constexpr std::string_view TARGET = "pawforge::gameloop";

}  // namespace

std::string heading_line(std::string_view text) {
  const std::size_t width = utf8_character_count(text);
  // Text of 40 or more characters gets no dashes. Width 11 gives fill 29, left 14 and right 15: 42
  // characters with the outer spaces.
  const std::size_t fill = width < HEADING_WIDTH ? HEADING_WIDTH - width : 0;
  const std::size_t left = fill / 2;
  std::string line = " ";
  line.append(left, '-');
  line.append(text);
  line.append(fill - left, '-');
  line.push_back(' ');
  return line;
}

void log_heading(std::string_view text) {
  PF_LOG_INFO(TARGET, "");
  PF_LOG_INFO(TARGET, "{}", heading_line(text));
  PF_LOG_INFO(TARGET, "");
}

}  // namespace pawforge
