#include "systems/skater/action_point.hpp"

namespace grovewheel {

std::optional<ActionPoint> action_point(const Sprite& sprite) {
  const AnimationFrame* frame = sprite.find_shown_frame();
  if (frame == nullptr) {
    return std::nullopt;
  }
  // The products are taken in the frame's single precision, then widened.
  const float px = frame->action_x * frame->w;
  const float py = frame->action_y * frame->h;
  return ActionPoint{px, py};
}

}  // namespace grovewheel
