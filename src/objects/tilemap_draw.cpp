/*
 * Turns one map row into sprite draws from the tile sheet. Each non-empty cell becomes one
 * textured quad, placed by its column and by its row plus layer.
 */
#include "objects/tilemap_draw.hpp"

#include "objects/street.hpp"
#include "objects/tilemap_data.hpp"

namespace grovewheel::tilemap {

namespace {

// The tile sheet is a grid of 16 columns × 8 rows of tile pictures.
constexpr std::uint32_t SHEET_COLUMNS = 16;
constexpr float CELL_WIDTH = 1.0f / 16.0f;
constexpr float CELL_HEIGHT = 1.0f / 8.0f;

constexpr float TILE_PIXELS = static_cast<float>(TILE_SIZE);
// A picture shows a block's top and its front, one cell high each.
constexpr float TILE_PICTURE_HEIGHT = 2.0f * TILE_PIXELS;

}  // namespace

void draw_row(const Tilemap& tilemap, std::uint32_t row, pawforge::GameRenderer& renderer,
              const pawforge::DrawTransform& transform) {
  if (row >= TILEMAP_ROWS) {
    return;
  }
  // Scales each draw to the 32 × 64 picture size.
  const auto scale = pawforge::DrawTransform::scale(TILE_PIXELS, TILE_PICTURE_HEIGHT);
  // Counts layer 3 down to 0; the test layer-- > 0 stops at 0 without unsigned wrap.
  for (std::size_t layer = TILEMAP_LAYERS; layer-- > 0;) {
    // Example: row 2, layer 3 gives y = 32 × 5 = 160.
    const float y = TILE_PIXELS * static_cast<float>(row) + TILE_PIXELS * static_cast<float>(layer);
    const auto& values = TILE_LAYERS[layer][row];
    for (std::size_t column = 0; column < TILEMAP_COLUMNS; ++column) {
      const std::uint32_t value = values[column];
      if (value == 0) {
        continue;
      }
      renderer.draw_sprite({
          .sheet = tilemap.sheet,
          .transform =
              transform * pawforge::DrawTransform::translate(TILE_PIXELS * static_cast<float>(column), y) * scale,
          .texture_x = static_cast<float>((value - 1) % SHEET_COLUMNS) * CELL_WIDTH,
          .texture_y = static_cast<float>((value - 1) / SHEET_COLUMNS) * CELL_HEIGHT,
          .texture_width = CELL_WIDTH,
          .texture_height = CELL_HEIGHT,
      });
    }
  }
}

}  // namespace grovewheel::tilemap
