/*
 * Numbers each character's glyph once at construction, then draws text by stepping a pen transform
 * cell by cell and cutting each glyph's rectangle from the sheet grid.
 */
#include "objects/bitmap_font.hpp"

#include "base/panic.hpp"
#include "objects/bitmap_font_utf8.hpp"

namespace grovewheel {

BitmapFont::BitmapFont(std::string_view characters, float advance, pawforge::DataId sheet,
                       std::uint32_t columns, std::uint32_t first)
    : sheet_(sheet), columns_(columns), advance_(advance) {
  // Numbers go by code point, not byte: "aé" with first 1792 gives a 1792 and é 1793.
  std::uint32_t glyph = first;
  while (!characters.empty()) {
    glyphs_.insert_or_assign(take_code_point(characters), glyph);
    glyph += 1;
  }
}

void BitmapFont::draw_text(std::string_view text, pawforge::GameRenderer& renderer,
                           const pawforge::DrawTransform& transform) const {
  // One unit of these coordinates is one glyph cell.
  pawforge::DrawTransform line = transform * pawforge::DrawTransform::scale(advance_, line_height_);
  pawforge::DrawTransform pen = line;
  while (!text.empty()) {
    const char32_t character = take_code_point(text);
    if (character == U'\n') {
      // Moves the line start one line down and resets the pen to it, drawing nothing.
      line *= pawforge::DrawTransform::translate(0.0f, 1.0f);
      pen = line;
      continue;
    }
    if (const auto found = glyphs_.find(character); found != glyphs_.end()) {
      const std::uint32_t glyph = found->second;
      // Checked before the divisions below, which would divide by 0.
      if (columns_ == 0) {
        PF_FATAL("Bitmap font has no glyph columns to draw glyph {} from", glyph);
      }
      renderer.draw_sprite({
          .sheet = sheet_,
          .transform = pen,
          .texture_x = static_cast<float>(glyph % columns_) / static_cast<float>(columns_),
          .texture_y = static_cast<float>(glyph / columns_) / static_cast<float>(rows_),
          .texture_width = 1.0f / static_cast<float>(columns_),
          .texture_height = 1.0f / static_cast<float>(rows_),
      });
    }
    // Runs for glyphless characters too, so a space still takes a cell.
    pen *= pawforge::DrawTransform::translate(1.0f, 0.0f);
  }
}

}  // namespace grovewheel
