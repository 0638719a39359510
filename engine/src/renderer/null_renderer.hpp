#pragma once

// Stands in for a backend while none has started, and for a run without a
// window: it accepts every request and draws nothing.

#include "renderer/game_renderer.hpp"

namespace pawforge {

class NullRenderer final : public GameRenderer {
 public:
  const DrawTransform& base_transform() const override { return transform_; }
  std::expected<void, PreparedStoreError> sync_sheet_store(DataStore<Sheet>&) override { return {}; }
  std::expected<void, PreparedStoreError> sync_shader_store(DataStore<Shader>&) override { return {}; }
  void draw_sprite(const DrawSpriteInfo&) override {}
  void draw_fill(const DrawFillInfo&) override {}
  void recalculate_viewport(float, float) override {}
  void draw() override {}
  void present() override {}
  void flush() override {}

 private:
  DrawTransform transform_ = DrawTransform::identity();
};

}  // namespace pawforge
