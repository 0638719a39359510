/*
 * Steps a Sprite through its AnimationSet one tick at a time. Both set_animation and advance
 * change the running pair; advance first copies that pair into the shown pair, which
 * find_shown_frame looks up for drawing.
 */
#include "objects/sprite.hpp"

namespace grovewheel {

bool Sprite::set_animation(std::string_view name) {
  const std::optional<std::uint32_t> index = set->find(name);
  if (!index || *index == shown_anim) {
    return false;
  }
  shown_anim = *index;
  anim = *index;
  shown_frame = 0;
  frame = 0;
  timer = 0.0;
  return true;
}

void Sprite::advance() {
  shown_anim = anim;
  shown_frame = frame;
  const Animation* animation = set->animation(anim);
  if (animation == nullptr || animation->frames.empty()) {
    return;
  }
  const auto frame_count = static_cast<std::uint32_t>(animation->frames.size());
  if (frame >= frame_count) {
    frame = frame_count - 1;
    shown_frame = frame;
  }
  timer += 1.0;
  const double duration = animation->frames[frame].duration;
  // Example: on a 6-tick frame, the sixth advance makes timer 6, moves to the next frame and
  // leaves timer 0.
  if (timer >= duration) {
    timer -= duration;
    frame += 1;
    if (frame >= frame_count && animation->looping) {
      frame = 0;
    }
  }
}

const AnimationFrame* Sprite::find_shown_frame() const {
  const Animation* animation = set->animation(shown_anim);
  if (animation == nullptr || shown_frame >= animation->frames.size()) {
    return nullptr;
  }
  return &animation->frames[shown_frame];
}

}  // namespace grovewheel
