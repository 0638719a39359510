#pragma once

// The two draw requests a drawer can make: one sprite, or one fill of the
// whole view.

#include "datapack/data_id.hpp"
#include "renderer/draw_transform.hpp"

namespace pawforge {

struct DrawSpriteInfo {
  DataId sheet = 0;
  // An id without a prepared program draws with the built-in textured program.
  DataId shader = 0;
  // Maps the unit quad, after the offset, to clip space; it also carries the
  // sprite's size.
  DrawTransform transform;
  float offset_x = 0.0f;  // added to every unit-quad corner before the transform
  float offset_y = 0.0f;
  // Texture rectangle in fractions 0..1 of the sheet; (0, 0) is the first
  // pixel of the image's top row. Outside 0..1 the sheet is mirrored.
  float texture_x = 0.0f;
  float texture_y = 0.0f;
  float texture_width = 1.0f;
  float texture_height = 1.0f;
  // Multiplied into the texture's colour and alpha.
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  float alpha = 1.0f;

  bool operator==(const DrawSpriteInfo&) const = default;
};

// Covers the whole render target: the base area in normal mode (the letterbox
// scissor clips it), the whole base frame in upscale mode.
struct DrawFillInfo {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float alpha = 1.0f;
  DataId shader = 0;

  bool operator==(const DrawFillInfo&) const = default;
};

}  // namespace pawforge
