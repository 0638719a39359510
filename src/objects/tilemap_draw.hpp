#pragma once

#include "objects/singletons.hpp"
#include "renderer/draw_transform.hpp"
#include "renderer/game_renderer.hpp"

#include <cstdint>

namespace grovewheel::tilemap {

// Draws the non-empty cells of one map row in all four layers, ground first,
// so that higher blocks cover lower ones. Each tile is a 32 × 64 picture (its
// top and front) at screen y 32 × (row + layer). Rows past the last draw
// nothing.
void draw_row(const Tilemap& tilemap, std::uint32_t row, pawforge::GameRenderer& renderer,
              const pawforge::DrawTransform& transform);

}  // namespace grovewheel::tilemap
