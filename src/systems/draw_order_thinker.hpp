#pragma once

#include "scene/scene_components.hpp"
#include "scene/scene_control.hpp"
#include "scene/thinker_system.hpp"

namespace grovewheel {

// Gives every Drawable whose entity has a Body the Body's y as its depth and
// sorts the Drawable store by depth, stably: ties keep the order of the
// previous tick, so the drawers, which draw in store order, draw things
// further to the front over things behind them. A NaN depth is fatal.
void sort_drawables_by_depth(pawforge::SceneComponents& components);

template <class T>
class DrawOrderThinker final : public pawforge::ThinkerSystem<T> {
 public:
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<T>&, pawforge::GameControl&) override {
    sort_drawables_by_depth(components);
  }
};

}  // namespace grovewheel
