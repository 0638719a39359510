#pragma once

// Everything the engine draws goes through this interface; the backend decides
// how. Per frame the game loop calls, in this order: the two store syncs,
// draw (opens the frame), base_transform, the scene's draw (sprite and fill
// requests), flush (every frame, drawn or not), and after the frame-pacing
// wait, present. Present never flushes.

#include "datapack/data_store.hpp"
#include "datapack/prepared_store_error.hpp"
#include "renderer/draw_info.hpp"
#include "renderer/draw_transform.hpp"

#include <expected>

namespace pawforge {

struct Sheet;
struct Shader;

class GameRenderer {
 public:
  virtual ~GameRenderer() = default;

  // The matrix from base-frame pixels to the backend's clip space, as the last
  // draw() computed it.
  virtual const DrawTransform& base_transform() const = 0;
  // Prepares every newly loaded sheet; preparing moves the sheet's pixels out
  // of the store.
  virtual std::expected<void, PreparedStoreError> sync_sheet_store(DataStore<Sheet>& store) = 0;
  virtual std::expected<void, PreparedStoreError> sync_shader_store(DataStore<Shader>& store) = 0;
  virtual void draw_sprite(const DrawSpriteInfo& info) = 0;
  virtual void draw_fill(const DrawFillInfo& info) = 0;
  // Called when the base size or the window size changes.
  virtual void recalculate_viewport(float base_width, float base_height) = 0;
  virtual void draw() = 0;
  virtual void present() = 0;
  virtual void flush() = 0;
};

}  // namespace pawforge
