#pragma once

#include "scene/drawer_system.hpp"

namespace grovewheel {

// The play scene's street: the sprites in depth order with the tile map's
// rows drawn in between, so that each row covers the sprites behind it and
// is covered by those in front. Every row is drawn once per frame. Fatal
// when the Body or Drawable store, or the Camera or Tilemap singleton, is
// missing.
//
//   scene.drawers().push_back(std::make_unique<WorldDrawer>());
class WorldDrawer final : public pawforge::DrawerSystem {
 public:
  void draw(pawforge::SceneComponents& components, pawforge::Renderer& renderer,
            const pawforge::DrawTransform& transform, float interpolation) override;
};

}  // namespace grovewheel
