#pragma once

// Named sprite animations. A scene's set-up builds each set once; the set is
// then shared, read-only, by the scene type's value and every Sprite made
// from it.

#include "base/text_map.hpp"
#include "datapack/data_id.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grovewheel {

// One picture of an animation.
struct AnimationFrame {
  double duration = 0.0;  // logic ticks the frame is shown
  float w = 0.0f;         // quad size in base pixels
  float h = 0.0f;
  float angle = 0.0f;  // radians, added to the sprite's own rotation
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
  // Offset from the entity's position in units of w and h, where the skater
  // tosses seeds from and hangs the carried can.
  float action_x = 0.0f;
  float action_y = 0.0f;
};

struct Animation {
  std::vector<AnimationFrame> frames;
  bool looping = false;
};

class AnimationSet {
 public:
  // Appends the animation under a new name; a name already in the set keeps
  // its first animation and the given one is dropped.
  void add(std::string name, Animation animation);

  // The index of the named animation: its position in the order of adding.
  std::optional<std::uint32_t> find(std::string_view name) const;

  // nullptr when the index names no animation.
  const Animation* animation(std::uint32_t index) const;

  std::uint32_t size() const { return static_cast<std::uint32_t>(animations_.size()); }

 private:
  pawforge::TextMap<std::uint32_t> indices_;
  std::vector<Animation> animations_;
};

}  // namespace grovewheel
