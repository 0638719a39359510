#pragma once

// The records of the sprite queue: what the GPU reads per instance, and the
// key that decides where one instanced draw ends and the next begins.

#include "datapack/data_id.hpp"
#include "renderer/draw_info.hpp"

#include <cstddef>
#include <cstdint>

namespace pawforge::opengl {

// Room of the queue and of the instance buffer; a full queue is flushed
// before the next request is written.
inline constexpr std::uint32_t kMaxQueuedInstances = 8192;

struct SpriteInstance {
  float transform_col1[2];    // "a_transform_col1", byte 0
  float transform_col2[2];    // "a_transform_col2", byte 8
  float transform_col3[2];    // "a_transform_col3", byte 16
  float transform_offset[2];  // "a_transform_offset", byte 24
  float tex_coords[4];        // "a_tex_coords": x, y, width, height, byte 32
  float color[3];             // "a_color", byte 48
  float alpha;                // "a_alpha", byte 60
};
static_assert(sizeof(SpriteInstance) == 64);
static_assert(offsetof(SpriteInstance, tex_coords) == 32);
static_assert(offsetof(SpriteInstance, alpha) == 60);

struct BatchKey {
  DataId sheet = 0;
  DataId shader = 0;
  bool textured = false;

  bool operator==(const BatchKey&) const = default;
};

// The instance of a sprite request: the first two rows of each transform
// column, the offset, the texture rectangle, the colour and the alpha.
SpriteInstance sprite_instance(const DrawSpriteInfo& info);

// An instance that maps the unit quad onto the whole clip square with the
// given columns and no texture offset, coloured (red, green, blue, alpha).
SpriteInstance full_view_instance(const float (&col1)[2], const float (&col2)[2], const float (&col3)[2], float red,
                                  float green, float blue, float alpha);

// Calls `draw_run(first, end, key)` for each maximal run of consecutive equal
// keys among keys[0..count), in order.
template <class DrawRun>
void for_each_run(const BatchKey* keys, std::uint32_t count, DrawRun&& draw_run) {
  std::uint32_t first = 0;
  for (std::uint32_t i = 1; i <= count; ++i) {
    if (i == count || !(keys[i] == keys[first])) {
      draw_run(first, i, keys[first]);
      first = i;
    }
  }
}

}  // namespace pawforge::opengl
