/*
 * Checks the title text drawer: the backdrop, then, for each text the TitleState holds, a box and
 * that text's glyphs. outline reduces the recorded draws to short strings, telling backdrop, boxes
 * and glyphs apart by the distinct sheets the drawer is given. Each case can then list, in order,
 * what was drawn and where.
 */
#include "game/systems/drawers_glyphs.hpp"
#include "game/systems/scene_fixture.hpp"
#include "objects/bitmap_font.hpp"
#include "objects/singletons.hpp"
#include "support/recording_renderer.hpp"
#include "systems/title_text_drawer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

using pawforge::DrawTransform;

const grovewheel_test::FontLayout LETTERS{1, "abcdefghijklmnopqrstuvwxyz0123456789.,!?:-+/[]", 64, 1792};
constexpr pawforge::DataId TILES = 2;
constexpr pawforge::DataId OBJECTS = 3;

class TitleTextDrawing : public grovewheel_test::SceneFixture {
 protected:
  // Emplaces the TitleState the drawer reads; drawing without it is fatal.
  TitleTextDrawing() { scene().store_mut<TitleState>().singleton_mut().emplace(); }

  TitleState& title() { return *scene().store_mut<TitleState>().singleton_mut(); }

  std::vector<pawforge::DrawSpriteInfo> draw(const DrawTransform& transform = DrawTransform::identity()) {
    TitleTextDrawer drawer(BitmapFont(LETTERS.characters, 8.0f, LETTERS.sheet, LETTERS.columns, LETTERS.first),
                           TILES, OBJECTS);
    drawer.draw(scene(), renderer, transform, -1.0f);
    return record->sprites();
  }

  std::pair<pawforge::Renderer, std::shared_ptr<pawforge_test::RenderRecord>> recording =
      pawforge_test::make_recording_renderer();
  pawforge::Renderer& renderer = recording.first;
  std::shared_ptr<pawforge_test::RenderRecord> record = recording.second;
};

// The drawn quad's corners: (0, 0) and (1, 1) of the unit quad plus the offset.
std::array<float, 4> corners(const pawforge::DrawSpriteInfo& info) {
  const auto [left, top] = info.transform.apply(info.offset_x, info.offset_y);
  const auto [right, bottom] = info.transform.apply(1.0f + info.offset_x, 1.0f + info.offset_y);
  return {left, top, right, bottom};
}

// What was drawn, in order: "backdrop", "box" with its left edge, or a glyph
// with its position.
std::vector<std::string> outline(const std::vector<pawforge::DrawSpriteInfo>& draws) {
  std::vector<std::string> steps;
  for (const pawforge::DrawSpriteInfo& info : draws) {
    if (info.sheet == TILES) {
      steps.push_back("backdrop");
    } else if (info.sheet == OBJECTS) {
      // A box is summed up by its left edge, truncated to a whole number.
      steps.push_back("box " + std::to_string(static_cast<int>(corners(info)[0])));
    } else {
      // Any other draw is taken for a glyph; if it does not decode on the letter sheet,
      // glyphs_drawn returns nothing and at(0) throws, which fails the test.
      const auto glyph = grovewheel_test::glyphs_drawn({info}, LETTERS).at(0);
      steps.push_back(std::string(1, glyph.character) + " " + std::to_string(static_cast<int>(glyph.x)) + "," +
                      std::to_string(static_cast<int>(glyph.y)));
    }
  }
  return steps;
}

struct BoxesCase {
  const char* name;
  // nullopt means no box at all; an empty string still gets one.
  std::optional<std::string> text_a, text_b;
  std::vector<std::string> drawn;
};
void PrintTo(const BoxesCase& c, std::ostream* os) { *os << c.name; }

// Boxes from (32, 32) and (224, 32); their texts 8 in and 20 down.
const BoxesCase BOXES_CASES[] = {
    {"no_texts", std::nullopt, std::nullopt, {"backdrop"}},
    {"left_only", "hi", std::nullopt, {"backdrop", "box 32", "h 40,52", "i 48,52"}},
    {"right_only", std::nullopt, "ok\nb", {"backdrop", "box 224", "o 232,52", "k 240,52", "b 232,68"}},
    {"both", "a", "b", {"backdrop", "box 32", "a 40,52", "box 224", "b 232,52"}},
    {"empty_text_still_has_its_box", "", std::nullopt, {"backdrop", "box 32"}},
};

class TitleBoxes : public TitleTextDrawing, public ::testing::WithParamInterface<BoxesCase> {};

TEST_P(TitleBoxes, DrawsABoxForEachPresentText) {
  // A box at (224, 32) puts its first glyph at (232, 52); in "ok\nb", 'k' follows 8 to the right,
  // and the newline starts 'b' back at the box's left, 16 lower, at (232, 68).
  title().text_a = GetParam().text_a;
  title().text_b = GetParam().text_b;
  EXPECT_EQ(outline(draw()), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleBoxes, ::testing::ValuesIn(BOXES_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TitleTextDrawing, BackdropAndBoxPictures) {
  title().text_b = "x";

  // Only text_b is set, so the draws are the backdrop, one box and the 'x'.
  const std::vector<pawforge::DrawSpriteInfo> draws = draw(DrawTransform::scale(2, 2));

  ASSERT_EQ(draws.size(), 3u);
  const pawforge::DrawSpriteInfo& backdrop = draws[0];
  // 512 × 256 about (192, 112), then doubled.
  EXPECT_EQ(corners(backdrop), (std::array{-128.0f, -32.0f, 896.0f, 480.0f}));
  // The backdrop takes the lower half of its sheet at full width.
  EXPECT_EQ((std::array{backdrop.texture_x, backdrop.texture_y, backdrop.texture_width, backdrop.texture_height}),
            (std::array{0.0f, 0.5f, 1.0f, 0.5f}));
  EXPECT_EQ(backdrop.alpha, 1.0f);
  EXPECT_EQ(backdrop.shader, 0u);

  const pawforge::DrawSpriteInfo& box = draws[1];
  EXPECT_EQ(box.sheet, OBJECTS);
  // Halved, this is (224, 32) to (352, 160), the right box's 128-pixel square.
  EXPECT_EQ(corners(box), (std::array{448.0f, 64.0f, 704.0f, 320.0f}));
  EXPECT_EQ((std::array{box.texture_x, box.texture_y, box.texture_width, box.texture_height}),
            (std::array{0.0f, 0.625f, 0.25f, 0.25f}));
  // The box is drawn at three-quarter alpha, unlike the opaque backdrop.
  EXPECT_EQ(box.alpha, 0.75f);
  EXPECT_EQ((std::array{box.red, box.green, box.blue}), (std::array{1.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace grovewheel
