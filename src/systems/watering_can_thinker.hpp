#pragma once

#include "objects/play_scene.hpp"
#include "scene/thinker_system.hpp"

namespace grovewheel {

// Shows the watering can held or standing, turned to the skater's facing.
//
//   scene.thinkers().push_back(std::make_unique<WateringCanThinker>());
class WateringCanThinker final : public pawforge::ThinkerSystem<PlayScene> {
 public:
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
             pawforge::GameControl& control) override;
};

}  // namespace grovewheel
