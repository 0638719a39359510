#pragma once

// What the sprite drawers draw for an object; filled from its Sprite each
// tick, and its depth from its Body.

#include "objects/quad.hpp"
#include "scene/component.hpp"

namespace grovewheel {

// The quad is the shown frame's, scaled by the sprite's scale (a negative w
// draws mirrored) and turned by the sprite's rotation too.
struct Drawable : pawforge::ComponentOf<Drawable>, Quad {
  float depth = 0.0f;  // draw order key: the Body's y
  bool visible = true;
};

}  // namespace grovewheel
