#pragma once

#include "scene/drawer_system.hpp"

namespace grovewheel {

// The title scene's sprites, in depth order, seen from the interpolated
// camera. Fatal when the Body or Drawable store or the Camera singleton is
// missing.
//
//   scene.drawers().push_back(std::make_unique<TitleSpriteDrawer>());
class TitleSpriteDrawer final : public pawforge::DrawerSystem {
 public:
  void draw(pawforge::SceneComponents& components, pawforge::Renderer& renderer,
            const pawforge::DrawTransform& transform, float interpolation) override;
};

}  // namespace grovewheel
