#pragma once

// Moving a body through the compiled-in tile map.

#include "objects/body.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace grovewheel {

// The direction of travel in which a collision happened.
enum class HitDirection : std::uint8_t {
  NegX = 0,
  PosX = 1,
  NegY = 2,
  PosY = 3,
  NegZ = 4,  // moving up
  PosZ = 5,  // moving down, onto something
};

inline constexpr std::size_t HIT_DIRECTION_COUNT = 6;

// One collision with one tile.
struct TileHit {
  std::uint32_t cell_x;
  std::uint32_t cell_y;
  std::uint32_t cell_z;
  std::uint32_t kind_id;
  HitDirection direction;

  bool operator==(const TileHit&) const = default;
};

struct TileCollision {
  // In the order found; empty (and unallocated) when nothing was hit.
  std::vector<TileHit> hits;
  // Indexed by HitDirection: the body was stopped while moving that way.
  std::array<bool, HIT_DIRECTION_COUNT> blocked{};

  bool is_blocked(HitDirection direction) const {
    return blocked[static_cast<std::size_t>(direction)];
  }
};

namespace tilemap {

// Moves the body by its velocity axis by axis (x, y, z), each axis seeing the
// position already corrected on the ones before, and stops it at solid tiles.
// An axis with zero velocity is not tested. Velocities are left unchanged.
TileCollision move_and_collide(Body& body);

// Resolves the body's box against the map for one direction of travel: every
// strictly overlapping solid tile is reported, and the body is pushed back to
// the face of the hit tile that lies farthest back along its travel.
void collide_axis(Body& body, HitDirection direction, TileCollision& collision);

}  // namespace tilemap
}  // namespace grovewheel
