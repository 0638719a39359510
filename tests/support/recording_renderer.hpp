#pragma once

// A GameRenderer that draws nothing and keeps every sprite and fill request in
// order, so that game tests can check what a frame would show without a
// window. The record is shared: a test keeps one reference while the
// Renderer front end owns the renderer.

#include "renderer/game_renderer.hpp"
#include "renderer/renderer.hpp"

#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace pawforge_test {

struct RenderRecord {
  // Sprite and fill requests in the order they were made.
  std::vector<std::variant<pawforge::DrawSpriteInfo, pawforge::DrawFillInfo>> draws;
  int sheet_syncs = 0;
  int shader_syncs = 0;
  int frames_opened = 0;  // draw() calls
  int flushes = 0;
  int presents = 0;
  // Arguments of every recalculate_viewport, in order.
  std::vector<std::pair<float, float>> viewports;

  std::vector<pawforge::DrawSpriteInfo> sprites() const {
    std::vector<pawforge::DrawSpriteInfo> result;
    for (const auto& draw : draws) {
      if (const auto* sprite = std::get_if<pawforge::DrawSpriteInfo>(&draw)) {
        result.push_back(*sprite);
      }
    }
    return result;
  }

  std::vector<pawforge::DrawFillInfo> fills() const {
    std::vector<pawforge::DrawFillInfo> result;
    for (const auto& draw : draws) {
      if (const auto* fill = std::get_if<pawforge::DrawFillInfo>(&draw)) {
        result.push_back(*fill);
      }
    }
    return result;
  }
};

class RecordingRenderer final : public pawforge::GameRenderer {
 public:
  explicit RecordingRenderer(std::shared_ptr<RenderRecord> record,
                             pawforge::DrawTransform base = pawforge::DrawTransform::identity())
      : record_(std::move(record)), base_(base) {}

  const pawforge::DrawTransform& base_transform() const override { return base_; }
  std::expected<void, pawforge::PreparedStoreError> sync_sheet_store(pawforge::DataStore<pawforge::Sheet>&) override {
    ++record_->sheet_syncs;
    return {};
  }
  std::expected<void, pawforge::PreparedStoreError> sync_shader_store(
      pawforge::DataStore<pawforge::Shader>&) override {
    ++record_->shader_syncs;
    return {};
  }
  void draw_sprite(const pawforge::DrawSpriteInfo& info) override { record_->draws.emplace_back(info); }
  void draw_fill(const pawforge::DrawFillInfo& info) override { record_->draws.emplace_back(info); }
  void recalculate_viewport(float base_width, float base_height) override {
    record_->viewports.emplace_back(base_width, base_height);
  }
  void draw() override { ++record_->frames_opened; }
  void present() override { ++record_->presents; }
  void flush() override { ++record_->flushes; }

 private:
  std::shared_ptr<RenderRecord> record_;
  pawforge::DrawTransform base_;
};

// A windowless front end over a recording renderer, and the record it fills.
inline std::pair<pawforge::Renderer, std::shared_ptr<RenderRecord>> make_recording_renderer(
    pawforge::DrawTransform base = pawforge::DrawTransform::identity()) {
  auto record = std::make_shared<RenderRecord>();
  return {pawforge::Renderer(std::make_unique<RecordingRenderer>(record, base)), record};
}

}  // namespace pawforge_test
