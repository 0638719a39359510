#pragma once

#include <array>
#include <string_view>

namespace grovewheel {

// The title's pages, typed out one after the other. Besides spaces and line
// breaks they hold only characters of the letter font.
inline constexpr std::array<std::string_view, 9> TITLE_PAGES = {
    "grovewheel\n\nby tobrin\nfor quessel",
    "arrow keys to\nturn\nhold/release\nspace to ollie",
    "hold ctrl to\nplant seeds",
    "grab bags for\nmore seeds",
    "water seeds to\ngrow trees",
    "ctrl to drop\nwatering can",
    "ride by trees\nto harvest\npomegranates",
    "do not hit\nthe trees!",
    "\nenter to begin",
};

}  // namespace grovewheel
