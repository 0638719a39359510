#pragma once

#include "scene/scene_components.hpp"
#include "scene/scene_control.hpp"
#include "scene/thinker_system.hpp"

namespace grovewheel {

// Advances every Sprite by one tick and copies the frame it shows into the
// entity's Drawable (size times the sprite's scale, angle plus its rotation,
// sheet, texture rectangle and origin). A Drawable whose sprite shows no
// existing frame is left as it was.
void animate_sprites(pawforge::SceneComponents& components);

template <class T>
class AnimationThinker final : public pawforge::ThinkerSystem<T> {
 public:
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<T>&, pawforge::GameControl&) override {
    animate_sprites(components);
  }
};

}  // namespace grovewheel
