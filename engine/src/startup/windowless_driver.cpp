#include "startup/windowless_driver.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace pawforge {
namespace {

constexpr std::array<std::string_view, 2> WINDOWLESS_DRIVERS = {"offscreen", "dummy"};

bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool hint_names(std::string_view hint, std::string_view driver) {
  while (!hint.empty()) {
    const std::size_t comma = hint.find(',');
    if (same_name(hint.substr(0, comma), driver)) {
      return true;
    }
    hint = comma == std::string_view::npos ? std::string_view() : hint.substr(comma + 1);
  }
  return false;
}

}  // namespace

bool is_unasked_windowless_driver(std::string_view driver, std::string_view hint) {
  const bool windowless =
      std::ranges::any_of(WINDOWLESS_DRIVERS, [driver](std::string_view name) { return same_name(name, driver); });
  return windowless && !hint_names(hint, driver);
}

}  // namespace pawforge
