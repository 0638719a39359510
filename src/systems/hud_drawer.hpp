#pragma once

#include "datapack/data_id.hpp"
#include "objects/bitmap_font.hpp"
#include "scene/drawer_system.hpp"

#include <utility>

namespace grovewheel {

// The play scene's screen-fixed display: the seeds left, the round clock in
// whole seconds (at most 99) in its box, and the fruit score, which swells
// towards the lower left once the round is over. Fatal when the GameState
// singleton is missing.
//
//   scene.drawers().push_back(std::make_unique<HudDrawer>(letters, digits, objects));
class HudDrawer final : public pawforge::DrawerSystem {
 public:
  // `objects` is the sheet of the clock box.
  HudDrawer(BitmapFont letters, BitmapFont digits, pawforge::DataId objects)
      : letters_(std::move(letters)), digits_(std::move(digits)), objects_(objects) {}

  // The interpolation value is not used: nothing here moves between ticks.
  void draw(pawforge::SceneComponents& components, pawforge::Renderer& renderer,
            const pawforge::DrawTransform& transform, float interpolation) override;

 private:
  BitmapFont letters_;
  BitmapFont digits_;
  pawforge::DataId objects_;
};

}  // namespace grovewheel
