#pragma once

#include "scene/context.hpp"
#include "scene/scene_components.hpp"
#include "scene/scene_control.hpp"

namespace pawforge {

// A per-step system of a scene of type T. The scene applies the changes it
// queued right after each call.
template <class T>
class ThinkerSystem {
 public:
  virtual ~ThinkerSystem() = default;

  // Once, on the scene's first think.
  virtual void start(SceneComponents&, SceneControl<T>&, GameControl&) {}

  // On every think.
  virtual void think(SceneComponents& components, SceneControl<T>& scene, GameControl& control) = 0;

  // Once, when the scene ends.
  virtual void end(SceneComponents&, SceneControl<T>&, GameControl&) {}

 protected:
  ThinkerSystem() = default;
  ThinkerSystem(const ThinkerSystem&) = default;
  ThinkerSystem(ThinkerSystem&&) = default;
  ThinkerSystem& operator=(const ThinkerSystem&) = default;
  ThinkerSystem& operator=(ThinkerSystem&&) = default;
};

}  // namespace pawforge
