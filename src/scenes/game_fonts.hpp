#pragma once

// The two fonts of the "objects.png" sheet.

#include "datapack/data_id.hpp"
#include "objects/bitmap_font.hpp"

namespace grovewheel {

// Lower-case letters, digits and punctuation in 8-pixel cells: the title
// pages and the HUD's labels.
BitmapFont make_letter_font(pawforge::DataId objects);

// Large digits in 16-pixel cells: the HUD's numbers.
BitmapFont make_digit_font(pawforge::DataId objects);

}  // namespace grovewheel
