#pragma once

// Reads recorded glyph draws back as text: which character each one shows
// (from its texture cell) and where its cell's top-left corner landed.

#include "renderer/draw_info.hpp"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace grovewheel_test {

// A font of single-byte characters as the game builds them.
struct FontLayout {
  pawforge::DataId sheet;
  std::string characters;
  std::uint32_t columns;
  std::uint32_t first;
};

struct PlacedGlyph {
  char character;
  float x, y;

  bool operator==(const PlacedGlyph&) const = default;
};

inline void PrintTo(const PlacedGlyph& glyph, std::ostream* os) {
  *os << "'" << glyph.character << "' at (" << glyph.x << ", " << glyph.y << ")";
}

// The draws on the font's sheet whose size is one cell of its grid; '?' for
// a cell that holds none of the font's characters.
inline std::vector<PlacedGlyph> glyphs_drawn(const std::vector<pawforge::DrawSpriteInfo>& draws,
                                             const FontLayout& font) {
  std::vector<PlacedGlyph> glyphs;
  for (const pawforge::DrawSpriteInfo& info : draws) {
    if (info.sheet != font.sheet || info.texture_width != 1.0f / static_cast<float>(font.columns)) {
      continue;
    }
    const auto column = static_cast<std::uint32_t>(std::lround(info.texture_x * static_cast<float>(font.columns)));
    const auto row = static_cast<std::uint32_t>(std::lround(info.texture_y * 32.0f));
    const std::uint32_t number = row * font.columns + column - font.first;
    const char character = number < font.characters.size() ? font.characters[number] : '?';
    const auto [x, y] = info.transform.apply(0.0f, 0.0f);
    glyphs.push_back({character, x, y});
  }
  return glyphs;
}

// The glyphs of `text` in an unscaled cell row from (x, y), `advance` apart;
// spaces only move the pen.
inline std::vector<PlacedGlyph> glyph_row(const std::string& text, float x, float y, float advance) {
  std::vector<PlacedGlyph> glyphs;
  for (const char character : text) {
    if (character != ' ') {
      glyphs.push_back({character, x, y});
    }
    x += advance;
  }
  return glyphs;
}

}  // namespace grovewheel_test
