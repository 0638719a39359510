/*
 * Checks how the sprite drawers place and order their draws, reading each one back from a
 * recording renderer. The fixture fills a scene with Body and Drawable stores, a Camera and a
 * Tilemap on the TILES sheet. The placement cases drive TitleSpriteDrawer with one sprite to pin
 * where camera and body interpolation and rounding put its origin, and one test traces a mirrored,
 * turned quad's corners. The interleave cases compare WorldDrawer's sequence of tile rows and
 * sprites with one built by drawing the same rows directly.
 */
#include "game/systems/scene_fixture.hpp"
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/singletons.hpp"
#include "objects/tilemap_draw.hpp"
#include "support/recording_renderer.hpp"
#include "systems/title_sprite_drawer.hpp"
#include "systems/world_drawer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

using pawforge::DrawTransform;

// Set as the tilemap's sheet, so tile draws can be told from sprites by sheet alone.
constexpr pawforge::DataId TILES = 7;

class SpriteDrawing : public grovewheel_test::SceneFixture {
 protected:
  SpriteDrawing() {
    scene().register_type<Body>();
    scene().register_type<Drawable>();
    scene().store_mut<Camera>().singleton_mut().emplace();
    scene().store_mut<Tilemap>().singleton_mut().emplace().sheet = TILES;
  }

  Camera& camera() { return *scene().store_mut<Camera>().singleton_mut(); }

  // Where the origin point of each sprite drawn landed: the corner plus the
  // offset is (0, 0) there.
  std::vector<std::array<float, 2>> origins() const {
    std::vector<std::array<float, 2>> points;
    for (const pawforge::DrawSpriteInfo& info : record->sprites()) {
      points.push_back(info.transform.apply(0.0f, 0.0f));
    }
    return points;
  }

  std::pair<pawforge::Renderer, std::shared_ptr<pawforge_test::RenderRecord>> recording =
      pawforge_test::make_recording_renderer();
  pawforge::Renderer& renderer = recording.first;
  std::shared_ptr<pawforge_test::RenderRecord> record = recording.second;
};

// One 1 × 1 sprite; the camera at (x, y) now and (prev_x, prev_y) a tick ago.
struct PlaceCase {
  const char* name;
  double camera_x, camera_y, prev_x, prev_y;
  double x, y, z, vx, vy, vz;
  float interpolation;
  float screen_x, screen_y;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const PlaceCase PLACE_CASES[] = {
    {"current_view", 40, 30, 20, 10, 100, 50, 20, 0, 0, 0, 0.0f, 60, 40},
    {"previous_view", 40, 30, 20, 10, 100, 50, 20, 0, 0, 0, -1.0f, 80, 60},
    {"view_halfway", 40, 30, 20, 10, 100, 50, 20, 0, 0, 0, -0.5f, 70, 50},
    {"view_rounds_half_away_from_zero", 10.5, -10.5, 10.5, -10.5, 0, 0, 0, 0, 0, 0, 0.0f, -11, 11},
    // round(9.9)
    {"sprite_between_ticks", 0, 0, 0, 0, 10.4, 0, 0, 1, 0, 0, -0.5f, 10, 0},
    {"sprite_rounds_half_away_from_zero", 0, 0, 0, 0, -2.5, 2.5, 0, 0, 0, 0, 0.0f, -3, 3},
    // (−1 × −0.5 + 50.25) + (2 × −0.5 + 100.25) = 150, where y + z alone would round to 151.
    {"sprite_height_and_depth_move_together", 0, 0, 0, 0, 0, 100.25, 50.25, 0, 2, -1, -0.5f, 0, 150},
    // Rising 8 a tick (+z is down), half a tick back: at 100 - 16, where the
    // current height would put it at 100 - 20.
    {"rising_sprite_between_ticks", 0, 0, 0, 0, 0, 100, -20, 0, 0, -8, -0.5f, 0, 84},
    // The step is taken before narrowing: 2^24 + 1 and 2^24 are one float.
    {"camera_step_in_double_precision", 16777217.0, 0, 16777216.0, 0, 0, 0, 0, 0, 0, 0, -1.0f, -16777215.0f, 0},
};

class SpritePlacement : public SpriteDrawing, public ::testing::WithParamInterface<PlaceCase> {};

// One sprite and the identity base transform, so the single recorded origin is the screen position
// itself.
TEST_P(SpritePlacement, LandsOnAWholePixelBetweenTheTicks) {
  const PlaceCase& c = GetParam();
  camera().x = c.camera_x;
  camera().y = c.camera_y;
  camera().prev_x = c.prev_x;
  camera().prev_y = c.prev_y;
  Body body;
  body.x = c.x;
  body.y = c.y;
  body.z = c.z;
  body.vx = c.vx;
  body.vy = c.vy;
  body.vz = c.vz;
  Drawable drawable;
  drawable.w = 1;
  drawable.h = 1;
  spawn(body, drawable);

  // The title drawer draws no tile rows, so the record holds only this sprite.
  TitleSpriteDrawer().draw(scene(), renderer, DrawTransform::identity(), c.interpolation);

  EXPECT_EQ(origins(), (std::vector<std::array<float, 2>>{{c.screen_x, c.screen_y}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpritePlacement, ::testing::ValuesIn(PLACE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// The quad is sized, turned about its origin point, put on its position in
// the view, and the base transform applies last.
TEST_F(SpriteDrawing, MirroredTurnedSpriteTurnsAboutItsOrigin) {
  camera().x = 40;
  camera().prev_x = 40;
  Body body;
  body.x = 100;
  body.y = 50;
  body.z = 20;
  Drawable drawable;
  // A negative width mirrors the quad; the expected offset is minus the origin point, (−0.25,
  // −0.5).
  drawable.w = -32;
  drawable.h = 16;
  drawable.angle = std::numbers::pi_v<float> / 2;
  drawable.sheet = 9;
  drawable.u = 0.125f;
  drawable.v = 0.25f;
  drawable.du = 0.5f;
  drawable.dv = 0.0625f;
  drawable.origin_x = 0.25f;
  drawable.origin_y = 0.5f;
  spawn(body, drawable);

  TitleSpriteDrawer().draw(scene(), renderer, DrawTransform::translate(5, 7), 0.0f);

  const std::vector<pawforge::DrawSpriteInfo> sprites = record->sprites();
  ASSERT_EQ(sprites.size(), 1u);
  const pawforge::DrawSpriteInfo& info = sprites[0];
  EXPECT_EQ(info.sheet, 9u);
  EXPECT_EQ(info.shader, 0u);
  EXPECT_EQ(info.offset_x, -0.25f);
  EXPECT_EQ(info.offset_y, -0.5f);
  // The texture rectangle is the Drawable's u, v, du and dv as given.
  EXPECT_EQ(info.texture_x, 0.125f);
  EXPECT_EQ(info.texture_y, 0.25f);
  EXPECT_EQ(info.texture_width, 0.5f);
  EXPECT_EQ(info.texture_height, 0.0625f);
  EXPECT_EQ(info.alpha, 1.0f);
  EXPECT_EQ((std::array{info.red, info.green, info.blue}), (std::array{1.0f, 1.0f, 1.0f}));
  // Origin on (100 - 40, 50 + 20) + (5, 7). Corner (0, 0) of the quad is
  // (8, -8) from it before the quarter turn, (8, 8) after; corner (1, 1)
  // is (-24, 8), then (-8, -24).
  const struct {
    float qx, qy, x, y;
  } corners[] = {{0.25f, 0.5f, 65, 77}, {0, 0, 73, 85}, {1, 1, 57, 53}};
  for (const auto& corner : corners) {
    // Quad points are shifted by the offset before the transform, so (0.25, 0.5) lands on the
    // origin itself.
    const auto [x, y] = info.transform.apply(corner.qx + info.offset_x, corner.qy + info.offset_y);
    // Near rather than equal, since a quarter turn in float leaves tiny residues.
    EXPECT_NEAR(x, corner.x, 1e-4) << corner.qx << ", " << corner.qy;
    EXPECT_NEAR(y, corner.y, 1e-4) << corner.qx << ", " << corner.qy;
  }
}

TEST_F(SpriteDrawing, TitleSpritesAreDrawnInStoreOrderWithoutTiles) {
  const auto sprite = [&](pawforge::DataId sheet, double y, bool visible, bool with_body) {
    Drawable drawable;
    drawable.sheet = sheet;
    drawable.visible = visible;
    Body body;
    body.y = y;
    return with_body ? spawn(body, drawable) : spawn(drawable);
  };
  sprite(21, 300, true, true);
  sprite(22, 100, false, true);
  sprite(23, 50, true, false);
  sprite(24, 200, true, true);

  TitleSpriteDrawer().draw(scene(), renderer, DrawTransform::identity(), 0.0f);

  std::vector<pawforge::DataId> sheets;
  for (const pawforge::DrawSpriteInfo& info : record->sprites()) {
    sheets.push_back(info.sheet);
  }
  // Sheet 24 follows 21 although its y is lower, so there is no sort by y; 22 is invisible and 23
  // has no Body, and neither is drawn.
  EXPECT_EQ(sheets, (std::vector<pawforge::DataId>{21, 24}));
}

// The world drawer's output as a list of tile rows and sprites.
struct Step {
  enum Kind { Row, Sprite } kind;
  std::uint32_t index;  // row number, or which of the case's drawables
};
constexpr Step row(std::uint32_t r) { return {Step::Row, r}; }
constexpr Step sprite(std::uint32_t s) { return {Step::Sprite, s}; }

// Steps for rows first to last inclusive, then the steps in `then`; with first above last it gives
// only `then`.
std::vector<Step> rows(std::uint32_t first, std::uint32_t last, std::vector<Step> then = {}) {
  std::vector<Step> steps;
  for (std::uint32_t r = first; r <= last; ++r) {
    steps.push_back(row(r));
  }
  steps.insert(steps.end(), then.begin(), then.end());
  return steps;
}

// Concatenation, taking `a` by value so the result is built in it.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Entry {
  float depth;
  bool with_body;
  bool visible;
};

struct InterleaveCase {
  const char* name;
  std::vector<Entry> drawables;  // in store order
  std::vector<Step> steps;
};
void PrintTo(const InterleaveCase& c, std::ostream* os) { *os << c.name; }

// For the cases where a depth exceeds every row's threshold or compares false against all of them.
constexpr float INFINITE_VALUE = std::numeric_limits<float>::infinity();
constexpr float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();

// Row i is drawn before the first drawable whose depth exceeds 32 i - 10.
const InterleaveCase INTERLEAVE_CASES[] = {
    {"two_sprites", {{100, true, true}, {200, true, true}}, rows(0, 3, {sprite(0)}) + rows(4, 6, {sprite(1)}) + rows(7, 9)},
    {"no_drawables", {}, rows(0, 9)},
    {"drawable_without_body_triggers_no_rows", {{200, false, true}, {100, true, true}},
     rows(0, 3, {sprite(1)}) + rows(4, 9)},
    {"invisible_drawable_still_draws_the_rows_behind_it", {{200, true, false}, {100, true, true}},
     rows(0, 6, {sprite(1)}) + rows(7, 9)},
    {"depth_22_is_just_past_row_0", {{22, true, true}}, rows(0, 0, {sprite(0)}) + rows(1, 9)},
    {"depth_22_5_is_past_row_1", {{22.5f, true, true}}, rows(0, 1, {sprite(0)}) + rows(2, 9)},
    {"negative_depth_before_every_row", {{-50, true, true}}, std::vector<Step>{sprite(0)} + rows(0, 9)},
    {"far_depth_after_every_row", {{1e30f, true, true}, {5, true, true}}, rows(0, 9, {sprite(0), sprite(1)})},
    {"infinite_depth_after_every_row", {{INFINITE_VALUE, true, true}}, rows(0, 9, {sprite(0)})},
    {"nan_depth_draws_no_rows", {{NAN_VALUE, true, true}, {40, true, true}},
     std::vector<Step>{sprite(0)} + rows(0, 1, {sprite(1)}) + rows(2, 9)},
};

class WorldInterleave : public SpriteDrawing, public ::testing::WithParamInterface<InterleaveCase> {};

// In two_sprites, depth 100 exceeds the thresholds of rows 0 to 3 (−10 to 86) but not row 4's 118,
// and depth 200 passes rows 4 to 6 (up to 182) but not row 7's 214. Rows already drawn are never
// repeated, and rows left after the last drawable come at the end. An invisible or bodiless
// drawable is not drawn, but only the invisible one still brings its rows forward; a NaN depth
// exceeds no threshold.
TEST_P(WorldInterleave, DrawsEachRowOnceBetweenTheSprites) {
  const InterleaveCase& c = GetParam();
  for (std::size_t i = 0; i < c.drawables.size(); ++i) {
    Drawable drawable;
    drawable.depth = c.drawables[i].depth;
    drawable.visible = c.drawables[i].visible;
    // Sheet 100 + i marks the case's i-th drawable, matching the markers built for sprite steps
    // below.
    drawable.sheet = static_cast<pawforge::DataId>(100 + i);
    if (c.drawables[i].with_body) {
      spawn(Body{}, drawable);
    } else {
      spawn(drawable);
    }
  }
  // With interpolation −0.5 below, the view falls halfway between this camera and the previous (0,
  // 0).
  camera().x = 64;
  camera().y = 32;
  camera().prev_x = 0;
  camera().prev_y = 0;

  WorldDrawer().draw(scene(), renderer, DrawTransform::identity(), -0.5f);

  // Rows go through the interpolated view at (32, 16).
  auto [expected_renderer, expected] = pawforge_test::make_recording_renderer();
  const Tilemap& tilemap = *scene().store_mut<Tilemap>().singleton_mut();
  for (const Step& step : c.steps) {
    if (step.kind == Step::Row) {
      tilemap::draw_row(tilemap, step.index, expected_renderer.backend(), DrawTransform::translate(-32, -16));
    } else {
      pawforge::DrawSpriteInfo marker;
      marker.sheet = 100 + step.index;
      expected_renderer.backend().draw_sprite(marker);
    }
  }
  const std::vector<pawforge::DrawSpriteInfo> drawn = record->sprites();
  const std::vector<pawforge::DrawSpriteInfo> wanted = expected->sprites();
  // Sizes are checked first, so the loop can index both lists.
  ASSERT_EQ(drawn.size(), wanted.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // Draws the expected list puts on TILES are compared whole; sprite draws are compared only by
    // sheet, since the markers carry nothing else.
    if (wanted[i].sheet == TILES) {
      ASSERT_EQ(drawn[i], wanted[i]) << "draw " << i;
    } else {
      ASSERT_EQ(drawn[i].sheet, wanted[i].sheet) << "draw " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldInterleave, ::testing::ValuesIn(INTERLEAVE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace grovewheel
