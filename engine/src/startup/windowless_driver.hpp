#pragma once

// With no display to open, SDL falls back to its "offscreen" video driver,
// which has no window, and the game would run unseen. A start-up takes that
// driver only when the SDL_VIDEODRIVER hint asked for one. (SDL takes its
// other driver without a window, "dummy", only when the hint names it.)

#include <string_view>

namespace pawforge {

// The video start-up error of a fallback nobody asked for.
inline constexpr std::string_view NO_DISPLAY_MESSAGE =
    "no display was found (SDL fell back to a video driver without a window); "
    "set SDL_VIDEODRIVER=offscreen to run without a window";

// Whether `driver`, the one SDL chose, is the offscreen fallback while
// `hint`, the SDL_VIDEODRIVER hint ("" when not set), is empty: SDL tries
// only the drivers a non-empty hint names, so under one it was asked for.
bool is_unasked_windowless_driver(std::string_view driver, std::string_view hint);

}  // namespace pawforge
