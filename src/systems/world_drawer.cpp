#include "systems/world_drawer.hpp"

#include "objects/street.hpp"
#include "objects/tilemap_draw.hpp"
#include "renderer/renderer.hpp"
#include "systems/sprite_pass.hpp"

#include <cstdint>

namespace grovewheel {

namespace {

constexpr auto ROW_COUNT = static_cast<std::uint32_t>(TILEMAP_ROWS);

// Row i goes before the first sprite deeper than 32 i - 10: (depth + 10) / 32.
constexpr float DEPTH_MARGIN = 10.0f;
constexpr float ROWS_PER_UNIT = 0.03125f;

}  // namespace

void WorldDrawer::draw(pawforge::SceneComponents& components, pawforge::Renderer& renderer,
                       const pawforge::DrawTransform& transform, float interpolation) {
  const Tilemap& tilemap = required_singleton<Tilemap>(components, "Tilemap");
  pawforge::GameRenderer& backend = renderer.backend();
  std::uint32_t row = 0;
  // Rows past the map draw nothing, so the count stops there: a far or
  // infinite depth must not spin through rows that show nothing.
  const pawforge::DrawTransform view = sprite_pass(components, backend, transform, interpolation,
              [&](const Drawable& drawable, const pawforge::DrawTransform& sprite_view) {
                while (row < ROW_COUNT && static_cast<float>(row) < (drawable.depth + DEPTH_MARGIN) * ROWS_PER_UNIT) {
                  tilemap::draw_row(tilemap, row, backend, sprite_view);
                  row += 1;
                }
              });
  for (; row < ROW_COUNT; ++row) {
    tilemap::draw_row(tilemap, row, backend, view);
  }
}

}  // namespace grovewheel
