/*
 * Builds the letter and digit BitmapFonts on the given objects sheet, each with its own characters
 * and cell size.
 */
#include "scenes/game_fonts.hpp"

namespace grovewheel {

BitmapFont make_letter_font(pawforge::DataId objects) {
  return BitmapFont("abcdefghijklmnopqrstuvwxyz0123456789.,!?:-+/[]", 8.0f, objects, 64, 1792);
}

BitmapFont make_digit_font(pawforge::DataId objects) {
  return BitmapFont("0123456789", 16.0f, objects, 32, 960);
}

}  // namespace grovewheel
