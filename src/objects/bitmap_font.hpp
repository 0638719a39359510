#pragma once

// Text drawn glyph by glyph from a grid of equal cells that covers a whole
// sprite sheet: 32 rows of `columns` cells, glyph n in column n mod columns
// of row n div columns.
//
//   BitmapFont letters("abc", 8.0f, objects, 64, 1792);  // a, b, c: glyphs 1792 to 1794
//   letters.draw_text("ab\nc", renderer, view * DrawTransform::translate(8, 8));

#include "datapack/data_id.hpp"
#include "renderer/draw_transform.hpp"
#include "renderer/game_renderer.hpp"

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace grovewheel {

class BitmapFont {
 public:
  // Gives the characters of `characters` (UTF-8) the glyph numbers first,
  // first + 1, ... in order; a character met again takes the later number.
  // `advance` is the cell width in base pixels.
  BitmapFont(std::string_view characters, float advance, pawforge::DataId sheet, std::uint32_t columns,
             std::uint32_t first);

  // Draws `text` (UTF-8) with the top-left corner of its first cell at the
  // transform's origin: characters follow at `advance` intervals, a line
  // feed starts a new line 16 pixels lower. A character without a glyph
  // (a space, say) only moves the pen. Fatal when a glyph is to be drawn
  // from a grid of 0 columns.
  void draw_text(std::string_view text, pawforge::GameRenderer& renderer,
                 const pawforge::DrawTransform& transform) const;

 private:
  std::unordered_map<char32_t, std::uint32_t> glyphs_;
  pawforge::DataId sheet_;
  std::uint32_t columns_;
  std::uint32_t rows_ = 32;
  float advance_;
  float line_height_ = 16.0f;
};

}  // namespace grovewheel
