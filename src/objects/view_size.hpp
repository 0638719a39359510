#pragma once

#include <cstdint>

namespace grovewheel {

// The base frame the game draws in, in base pixels; one world unit is one
// base pixel, so it is also how much of the street the view shows.
inline constexpr std::uint32_t VIEW_WIDTH = 384;
inline constexpr std::uint32_t VIEW_HEIGHT = 224;

}  // namespace grovewheel
