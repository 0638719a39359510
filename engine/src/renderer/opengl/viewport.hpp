#pragma once

// How the base frame sits in a window of any size: pure arithmetic, all in
// 32-bit floats, kept apart from GL so that it can be checked without a
// window.
//
// Normal mode works in base pixels: the view is the base size widened along
// the axis in which the window is relatively longer, and a scissor rectangle
// (in window pixels) clips to the centred base area. Upscale mode works in
// fractions: the view is 1 along the constraining axis and above 1 along the
// other, and the base frame is enlarged by a whole factor before it is
// scaled into the centred area.

#include "renderer/draw_transform.hpp"

#include <cstdint>
#include <optional>

namespace pawforge::opengl {

// Left, bottom, width, height in window pixels.
struct ScissorRect {
  std::uint32_t left = 0;
  std::uint32_t bottom = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  bool operator==(const ScissorRect&) const = default;
};

struct Viewport {
  float view_width = 0.0f;
  float view_height = 0.0f;
  float offset_x = 0.0f;
  float offset_y = 0.0f;
  std::optional<ScissorRect> scissor;  // normal mode only
  std::uint32_t upscale_factor = 1;    // upscale mode only; at least 1
};

// A float narrowed to u32 the saturating way: NaN and negatives give 0,
// values past the range give the largest u32, the rest are truncated.
std::uint32_t saturate_to_u32(float value);

Viewport upscale_viewport(float window_width, float window_height, float base_width, float base_height);
Viewport normal_viewport(float window_width, float window_height, float base_width, float base_height);

// Base pixels (y downwards) to clip space through the view.
DrawTransform normal_base_transform(const Viewport& viewport);
// Base pixels to the clip space of the base texture itself.
DrawTransform upscale_base_transform(std::uint32_t texture_width, std::uint32_t texture_height);

}  // namespace pawforge::opengl
