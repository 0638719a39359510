#pragma once

// The compiled-in play field: four layers of 10 rows × 48 columns of tile
// values, and what each value is made of. The map is the same in every round.

#include <array>
#include <cstddef>
#include <cstdint>

namespace grovewheel {

inline constexpr std::size_t TILEMAP_LAYERS = 4;
inline constexpr std::size_t TILEMAP_ROWS = 10;
inline constexpr std::size_t TILEMAP_COLUMNS = 48;

// Edge of one cell in world units, on every axis.
inline constexpr double TILE_SIZE = 32.0;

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
