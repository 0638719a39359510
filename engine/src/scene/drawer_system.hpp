#pragma once

#include "scene/context.hpp"
#include "scene/scene_components.hpp"

namespace pawforge {

// A draw system. It gets the stores but no scene control: drawing never
// queues changes.
class DrawerSystem {
 public:
  virtual ~DrawerSystem() = default;

  virtual void draw(SceneComponents& components, Renderer& renderer, const DrawTransform& transform,
                    float interpolation) = 0;

 protected:
  DrawerSystem() = default;
  DrawerSystem(const DrawerSystem&) = default;
  DrawerSystem(DrawerSystem&&) = default;
  DrawerSystem& operator=(const DrawerSystem&) = default;
  DrawerSystem& operator=(DrawerSystem&&) = default;
};

}  // namespace pawforge
