#pragma once

#include "objects/sprite.hpp"

#include <optional>

namespace grovewheel {

// Where the skater's seeds leave from and the carried can hangs, as an offset
// from its position: the shown frame's action point scaled by the frame's
// size. Unmirrored; the caller flips px for a skater facing left.
struct ActionPoint {
  double px;
  double py;
};

// None when the sprite's shown pair names no frame.
std::optional<ActionPoint> action_point(const Sprite& sprite);

}  // namespace grovewheel
