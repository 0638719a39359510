#pragma once

#include "scene/scene_components.hpp"
#include "scene/scene_control.hpp"
#include "scene/thinker_system.hpp"

namespace grovewheel {

// Clamps the view target of the Camera singleton (created when absent) and
// of every Camera on an entity into its bounds, min first, then max (a NaN
// target takes the min bound), writes it back, and moves the view: previous
// := current, current := target. On the first tick (`first`) current starts
// at the target, so the view does not glide in.
void update_cameras(pawforge::SceneComponents& components, bool first);

template <class T>
class CameraThinker final : public pawforge::ThinkerSystem<T> {
 public:
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<T>&, pawforge::GameControl&) override {
    update_cameras(components, first_);
    first_ = false;
  }

 private:
  // Each scene builds its own camera thinker, so a new scene starts without a
  // glide.
  bool first_ = true;
};

}  // namespace grovewheel
