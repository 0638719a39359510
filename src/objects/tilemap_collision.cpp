/*
 * Moves bodies through the compiled-in tile map and pushes them out of solid tiles.
 * move_and_collide moves one axis at a time and, for an axis with velocity, calls collide_axis
 * with the matching direction. collide_axis scans every cell the body's box reaches, appends each
 * overlapping solid tile to the one TileCollision and sets the body back out of them. Hits from
 * the three axes collect in that TileCollision in x, y, z order.
 */
#include "objects/tilemap_collision.hpp"

#include "objects/street.hpp"
#include "objects/tilemap_data.hpp"

#include <cmath>
#include <cstddef>

namespace grovewheel::tilemap {

namespace {

constexpr std::size_t AXIS_COUNT = 3;

// A cell index from an already floored or ceiled coordinate, clamped to
// 0..last. The bounds are tested on the double so that a NaN or a position
// far outside the map never reaches an out-of-range integer conversion.
std::size_t clamp_cell(double cell, std::size_t last) {
  if (!(cell > 0.0)) {
    return 0;
  }
  if (cell >= static_cast<double>(last)) {
    return last;
  }
  return static_cast<std::size_t>(cell);
}

struct CellRange {
  std::size_t first;
  std::size_t last;
};

// floor and ceil can take in one cell too many: min 30, max 64 covers cells 0 to 2, and for a tile
// with zero offsets the strict overlap test below then skips cell 2.
CellRange cell_range(double min, double max, std::size_t count) {
  return {clamp_cell(std::floor(min / TILE_SIZE), count - 1),
          clamp_cell(std::ceil(max / TILE_SIZE), count - 1)};
}

}  // namespace

void collide_axis(Body& body, HitDirection direction, TileCollision& collision) {
  std::array<double*, AXIS_COUNT> centre{&body.x, &body.y, &body.z};
  const std::array<double, AXIS_COUNT> size{body.size_x, body.size_y, body.size_z};
  std::array<double, AXIS_COUNT> body_min{};
  std::array<double, AXIS_COUNT> body_max{};
  for (std::size_t axis = 0; axis < AXIS_COUNT; ++axis) {
    body_min[axis] = *centre[axis] - size[axis] / 2.0;
    body_max[axis] = *centre[axis] + size[axis] / 2.0;
  }

  // Directions come in axis pairs: NegY is 2, so its axis is 2 / 2 = 1, and 2 % 2 == 0 marks it as
  // negative.
  const auto axis = static_cast<std::size_t>(direction) / 2;
  const bool negative = static_cast<std::size_t>(direction) % 2 == 0;
  double face = negative ? body_min[axis] : body_max[axis];

  const CellRange xs = cell_range(body_min[0], body_max[0], TILEMAP_COLUMNS);
  const CellRange ys = cell_range(body_min[1], body_max[1], TILEMAP_ROWS);
  const CellRange zs = cell_range(body_min[2], body_max[2], TILEMAP_LAYERS);

  bool hit = false;
  for (std::size_t cx = xs.first; cx <= xs.last; ++cx) {
    for (std::size_t cy = ys.first; cy <= ys.last; ++cy) {
      for (std::size_t cz = zs.first; cz <= zs.last; ++cz) {
        const std::uint16_t value = TILE_LAYERS[cz][cy][cx];
        // The range test comes before indexing, so values above LAST_TILE_KIND never read past
        // TILE_KINDS.
        if (value == 0 || value > LAST_TILE_KIND || !TILE_KINDS[value].solid) {
          continue;
        }
        const TileKind& kind = TILE_KINDS[value];
        const std::array<double, AXIS_COUNT> tile_min{
            kind.offset_x + TILE_SIZE * static_cast<double>(cx),
            kind.offset_y + TILE_SIZE * static_cast<double>(cy),
            kind.offset_z + TILE_SIZE * static_cast<double>(cz)};
        const std::array<double, AXIS_COUNT> tile_max{
            tile_min[0] + kind.size_x, tile_min[1] + kind.size_y, tile_min[2] + kind.size_z};

        bool overlaps = true;
        for (std::size_t a = 0; a < AXIS_COUNT; ++a) {
          // The comparisons are strict, so a box flush against a tile face does not overlap it.
          overlaps = overlaps && tile_max[a] > body_min[a] && body_max[a] > tile_min[a];
        }
        if (!overlaps) {
          continue;
        }

        collision.hits.push_back(TileHit{static_cast<std::uint32_t>(cx),
                                         static_cast<std::uint32_t>(cy),
                                         static_cast<std::uint32_t>(cz), kind.kind_id, direction});
        // Keeps the most restrictive face: moving along -x into tiles ending at 64 and 96 leaves
        // face 96.
        face = negative ? std::fmax(face, tile_max[axis]) : std::fmin(face, tile_min[axis]);
        hit = true;
      }
    }
  }

  if (hit) {
    *centre[axis] = negative ? face + size[axis] / 2.0 : face - size[axis] / 2.0;
    collision.blocked[static_cast<std::size_t>(direction)] = true;
  }
}

TileCollision move_and_collide(Body& body) {
  TileCollision collision;
  const auto step = [&](double& position, double velocity, HitDirection positive,
                        HitDirection negative) {
    position += velocity;
    if (velocity > 0.0) {
      collide_axis(body, positive, collision);
    } else if (velocity < 0.0) {
      collide_axis(body, negative, collision);
    }
  };
  step(body.x, body.vx, HitDirection::PosX, HitDirection::NegX);
  step(body.y, body.vy, HitDirection::PosY, HitDirection::NegY);
  step(body.z, body.vz, HitDirection::PosZ, HitDirection::NegZ);
  return collision;
}

}  // namespace grovewheel::tilemap
