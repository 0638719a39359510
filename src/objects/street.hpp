#pragma once

// The street's measures in world units: the tile map's grid, which makes the
// street as long as it is, and what stands at fixed places from its ends.

#include "objects/view_size.hpp"

#include <cstddef>

namespace grovewheel {

// The compiled-in tile map: layers down (z), rows across the street (y),
// columns along it (x).
inline constexpr std::size_t TILEMAP_LAYERS = 4;
inline constexpr std::size_t TILEMAP_ROWS = 10;
inline constexpr std::size_t TILEMAP_COLUMNS = 48;

// Edge of one cell in world units, on every axis.
inline constexpr double TILE_SIZE = 32.0;

// The street's bounds along it: x runs from its start to its length.
inline constexpr double STREET_MIN_X = 0.0;
inline constexpr double STREET_LENGTH = static_cast<double>(TILEMAP_COLUMNS) * TILE_SIZE;

// The street's bounds across it, the outermost lanes: a skater's y stays
// within these.
inline constexpr double STREET_MIN_Y = 120.0;
inline constexpr double STREET_MAX_Y = 296.0;

// How far a quarter pipe reaches in from its end of the street: to the bottom
// of its curve, right under the centre of the curve's circle.
inline constexpr double PIPE_WIDTH = 128.0;
inline constexpr double LEFT_PIPE_X = PIPE_WIDTH;
inline constexpr double RIGHT_PIPE_X = STREET_LENGTH - PIPE_WIDTH;

// The view's left edge goes no further than where its right edge meets the
// street's right end.
inline constexpr double CAMERA_MAX_X = STREET_LENGTH - VIEW_WIDTH;
// The camera's vertical bounds during a round: how far up and down the
// view's top edge goes, in drawing coordinates (y + z).
inline constexpr double CAMERA_MIN_Y = 96.0;
inline constexpr double CAMERA_MAX_Y = 224.0;

}  // namespace grovewheel
