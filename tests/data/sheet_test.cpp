// The sprite sheets of package "common": sizes and formats, and a picture in
// every rectangle that the game's animation tables, fonts, tile map and
// title screen draw from.

#include "asset_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using asset_check::Picture;

// Both sheets are decoded once, on the first call, and kept for the whole run. Any name other than
// objects gives the tiles sheet. A file that fails to load reports one failure and yields an empty
// Picture of width 0, which is why each test asserts the width before reading pixels.
const Picture& sheet(const std::string& name) {
  static const auto load = [](const std::string& file) {
    std::string error;
    auto picture = asset_check::read_png(std::string(GROVEWHEEL_DATA_DIR) + "/sheets/" + file, error);
    if (!picture) {
      ADD_FAILURE() << file << ": " << error;
      return Picture{};
    }
    return *picture;
  };
  static const Picture objects = load("objects.png");
  static const Picture tiles = load("tiles.png");
  return name == "objects" ? objects : tiles;
}

// A pixel rectangle on one sheet. Its name also labels the test case, so it must hold only
// letters, digits and underscores.
struct Rect {
  std::string name;
  std::string sheet;
  int x, y, w, h;
};
void PrintTo(const Rect& r, std::ostream* os) { *os << r.name; }

// A rectangle given as the fractions of a 512 x 512 sheet that the game uses.
Rect fractions(std::string name, std::string on, double u, double v, double du, double dv) {
  // Fractions are scaled to pixels and truncated: 0.125 gives 64 and 0.0625 gives 32.
  return {std::move(name), std::move(on), static_cast<int>(u * 512), static_cast<int>(v * 512),
          static_cast<int>(du * 512), static_cast<int>(dv * 512)};
}

// One skater animation cell: u and v place it on the objects sheet, and action_x and action_y
// place the action point as fractions of the 64 x 128 frame.
struct SkaterFrame {
  const char* name;
  double u, v, action_x, action_y;
  bool rolling;  // standing on the board with the wheels on the ground
};
void PrintTo(const SkaterFrame& f, std::ostream* os) { *os << f.name; }

// Eight frames to a row of 64-pixel cells, in two rows of 128 pixels.
const SkaterFrame SKATER_FRAMES[] = {
    {"idle", 0, 0, -0.21875, 0.0078125, true},
    {"push_1", 0.125, 0, 0.109375, 0.0234375, true},
    {"push_2", 0.25, 0, -0.15625, -0.015625, true},
    {"push_3", 0.375, 0, -0.203125, 0, true},
    {"crouch_1", 0.5, 0, -0.265625, 0.015625, true},
    {"crouch_2", 0.625, 0, -0.265625, 0.03125, true},
    {"crouch_3", 0.75, 0, -0.265625, 0.03125, true},
    {"ollie_1", 0.875, 0, -0.390625, -0.125, false},
    {"ollie_2", 0, 0.25, -0.390625, -0.171875, false},
    {"ollie_fall_1", 0.125, 0.25, -0.390625, -0.2265625, false},
    {"ollie_fall_2", 0.25, 0.25, -0.390625, -0.2265625, false},
    {"boardslide_1", 0.375, 0.25, -0.328125, -0.140625, true},
    {"boardslide_2", 0.5, 0.25, -0.34375, -0.140625, true},
    {"bail", 0.625, 0.25, -0.265625, 0.0078125, false},
    {"bail_land_1", 0.75, 0.25, -0.265625, 0.0078125, false},
    {"bail_land_2", 0.875, 0.25, -0.265625, 0.0078125, false},
};

// Single pictures that are drawn as sprites, so they need empty borders.
std::vector<Rect> sprite_rects() {
  std::vector<Rect> out;
  for (const SkaterFrame& f : SKATER_FRAMES) {
    out.push_back(fractions(std::string("skater_") + f.name, "objects", f.u, f.v, 0.125, 0.25));
  }
  const std::vector<Rect> others = {
      fractions("board", "objects", 0.75, 0.5, 0.125, 0.0625),
      fractions("board_flipped", "objects", 0.75, 0.5625, 0.125, 0.0625),
      fractions("seed", "objects", 0.3125, 0.5, 0.0625, 0.0625),
      fractions("water_drop", "objects", 0.375, 0.5, 0.0625, 0.0625),
      fractions("seed_bag", "objects", 0.25, 0.5, 0.0625, 0.0625),
      fractions("can_standing", "objects", 0.25, 0.5625, 0.0625, 0.0625),
      fractions("can_held", "objects", 0.3125, 0.5625, 0.0625, 0.0625),
      fractions("tree_no_fruit", "objects", 0, 0.5, 0.125, 0.125),
      fractions("spot_bare", "objects", 0.5625, 0.5, 0.0625, 0.0625),
      fractions("spot_seeded", "objects", 0.4375, 0.5, 0.0625, 0.0625),
      fractions("spot_sprout", "objects", 0.5, 0.5, 0.0625, 0.0625),
      fractions("tree_with_fruit", "objects", 0.125, 0.5, 0.125, 0.125),
      fractions("knocked_fruit", "objects", 0.625, 0.5, 0.125, 0.125),
  };
  out.insert(out.end(), others.begin(), others.end());
  for (int i = 0; i < 4; ++i) {
    // Four 32 x 32 cells side by side, starting at x 128 and y 320.
    out.push_back(fractions("title_sprite_" + std::to_string(i + 1), "objects", 0.25 + 0.0625 * i, 0.625, 0.0625, 0.0625));
  }
  return out;
}

// Every rectangle that must hold a picture: the sprites plus the boxes, font glyphs, digits, the
// 52 tiles and the title backdrop. Only the sprites are also border-checked.
std::vector<Rect> all_rects() {
  std::vector<Rect> out = sprite_rects();
  out.push_back(fractions("title_box", "objects", 0, 0.625, 0.25, 0.25));
  out.push_back(fractions("clock_box", "objects", 0, 0.90625, 0.0625, 0.03125));
  // There are 46 glyphs, each 8 x 16, in one row at y 448. The first 36 are named by their own
  // character, and the 10 after them by punctuation_names in the same order.
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789.,!?:-+/[]";
  const std::string punctuation_names[] = {"dot", "comma", "bang", "question", "colon", "minus", "plus", "slash",
                                           "fruit_left", "fruit_right"};
  for (std::size_t n = 0; n < letters.size(); ++n) {
    // For n = 36 the glyph is the first punctuation mark, so it becomes letter_dot.
    const std::string name = n < 36 ? std::string(1, letters[n]) : punctuation_names[n - 36];
    out.push_back({"letter_" + name, "objects", static_cast<int>(8 * n), 448, 8, 16});
  }
  for (int d = 0; d < 10; ++d) {
    out.push_back({"digit_" + std::to_string(d), "objects", 16 * d, 480, 16, 16});
  }
  for (int v = 1; v <= 52; ++v) {
    // Tiles are numbered from 1, with 16 to a row of 32 x 64 cells. Tile 17 is at x 0, y 64 and
    // tile 52 at x 96, y 192, which leaves y 256 onward for the backdrop.
    out.push_back({"tile_" + std::to_string(v), "tiles", (v - 1) % 16 * 32, (v - 1) / 16 * 64, 32, 64});
  }
  out.push_back({"title_backdrop", "tiles", 0, 256, 512, 256});
  return out;
}

std::string case_name(const ::testing::TestParamInfo<Rect>& p) { return p.param.name; }

TEST(Sheets, AreEightBitRgbaOf512By512) {
  for (const char* name : {"objects", "tiles"}) {
    const Picture& s = sheet(name);
    // Checks the file's own format, not the decoded buffer, which read_png converts to RGBA.
    EXPECT_TRUE(s.eight_bit_rgba) << name;
    EXPECT_EQ(s.width, 512U) << name;
    EXPECT_EQ(s.height, 512U) << name;
  }
}

class SheetRect : public ::testing::TestWithParam<Rect> {};

TEST_P(SheetRect, HoldsAPicture) {
  const Rect& r = GetParam();
  const Picture& s = sheet(r.sheet);
  // Guards the pixel reads: a sheet that failed to load has width 0 and no pixels.
  ASSERT_EQ(s.width, 512U);
  int visible = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      // Any pixel with nonzero alpha counts as drawn.
      visible += s.alpha(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) != 0;
    }
  }
  EXPECT_GT(visible, 0);
}

INSTANTIATE_TEST_SUITE_P(Every, SheetRect, ::testing::ValuesIn(all_rects()), case_name);

// Sprites are drawn rotated, mirrored and scaled with nearest sampling; an
// empty border keeps a neighbour's pixels from showing at their edges.
class SpriteCell : public ::testing::TestWithParam<Rect> {};

TEST_P(SpriteCell, BorderIsTransparent) {
  const Rect& r = GetParam();
  const Picture& s = sheet(r.sheet);
  ASSERT_EQ(s.width, 512U);
  // Only the outermost ring of pixels is checked: the top and bottom rows, then the left and right
  // columns.
  for (int x = r.x; x < r.x + r.w; ++x) {
    EXPECT_EQ(s.alpha(x, r.y), 0) << "top, x " << x - r.x;
    EXPECT_EQ(s.alpha(x, r.y + r.h - 1), 0) << "bottom, x " << x - r.x;
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    EXPECT_EQ(s.alpha(r.x, y), 0) << "left, y " << y - r.y;
    EXPECT_EQ(s.alpha(r.x + r.w - 1, y), 0) << "right, y " << y - r.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteCell, ::testing::ValuesIn(sprite_rects()), case_name);

class SkaterPose : public ::testing::TestWithParam<SkaterFrame> {};

// Seeds leave from the action point and the carried can hangs on it, so the
// hand must be drawn there. The frame's position point is (32, 76).
TEST_P(SkaterPose, HandCoversTheActionPoint) {
  const SkaterFrame& f = GetParam();
  const Picture& s = sheet("objects");
  ASSERT_EQ(s.width, 512U);
  // The position point (32, 76) is moved by the fractions times the frame size. For idle this
  // gives 32 - 14 = 18 and 76 + 1 = 77.
  const int x = static_cast<int>(f.u * 512 + 32 + f.action_x * 64);
  const int y = static_cast<int>(f.v * 512 + 76 + f.action_y * 128);
  EXPECT_NE(s.alpha(x, y), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, SkaterPose, ::testing::ValuesIn(SKATER_FRAMES),
                         [](const auto& p) { return std::string(p.param.name); });

// Only frames flagged rolling are checked for ground contact; the ollie and bail frames are left
// out.
std::vector<SkaterFrame> rolling_frames() {
  std::vector<SkaterFrame> out;
  for (const SkaterFrame& f : SKATER_FRAMES) {
    if (f.rolling) {
      out.push_back(f);
    }
  }
  return out;
}

class RollingPose : public ::testing::TestWithParam<SkaterFrame> {};

// The body's box reaches 16 below its centre, which is the ground when the
// skater stands; the wheels must meet it there.
TEST_P(RollingPose, WheelsTouchTheGround) {
  const SkaterFrame& f = GetParam();
  const Picture& s = sheet("objects");
  ASSERT_EQ(s.width, 512U);
  const int fx = static_cast<int>(f.u * 512);
  const int fy = static_cast<int>(f.v * 512);
  // Stays -1 for an empty cell, which then fails the lower bound.
  int lowest = -1;
  // Rows run top to bottom, so the last row with any opaque pixel is the lowest one drawn.
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (s.alpha(fx + x, fy + y) != 0) {
        lowest = y;
      }
    }
  }
  // The position row 76 plus the body box's 16 gives 92. From one row above that to two rows below
  // is accepted.
  EXPECT_GE(lowest, 91);
  EXPECT_LE(lowest, 94);
}

INSTANTIATE_TEST_SUITE_P(Frames, RollingPose, ::testing::ValuesIn(rolling_frames()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HeldCan, HangsFromItsOrigin) {
  // The held can's origin (0.71875, 0.5) of 32 x 32 sits on the hand.
  const Picture& s = sheet("objects");
  ASSERT_EQ(s.width, 512U);
  // The can_held cell starts at (160, 288). Its origin lies 0.71875 x 32 = 23 and 0.5 x 32 = 16
  // pixels into it.
  EXPECT_NE(s.alpha(160 + 23, 288 + 16), 0);
}

// The street is drawn from these tiles; a transparent pixel in one of them
// would be a hole through the ground.
TEST(Tiles, GroundAndFullBlocksHaveNoHoles) {
  const Picture& s = sheet("tiles");
  ASSERT_EQ(s.width, 512U);
  for (int v = 1; v <= 52; ++v) {
    // These seven tiles are only partly filled and are skipped here; 9, 10, 13 and 14 are checked
    // by the next test.
    const bool partial = v == 9 || v == 10 || v == 13 || v == 14 || (v >= 17 && v <= 19);
    if (partial) {
      continue;
    }
    // Uses the same tile layout as all_rects: 16 tiles of 32 x 64 to a row.
    const int cx = (v - 1) % 16 * 32;
    const int cy = (v - 1) / 16 * 64;
    int holes = 0;
    for (int y = cy; y < cy + 64; ++y) {
      for (int x = cx; x < cx + 32; ++x) {
        // Only alpha 255 counts as filled, so partial transparency is also a hole.
        holes += s.alpha(x, y) != 255;
      }
    }
    EXPECT_EQ(holes, 0) << "tile " << v;
  }
}

TEST(Tiles, HalfHeightBlocksLeaveTheirUpperQuarterEmpty) {
  const Picture& s = sheet("tiles");
  ASSERT_EQ(s.width, 512U);
  for (const int v : {9, 10, 13, 14}) {
    const int cx = (v - 1) % 16 * 32;
    const int cy = (v - 1) / 16 * 64;
    // The top 16 of 64 rows, a quarter of the tile.
    for (int y = cy; y < cy + 16; ++y) {
      for (int x = cx; x < cx + 32; ++x) {
        // ASSERT stops at the first opaque pixel, so one bad tile does not flood the output.
        ASSERT_EQ(s.alpha(x, y), 0) << "tile " << v << " at " << x - cx << ", " << y - cy;
      }
    }
    // A point just below the empty quarter must be fully opaque.
    EXPECT_EQ(s.alpha(cx + 16, cy + 20), 255) << "tile " << v << " has no top face";
  }
}

TEST(TitleBackdrop, IsOpaque) {
  const Picture& s = sheet("tiles");
  ASSERT_EQ(s.width, 512U);
  // The lower half of the tiles sheet, rows 256 to 511; ASSERT stops at the first failing pixel.
  for (int y = 256; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      ASSERT_EQ(s.alpha(x, y), 255) << x << ", " << y;
    }
  }
}

}  // namespace
