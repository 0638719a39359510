#pragma once

// One textured quad of a sprite: what an animation frame shows and what a
// Drawable hands to the sprite drawers.

#include "datapack/data_id.hpp"

namespace grovewheel {

struct Quad {
  float w = 0.0f;  // size in base pixels
  float h = 0.0f;
  float angle = 0.0f;  // radians
  pawforge::DataId sheet = 0;
  // Texture rectangle (left, top, width, height) in fractions of the sheet.
  float u = 0.0f;
  float v = 0.0f;
  float du = 0.0f;
  float dv = 0.0f;
  // The point of the quad that sits on the entity's position, in fractions
  // of w and h.
  float origin_x = 0.5f;
  float origin_y = 0.5f;
};

}  // namespace grovewheel
