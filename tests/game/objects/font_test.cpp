/*
 * Draws text with BitmapFont into a recording renderer and turns each recorded sprite into a
 * screen rectangle and a sheet cell by mapping the unit square through the sprite's transform. A
 * font takes its character string, a cell width, a sheet id, a column count and a starting glyph
 * number. Each character gets the number of its position counted from that start, and glyphs are
 * laid out row by row across the columns; v is row/32 in every case here. The tests cover pen
 * movement, line feeds, transforms, row wrapping, UTF-8 decoding with per-byte replacement, and
 * zero columns.
 */
#include "objects/bitmap_font.hpp"
#include "objects/bitmap_font_utf8.hpp"
#include "support/expect_fatal.hpp"
#include "support/recording_renderer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grovewheel {
namespace {

using pawforge::DrawTransform;

// Lower-case letters, digits and punctuation only, so spaces and capitals have no glyph.
constexpr const char* LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789.,!?:-+/[]";
// The sheet id that every drawn glyph must use.
constexpr pawforge::DataId OBJECTS = 4;

// Where a glyph landed and which cell of the sheet it shows.
struct Glyph {
  float left, top, width, height;
  float u, v, du, dv;
};

class FontDrawing : public ::testing::Test {
 protected:
  std::vector<Glyph> draw(const BitmapFont& font, std::string_view text,
                          const DrawTransform& transform = DrawTransform::identity()) {
    // Besides collecting glyphs, the loop checks that each sprite uses the font sheet, shader 0,
    // no offset, full opacity and white colour. Mapping (0,0) and (1,1) through the transform
    // gives the top-left corner and the size.
    font.draw_text(text, renderer, transform);
    std::vector<Glyph> glyphs;
    for (const pawforge::DrawSpriteInfo& info : record->sprites()) {
      EXPECT_EQ(info.sheet, OBJECTS);
      EXPECT_EQ(info.shader, 0u);
      EXPECT_EQ(info.offset_x, 0.0f);
      EXPECT_EQ(info.offset_y, 0.0f);
      EXPECT_EQ(info.alpha, 1.0f);
      EXPECT_EQ((std::array{info.red, info.green, info.blue}), (std::array{1.0f, 1.0f, 1.0f}));
      const auto [left, top] = info.transform.apply(0.0f, 0.0f);
      const auto [right, bottom] = info.transform.apply(1.0f, 1.0f);
      glyphs.push_back({left, top, right - left, bottom - top, info.texture_x, info.texture_y, info.texture_width,
                        info.texture_height});
    }
    return glyphs;
  }

  std::shared_ptr<pawforge_test::RenderRecord> record = std::make_shared<pawforge_test::RenderRecord>();
  pawforge_test::RecordingRenderer renderer{record};
  // Cells 8 wide, 64 glyph columns, with glyph numbers starting at 1792.
  BitmapFont letters{LETTERS, 8.0f, OBJECTS, 64, 1792};
};

void expect_glyph(const Glyph& glyph, std::array<float, 8> expected) {
  EXPECT_EQ(glyph.left, expected[0]);
  EXPECT_EQ(glyph.top, expected[1]);
  EXPECT_EQ(glyph.width, expected[2]);
  EXPECT_EQ(glyph.height, expected[3]);
  EXPECT_FLOAT_EQ(glyph.u, expected[4]);
  EXPECT_FLOAT_EQ(glyph.v, expected[5]);
  EXPECT_FLOAT_EQ(glyph.du, expected[6]);
  EXPECT_FLOAT_EQ(glyph.dv, expected[7]);
}

// Glyph 1792 is column 0 of row 28 in the 64-column letter grid.
TEST_F(FontDrawing, LettersFollowEachOtherAndLineFeedStartsANewLine) {
  // a to d are glyphs 1792 to 1795, so u steps by 1/64 while v stays on row 28; the line feed
  // moves the pen down 16 and back to x 0.
  const std::vector<Glyph> glyphs = draw(letters, "ab\ncd");

  ASSERT_EQ(glyphs.size(), 4u);
  expect_glyph(glyphs[0], {0, 0, 8, 16, 0.0f / 64, 28.0f / 32, 1.0f / 64, 1.0f / 32});
  expect_glyph(glyphs[1], {8, 0, 8, 16, 1.0f / 64, 28.0f / 32, 1.0f / 64, 1.0f / 32});
  expect_glyph(glyphs[2], {0, 16, 8, 16, 2.0f / 64, 28.0f / 32, 1.0f / 64, 1.0f / 32});
  expect_glyph(glyphs[3], {8, 16, 8, 16, 3.0f / 64, 28.0f / 32, 1.0f / 64, 1.0f / 32});
}

TEST_F(FontDrawing, DigitFontDrawsSixteenPixelCellsFromRowThirty) {
  // 960 is 30*32, so '0' sits at column 0 of row 30 and '9' at column 9.
  const BitmapFont digits("0123456789", 16.0f, OBJECTS, 32, 960);

  const std::vector<Glyph> glyphs = draw(digits, "09", DrawTransform::translate(176, 16));

  ASSERT_EQ(glyphs.size(), 2u);
  expect_glyph(glyphs[0], {176, 16, 16, 16, 0.0f, 30.0f / 32, 1.0f / 32, 1.0f / 32});
  expect_glyph(glyphs[1], {192, 16, 16, 16, 9.0f / 32, 30.0f / 32, 1.0f / 32, 1.0f / 32});
}

// Only the pen positions of the glyphs drawn; every character without a
// glyph still moves the pen one cell.
struct PenCase {
  const char* name;
  std::string text;
  std::vector<std::array<float, 2>> corners;
};
void PrintTo(const PenCase& c, std::ostream* os) { *os << c.name; }

// For example, in 'a Bc' the space and B each move the pen 8 without drawing, so c lands at 24;
// two line feeds drop 2*16, which puts d at y 32.
const PenCase PEN_CASES[] = {
    {"space_and_capital_draw_nothing", "a Bc", {{0, 0}, {24, 0}}},
    {"line_feed_returns_to_the_line_start", "abc\n\nd", {{0, 0}, {8, 0}, {16, 0}, {0, 32}}},
    {"two_byte_character_is_one_cell", "\xc3\xa9" "a", {{8, 0}}},
    {"four_byte_character_is_one_cell", "\xf0\x9f\x98\x80" "a", {{8, 0}}},
    // A malformed byte is one unknown character of its own.
    {"overlong_form_is_two_unknown_bytes", "\xc0\xaf" "a", {{16, 0}}},
    {"cut_off_sequence", "\xe2\x82" "a", {{16, 0}}},
    {"surrogate_is_three_unknown_bytes", "\xed\xa0\x80" "a", {{24, 0}}},
    {"empty_text", "", {}},
};

class FontPen : public FontDrawing, public ::testing::WithParamInterface<PenCase> {};

TEST_P(FontPen, MovesOneCellPerCharacter) {
  const PenCase& c = GetParam();
  // Only drawn glyphs leave corners, so the pen's steps over undrawn characters show as gaps
  // between them.
  std::vector<std::array<float, 2>> corners;
  for (const Glyph& glyph : draw(letters, c.text)) {
    corners.push_back({glyph.left, glyph.top});
  }
  EXPECT_EQ(corners, c.corners);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontPen, ::testing::ValuesIn(PEN_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FontDrawing, TransformScalesAndPlacesTheText) {
  // The scale multiplies both the cell and the line step, so the line feed moves down 16*3 = 48,
  // from 52 to 100.
  const std::vector<Glyph> glyphs =
      draw(letters, "a\nb", DrawTransform::translate(40, 52) * DrawTransform::scale(2, 3));

  ASSERT_EQ(glyphs.size(), 2u);
  expect_glyph(glyphs[0], {40, 52, 16, 48, 0.0f, 28.0f / 32, 1.0f / 64, 1.0f / 32});
  expect_glyph(glyphs[1], {40, 100, 16, 48, 1.0f / 64, 28.0f / 32, 1.0f / 64, 1.0f / 32});
}

// Every character takes a number, a repeated one the number of its last
// occurrence; characters count, not bytes.
TEST_F(FontDrawing, GlyphNumbersCountCharactersAndTheLastRepeatWins) {
  const BitmapFont font("ab\xc3\xa9" "a\xe2\x82\xac" "c", 8.0f, OBJECTS, 8, 0);

  const std::vector<Glyph> glyphs = draw(font, "ab\xc3\xa9\xe2\x82\xac" "c");

  ASSERT_EQ(glyphs.size(), 5u);
  // a gets 3 from its second occurrence in the font string; é and € count as one each despite
  // being two and three bytes, and with 8 columns all stay in row 0.
  const float expected_u[] = {3.0f / 8, 1.0f / 8, 2.0f / 8, 4.0f / 8, 5.0f / 8};
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_FLOAT_EQ(glyphs[i].u, expected_u[i]) << "glyph " << i;
    EXPECT_EQ(glyphs[i].v, 0.0f);
  }
}

TEST_F(FontDrawing, GlyphsPastTheFirstRowWrapToTheNext) {
  // With four columns from glyph 7, a is 7 at row 1, column 3, and b is 8 at row 2, column 0.
  const BitmapFont font("ab", 8.0f, OBJECTS, 4, 7);

  const std::vector<Glyph> glyphs = draw(font, "ab");

  ASSERT_EQ(glyphs.size(), 2u);
  expect_glyph(glyphs[0], {0, 0, 8, 16, 3.0f / 4, 1.0f / 32, 1.0f / 4, 1.0f / 32});
  expect_glyph(glyphs[1], {8, 0, 8, 16, 0.0f, 2.0f / 32, 1.0f / 4, 1.0f / 32});
}

TEST_F(FontDrawing, ZeroColumnsIsFatalOnlyWhenAGlyphIsDrawn) {
  const BitmapFont font("ab", 8.0f, OBJECTS, 0, 0);
  // x, y and z have no glyph and the line feed draws nothing, so no glyph cell is ever placed; in
  // 'xa' the a is the first glyph drawn, and that is what fails.
  EXPECT_TRUE(draw(font, "xyz\n").empty());
  PF_EXPECT_FATAL(draw(font, "xa"), "Bitmap font has no glyph columns");
}

struct Utf8Case {
  const char* name;
  std::string text;
  std::vector<char32_t> characters;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// Marker for each byte that does not belong to a valid sequence; every such byte becomes one on
// its own.
constexpr char32_t BAD = REPLACEMENT_CHARACTER;

// all_lengths holds the boundary code points of the 1, 2, 3 and 4 byte forms, ending at 0x10FFFF.
// In a bad sequence the lead byte is replaced alone, and each following byte is then read again as
// a character of its own.
const Utf8Case UTF8_CASES[] = {
    {"ascii", "a\n", {U'a', U'\n'}},
    {"all_lengths", "\x7f\xc2\x80\xe0\xa0\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
     {0x7F, 0x80, 0x800, 0x10000, 0x10FFFF}},
    {"above_the_last_code_point", "\xf4\x90\x80\x80", {BAD, BAD, BAD, BAD}},
    {"overlong_three_bytes", "\xe0\x80\xaf", {BAD, BAD, BAD}},
    {"lone_continuation", "\x80" "a", {BAD, U'a'}},
    {"lead_without_continuation", "\xc3" "a", {BAD, U'a'}},
    {"invalid_lead", "\xff\xfe", {BAD, BAD}},
};

class TakeCodePoint : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(TakeCodePoint, DecodesOrReplacesByteByByte) {
  std::string_view text = GetParam().text;
  std::vector<char32_t> characters;
  // Calls until the view is empty, so every call must consume at least one byte.
  while (!text.empty()) {
    characters.push_back(take_code_point(text));
  }
  EXPECT_EQ(characters, GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeCodePoint, ::testing::ValuesIn(UTF8_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace grovewheel
