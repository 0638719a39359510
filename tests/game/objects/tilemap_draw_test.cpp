/*
 * Tests tilemap::draw_row through a renderer that records what it is sent. For each row, sprites
 * must come out layer by layer starting from layer 3, left to right within a layer, one per
 * non-empty cell. Each is a 32 × 64 picture placed by row, layer and column. A second test passes
 * a scaled, shifted view and checks the sheet, texture cell, colour and final corners of chosen
 * sprites.
 */
#include "objects/tilemap_draw.hpp"

#include "support/recording_renderer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

using pawforge::DrawTransform;

class DrawRow : public ::testing::Test {
 protected:
  // The sheet id is set to a non-zero value so the test can see that each sprite takes its sheet
  // from the Tilemap.
  DrawRow() { tilemap.sheet = 7; }

  // Draws one row and returns the sprites the shared record holds afterwards.
  std::vector<pawforge::DrawSpriteInfo> draw(std::uint32_t row, const DrawTransform& view) {
    tilemap::draw_row(tilemap, row, renderer, view);
    return record->sprites();
  }

  Tilemap tilemap;
  // The record is shared with the renderer, so the test can read what the renderer was sent.
  std::shared_ptr<pawforge_test::RenderRecord> record = std::make_shared<pawforge_test::RenderRecord>();
  pawforge_test::RecordingRenderer renderer{record};
};

struct RowCase {
  const char* name;
  std::uint32_t row;
  // Non-empty cells of the row in layers 3, 2, 1 and 0.
  std::array<std::size_t, 4> per_layer;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// Row 3 counts: the ledge row of layer 2 holds 18 non-zero cells and the wall row of layer 0 holds
// 2. Rows 10 and up lie past the map, up to the largest row index, and draw nothing.
const RowCase ROW_CASES[] = {
    {"back_row_ground_only", 0, {48, 0, 0, 0}},
    {"ledges", 3, {48, 18, 6, 2}},
    {"rail", 6, {48, 10, 2, 2}},
    {"front_row", 9, {48, 4, 2, 2}},
    {"past_the_map", 10, {0, 0, 0, 0}},
    {"far_past_the_map", std::numeric_limits<std::uint32_t>::max(), {0, 0, 0, 0}},
};

class DrawRowLayers : public DrawRow, public ::testing::WithParamInterface<RowCase> {};

// Ground first, top layer last; each tile a 32 × 64 picture whose top-left
// corner sits at (32 × column, 32 × (row + layer)).
TEST_P(DrawRowLayers, DrawsEachLayerFromTheGroundUp) {
  const RowCase& c = GetParam();
  const std::vector<pawforge::DrawSpriteInfo> sprites = draw(c.row, DrawTransform::identity());

  std::size_t next = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // i = 0 is layer 3, which is drawn first.
    const float layer = static_cast<float>(3 - i);
    float last_x = -1.0f;
    for (std::size_t k = 0; k < c.per_layer[i]; ++k, ++next) {
      ASSERT_LT(next, sprites.size());
      const auto top_left = sprites[next].transform.apply(0.0f, 0.0f);
      const auto bottom_right = sprites[next].transform.apply(1.0f, 1.0f);
      // For example, row 3 in layer 3 starts at y = 32 × 6 = 192.
      EXPECT_EQ(top_left[1], 32.0f * (static_cast<float>(c.row) + layer)) << "sprite " << next;
      EXPECT_GT(top_left[0], last_x) << "sprite " << next;
      EXPECT_EQ(bottom_right[0] - top_left[0], 32.0f);
      EXPECT_EQ(bottom_right[1] - top_left[1], 64.0f);
      last_x = top_left[0];
    }
  }
  // No sprites may follow the counted ones.
  EXPECT_EQ(sprites.size(), next);
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawRowLayers, ::testing::ValuesIn(ROW_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrawRow, SendsTheTilesPictureThroughTheView) {
  // The view scales by 2 and then shifts by (−100, −40). Row 9 in layer 3 has y 384, which becomes
  // 2 × 384 − 40 = 728, and a 32-wide tile becomes 64 wide.
  const DrawTransform view = DrawTransform::translate(-100.0f, -40.0f) * DrawTransform::scale(2.0f, 2.0f);
  const std::vector<pawforge::DrawSpriteInfo> sprites = draw(9, view);
  // Row 9 draws 48 + 4 + 2 + 2 = 56 sprites.
  ASSERT_EQ(sprites.size(), 56u);

  // Column 0 of the ground holds 6, column 43 the kindless 52.
  const pawforge::DrawSpriteInfo& first = sprites[0];
  const pawforge::DrawSpriteInfo& kindless = sprites[43];
  EXPECT_EQ(first.sheet, 7u);
  EXPECT_EQ(first.shader, 0u);
  EXPECT_EQ(first.offset_x, 0.0f);
  EXPECT_EQ(first.offset_y, 0.0f);
  // The sheet is 16 cells wide (0.0625) and 8 high (0.125). Value v uses cell v − 1: value 6 gives
  // column 5 of row 0.
  EXPECT_EQ(first.texture_x, 5 * 0.0625f);
  EXPECT_EQ(first.texture_y, 0.0f);
  EXPECT_EQ(first.texture_width, 0.0625f);
  EXPECT_EQ(first.texture_height, 0.125f);
  EXPECT_EQ(first.red, 1.0f);
  EXPECT_EQ(first.green, 1.0f);
  EXPECT_EQ(first.blue, 1.0f);
  EXPECT_EQ(first.alpha, 1.0f);
  EXPECT_EQ(first.transform.apply(0.0f, 0.0f), (std::array<float, 2>{-100.0f, 2.0f * 384.0f - 40.0f}));
  EXPECT_EQ(first.transform.apply(1.0f, 1.0f), (std::array<float, 2>{-100.0f + 64.0f, 2.0f * 448.0f - 40.0f}));

  // The kindless 52 is still drawn: 51 gives column 51 mod 16 = 3 and row 51 div 16 = 3.
  EXPECT_EQ(kindless.texture_x, 3 * 0.0625f);
  EXPECT_EQ(kindless.texture_y, 3 * 0.125f);
  // Column 43: 2 × 32 × 43 − 100 = 2652.
  EXPECT_EQ(kindless.transform.apply(0.0f, 0.0f)[0], 2.0f * 32.0f * 43.0f - 100.0f);
}

}  // namespace
}  // namespace grovewheel
