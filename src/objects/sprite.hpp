#pragma once

// The animation state of an object; the animation thinker advances it every
// tick and copies the shown frame into the object's Drawable.

#include "objects/animation.hpp"
#include "scene/component.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace grovewheel {

struct Sprite : pawforge::ComponentOf<Sprite> {
  double timer = 0.0;  // ticks spent in the current frame
  std::shared_ptr<const AnimationSet> set;
  // The pair the Drawable shows: the running pair as it stood at the start of
  // the tick's advance.
  std::uint32_t shown_anim = 0;
  std::uint32_t shown_frame = 0;
  // The running pair.
  std::uint32_t anim = 0;
  std::uint32_t frame = 0;
  float scale_x = 1.0f;  // -1 mirrors the picture
  float scale_y = 1.0f;
  float rotation = 0.0f;  // radians, added to the frame's angle

  // A new sprite at animation 0, frame 0, on the given set.
  explicit Sprite(std::shared_ptr<const AnimationSet> animations) : set(std::move(animations)) {}

  // Switches to the named animation from its first frame. Rule systems ask
  // for their animation every tick, so asking for the one already shown
  // changes nothing; an unknown name is ignored too. True when it switched.
  bool set_animation(std::string_view name);

  // One logic tick of animation. A non-looping animation runs past its end
  // and is pulled back to its last frame at the next advance, so it rests
  // there.
  void advance();

  // The frame named by the shown pair; nullptr when the pair names none.
  const AnimationFrame* find_shown_frame() const;
};

}  // namespace grovewheel
