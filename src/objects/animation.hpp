#pragma once

// Named sprite animations. A scene's set-up builds each set once; the set is
// then shared, read-only, by the scene type's value and every Sprite made
// from it.

#include "base/text_map.hpp"
#include "objects/quad.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grovewheel {

// One picture of an animation; its angle is added to the sprite's own
// rotation.
struct AnimationFrame : Quad {
  double duration = 0.0;  // logic ticks the frame is shown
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
