/*
 * Places the base frame in a window: each viewport function compares the two aspect ratios to find
 * the constraining axis, widens the view along the other, and centres it with an offset; the
 * transform builders turn a view into a base-pixel-to-clip matrix.
 */
#include "renderer/opengl/viewport.hpp"

#include <cmath>
#include <limits>

namespace pawforge::opengl {

std::uint32_t saturate_to_u32(float value) {
  // NaN fails every comparison, so it takes this branch too.
  if (!(value > 0.0f)) {
    return 0;
  }
  // 2^32 is exact as a float; converting a value at or above it to u32 is undefined.
  if (value >= 4294967296.0f) {
    return std::numeric_limits<std::uint32_t>::max();
  }
  return static_cast<std::uint32_t>(value);
}

Viewport upscale_viewport(float window_width, float window_height, float base_width, float base_height) {
  const float window_aspect = window_width / window_height;
  const float base_aspect = base_width / base_height;
  Viewport viewport;
  if (window_aspect > base_aspect) {
    viewport.view_width = window_aspect / base_aspect;
    viewport.view_height = 1.0f;
  } else if (window_aspect < base_aspect) {
    viewport.view_width = 1.0f;
    viewport.view_height = base_aspect / window_aspect;
  } else {
    viewport.view_width = 1.0f;
    viewport.view_height = 1.0f;
  }
  viewport.offset_x = (viewport.view_width - 1.0f) * 0.5f;
  viewport.offset_y = (viewport.view_height - 1.0f) * 0.5f;
  // std::round takes halves away from zero.
  const std::uint32_t factor = saturate_to_u32(std::round((window_width / base_width) / viewport.view_width));
  // A window smaller than the base rounds to 0, which is raised to 1.
  viewport.upscale_factor = factor < 1 ? 1 : factor;
  return viewport;
}

Viewport normal_viewport(float window_width, float window_height, float base_width, float base_height) {
  const float window_aspect = window_width / window_height;
  const float base_aspect = base_width / base_height;
  const std::uint32_t window_w = saturate_to_u32(window_width);
  const std::uint32_t window_h = saturate_to_u32(window_height);
  Viewport viewport;
  viewport.view_width = base_width;
  viewport.view_height = base_height;
  // The subtractions saturate: rounding must never wrap a margin around.
  const auto half_margin = [](std::uint32_t whole, std::uint32_t part) {
    return whole > part ? (whole - part) / 2 : 0;
  };
  // A 1920x1080 window over 320x240 gives view_w 1440, a scissor left edge of 240, view_width
  // 426.67 and offset_x 53.33 base pixels.
  if (window_aspect > base_aspect) {
    const std::uint32_t view_w = saturate_to_u32(window_height * base_aspect);
    viewport.scissor = ScissorRect{half_margin(window_w, view_w), 0, view_w, window_h};
    viewport.view_width = (window_aspect / base_aspect) * base_width;
  } else if (window_aspect < base_aspect) {
    const std::uint32_t view_h = saturate_to_u32(window_width / base_aspect);
    viewport.scissor = ScissorRect{0, half_margin(window_h, view_h), window_w, view_h};
    viewport.view_height = (base_aspect / window_aspect) * base_height;
  } else {
    viewport.scissor = ScissorRect{0, 0, window_w, window_h};
  }
  viewport.offset_x = (viewport.view_width - base_width) * 0.5f;
  viewport.offset_y = (viewport.view_height - base_height) * 0.5f;
  return viewport;
}

DrawTransform normal_base_transform(const Viewport& viewport) {
  const float vw = viewport.view_width;
  const float vh = viewport.view_height;
  // Base x = -offset_x lands on clip -1 and x = view_width - offset_x on +1; the negated y column
  // makes base y grow downwards.
  return DrawTransform::from_columns({2.0f / vw, 0.0f, 0.0f}, {0.0f, -2.0f / vh, 0.0f},
                                     {2.0f * viewport.offset_x / vw - 1.0f, 1.0f - 2.0f * viewport.offset_y / vh,
                                      1.0f});
}

DrawTransform upscale_base_transform(std::uint32_t texture_width, std::uint32_t texture_height) {
  // Base (0, 0) goes to the top-left clip corner (-1, 1).
  return DrawTransform::from_columns({2.0f / static_cast<float>(texture_width), 0.0f, 0.0f},
                                     {0.0f, -2.0f / static_cast<float>(texture_height), 0.0f}, {-1.0f, 1.0f, 1.0f});
}

}  // namespace pawforge::opengl
