/*
 * Packs draw requests and full-view passes into the 64-byte records that the queue holds.
 */
#include "renderer/opengl/sprite_batch.hpp"

namespace pawforge::opengl {

SpriteInstance sprite_instance(const DrawSpriteInfo& info) {
  // Indices 0,1 / 3,4 / 6,7 are the top two rows of each three-float column; the vertex shader
  // restores the third row as (0, 0, 1).
  const auto& m = info.transform.m;
  return SpriteInstance{
      {m[0], m[1]},
      {m[3], m[4]},
      {m[6], m[7]},
      {info.offset_x, info.offset_y},
      {info.texture_x, info.texture_y, info.texture_width, info.texture_height},
      {info.red, info.green, info.blue},
      info.alpha,
  };
}

SpriteInstance full_view_instance(const float (&col1)[2], const float (&col2)[2], const float (&col3)[2], float red,
                                  float green, float blue, float alpha) {
  // Tex coords (0, 0, 1, 1) make v_uv equal the quad position.
  return SpriteInstance{
      {col1[0], col1[1]}, {col2[0], col2[1]}, {col3[0], col3[1]}, {0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f},
      {red, green, blue}, alpha,
  };
}

}  // namespace pawforge::opengl
