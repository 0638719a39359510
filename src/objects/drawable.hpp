#pragma once

// What the sprite drawers draw for an object; filled from its Sprite each
// tick, and its depth from its Body.

#include "datapack/data_id.hpp"
#include "scene/component.hpp"

namespace grovewheel {

struct Drawable : pawforge::ComponentOf<Drawable> {
  float w = 0.0f;  // quad size in base pixels; a negative w draws mirrored
  float h = 0.0f;
  float angle = 0.0f;  // radians
  pawforge::DataId sheet = 0;
  // Texture rectangle in fractions of the sheet.
  float u = 0.0f;
  float v = 0.0f;
  float du = 0.0f;
  float dv = 0.0f;
  // The point of the quad that sits on the position, in fractions of w, h.
  float origin_x = 0.5f;
  float origin_y = 0.5f;
  float depth = 0.0f;  // draw order key: the Body's y
  bool visible = true;
};

}  // namespace grovewheel
