#pragma once

// The compiled-in play field: a tile value for every cell of the street's grid
// (street.hpp), and what each value is made of. The map is the same in every
// round.

#include "objects/street.hpp"

#include <array>
#include <cstdint>

namespace grovewheel {

// Values above this have no kind: they are drawn but never collide.
inline constexpr std::uint16_t LAST_TILE_KIND = 51;

// The solid box of a tile inside its cell and what the rules make of it.
struct TileKind {
  double offset_x;
  double offset_y;
  double offset_z;
  double size_x;
  double size_y;
  double size_z;
  // 0 plain block, 1 rail, 2 read by no rule (behaves as 0).
  std::uint32_t kind_id;
  bool solid;
};

using TileLayers =
    std::array<std::array<std::array<std::uint16_t, TILEMAP_COLUMNS>, TILEMAP_ROWS>, TILEMAP_LAYERS>;

// Indexed [layer cz][row cy][column cx]; 0 is an empty cell. Layer 3 is the
// ground. Value v ≥ 1 is drawn from sheet cell ((v − 1) mod 16, (v − 1) div 16).
extern const TileLayers TILE_LAYERS;

// Indexed by tile value 0 to LAST_TILE_KIND.
extern const std::array<TileKind, LAST_TILE_KIND + 1> TILE_KINDS;

}  // namespace grovewheel
