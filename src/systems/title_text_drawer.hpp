#pragma once

#include "datapack/data_id.hpp"
#include "objects/bitmap_font.hpp"
#include "scene/drawer_system.hpp"

#include <utility>

namespace grovewheel {

// The title scene's backdrop and its two text boxes, left and right, each
// drawn only while the title logic has a text for it. Fatal when the
// TitleState singleton is missing.
//
//   scene.drawers().push_back(std::make_unique<TitleTextDrawer>(letters, tiles, objects));
class TitleTextDrawer final : public pawforge::DrawerSystem {
 public:
  // The backdrop comes from `tiles`, the boxes from `objects`.
  TitleTextDrawer(BitmapFont letters, pawforge::DataId tiles, pawforge::DataId objects)
      : letters_(std::move(letters)), tiles_(tiles), objects_(objects) {}

  // The interpolation value is not used: nothing here moves between ticks.
  void draw(pawforge::SceneComponents& components, pawforge::Renderer& renderer,
            const pawforge::DrawTransform& transform, float interpolation) override;

 private:
  BitmapFont letters_;
  pawforge::DataId tiles_;
  pawforge::DataId objects_;
};

}  // namespace grovewheel
