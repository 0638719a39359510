/*
 * Checks what the HUD drawer draws for a scene that holds only a GameState, by reading back the
 * sprites a recording renderer captured. The fonts and the box each use a sheet of their own, so a
 * draw's sheet tells a letter, a clock digit and the clock box apart. glyphs_drawn turns draws on
 * a font's sheet back into characters at their cell corners, and glyph_row gives the same list for
 * text laid out from a start point. The order test fixes the sequence of seeds, box, clock and
 * score, which the score tests count on.
 */
#include "game/systems/drawers_glyphs.hpp"
#include "game/systems/scene_fixture.hpp"
#include "objects/bitmap_font.hpp"
#include "objects/singletons.hpp"
#include "support/recording_renderer.hpp"
#include "systems/hud_drawer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

using grovewheel_test::glyph_row;
using grovewheel_test::glyphs_drawn;
using grovewheel_test::PlacedGlyph;
using pawforge::DrawTransform;

// Separate sheets, so that the test can tell the three kinds of draw apart;
// the game puts all of them on "objects.png".
const grovewheel_test::FontLayout LETTERS{1, "abcdefghijklmnopqrstuvwxyz0123456789.,!?:-+/[]", 64, 1792};
const grovewheel_test::FontLayout DIGITS{2, "0123456789", 32, 960};
constexpr pawforge::DataId OBJECTS = 3;

class HudDrawing : public grovewheel_test::SceneFixture {
 protected:
  // Emplaces the GameState the HUD drawer reads; drawing without it is fatal, as the requirements
  // tests show.
  HudDrawing() { scene().store_mut<GameState>().singleton_mut().emplace(); }

  GameState& state() { return *scene().store_mut<GameState>().singleton_mut(); }

  // Builds a drawer whose fonts use the layouts above, so glyphs_drawn can decode its draws:
  // 8-pixel letters and 16-pixel digits, the advances glyph_row is given below.
  std::vector<pawforge::DrawSpriteInfo> draw(const DrawTransform& transform = DrawTransform::identity()) {
    HudDrawer hud(BitmapFont(LETTERS.characters, 8.0f, LETTERS.sheet, LETTERS.columns, LETTERS.first),
                  BitmapFont(DIGITS.characters, 16.0f, DIGITS.sheet, DIGITS.columns, DIGITS.first), OBJECTS);
    hud.draw(scene(), renderer, transform, -0.5f);
    return record->sprites();
  }

  // Declared before renderer and record, which bind to its halves; members are built in
  // declaration order, so moving it lower would bind them to a pair not yet built.
  std::pair<pawforge::Renderer, std::shared_ptr<pawforge_test::RenderRecord>> recording =
      pawforge_test::make_recording_renderer();
  pawforge::Renderer& renderer = recording.first;
  std::shared_ptr<pawforge_test::RenderRecord> record = recording.second;
};

TEST_F(HudDrawing, SeedsThenClockBoxThenSecondsThenScore) {
  std::vector<pawforge::DataId> sheets;
  for (const pawforge::DrawSpriteInfo& info : draw()) {
    sheets.push_back(info.sheet);
  }
  // "seeds: 120" has nine glyphs, "99" two, "     0 []" three.
  const std::vector<pawforge::DataId> expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 2, 2, 1, 1, 1};
  EXPECT_EQ(sheets, expected);
}

TEST_F(HudDrawing, SeedCountAtTheTopLeft) {
  state().seeds = 120;
  const std::vector<PlacedGlyph> letters = glyphs_drawn(draw(), LETTERS);
  // 's' is at (8, 8), then each letter 8 further right; the space leaves a gap, so '1' is at (64,
  // 8).
  const std::vector<PlacedGlyph> expected = glyph_row("seeds: 120", 8, 8, 8);
  // Guards the slice below; only the seed glyphs are compared, since the score's letters follow
  // them.
  ASSERT_GE(letters.size(), expected.size());
  EXPECT_EQ(std::vector(letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST_F(HudDrawing, ClockBoxFromTheObjectsSheet) {
  std::vector<pawforge::DrawSpriteInfo> boxes;
  // The (10, 20) shift shows in both corners, so the box's own corner is (176, 0) and its quad is
  // 32 by 16.
  for (const pawforge::DrawSpriteInfo& info : draw(DrawTransform::translate(10, 20))) {
    if (info.sheet == OBJECTS) {
      boxes.push_back(info);
    }
  }
  ASSERT_EQ(boxes.size(), 1u);
  const pawforge::DrawSpriteInfo& box = boxes[0];
  EXPECT_EQ(box.transform.apply(0, 0), (std::array{186.0f, 20.0f}));
  EXPECT_EQ(box.transform.apply(1, 1), (std::array{218.0f, 36.0f}));
  EXPECT_EQ(box.offset_x, 0.0f);
  EXPECT_EQ(box.offset_y, 0.0f);
  EXPECT_EQ(box.texture_x, 0.0f);
  EXPECT_EQ(box.texture_y, 0.90625f);
  EXPECT_EQ(box.texture_width, 0.0625f);
  EXPECT_EQ(box.texture_height, 0.03125f);
  EXPECT_EQ(box.alpha, 1.0f);
}

// Whole seconds, at most 99, right-aligned in two 16-pixel cells from (176, 16).
struct ClockCase {
  const char* name;
  // Ticks left in the round; the cases fit 60 ticks a second rounded down, so 5939 / 60 = 98.98
  // shows 98 and 599 shows 9.
  std::uint32_t timer;
  std::string shown;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

const ClockCase CLOCK_CASES[] = {
    {"round_start", ROUND_TICKS, "99"},
    {"ninety_nine_seconds", 5940, "99"},
    {"just_under_ninety_nine", 5939, "98"},
    {"ten_seconds", 600, "10"},
    {"single_digit", 599, " 9"},
    {"last_second", 59, " 0"},
    {"over", 0, " 0"},
};

class HudClock : public HudDrawing, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(HudClock, ShowsWholeSecondsRightAligned) {
  state().timer = GetParam().timer;
  // For " 9" the space only moves the pen, so the lone '9' is expected at (192, 16).
  EXPECT_EQ(glyphs_drawn(draw(), DIGITS), glyph_row(GetParam().shown, 176, 16, 16));
}

INSTANTIATE_TEST_SUITE_P(Cases, HudClock, ::testing::ValuesIn(CLOCK_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// The score and " []" right-aligned in ten 8-pixel cells from (296, 8);
// longer texts are not cut.
struct ScoreCase {
  const char* name;
  // "1234567 []" fills the ten cells exactly; the ten-digit case still starts at 296 and runs past
  // the field's right end at 376.
  std::uint32_t fruit;
  std::string shown;
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

const ScoreCase SCORE_CASES[] = {
    {"none", 0, "      0 []"},
    {"thirty", 30, "     30 []"},
    {"fills_the_field", 1234567, "1234567 []"},
    {"longer_than_the_field", 1234567890, "1234567890 []"},
};

class HudScore : public HudDrawing, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(HudScore, RightAlignedInTenCharacters) {
  // With no seeds the seed text is "seeds: 0", whose seven glyphs come first and are dropped
  // below.
  state().seeds = 0;
  state().fruit = GetParam().fruit;
  std::vector<PlacedGlyph> letters = glyphs_drawn(draw(), LETTERS);
  letters.erase(letters.begin(), letters.begin() + 7);  // "seeds: 0"
  EXPECT_EQ(letters, glyph_row(GetParam().shown, 296, 8, 8));
}

INSTANTIATE_TEST_SUITE_P(Cases, HudScore, ::testing::ValuesIn(SCORE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// After the round the score grows by 2 - cos(0.025 n) about the frame point
// (392, -24), which is the score's own point (96, -32).
TEST_F(HudDrawing, ScoreSwellsAfterTheRound) {
  state().seeds = 0;
  state().fruit = 30;
  state().end_counter = 126;  // 2 - cos(3.15): 2.99997

  const std::vector<pawforge::DrawSpriteInfo> draws = draw();
  // The last four draws are '3', '0', '[' and ']', so this is the '3'.
  const pawforge::DrawSpriteInfo& three = draws[draws.size() - 4];
  const auto [x, y] = three.transform.apply(0, 0);
  const auto [right, bottom] = three.transform.apply(1, 1);
  // The '3' sits at (40, 0) of the score: 392 + 3 × (40 - 96), -24 + 3 × 32.
  EXPECT_NEAR(x, 224.0f, 0.01f);
  EXPECT_NEAR(y, 72.0f, 0.01f);
  // The 8 by 16 glyph quad tripled; the tolerances allow for the factor being 2.99997 rather than
  // 3.
  EXPECT_NEAR(right - x, 24.0f, 0.001f);
  EXPECT_NEAR(bottom - y, 48.0f, 0.001f);
  // glyphs_drawn matches on sheet and texture width, which the swell leaves alone, so the grown
  // score still decodes and ends the letter draws.
  EXPECT_EQ(glyphs_drawn(draws, LETTERS).back().character, ']');
}

}  // namespace
}  // namespace grovewheel
