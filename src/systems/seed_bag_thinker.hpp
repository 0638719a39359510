#pragma once

#include "objects/play_scene.hpp"
#include "scene/thinker_system.hpp"

namespace grovewheel {

// Bobs every seed bag 4 units about a rest height 4 units above where it was
// spawned, in a wave that travels along the street, and keeps a collected
// bag hidden until its hide timer has run down.
//
//   scene.thinkers().push_back(std::make_unique<SeedBagThinker>());
class SeedBagThinker final : public pawforge::ThinkerSystem<PlayScene> {
 public:
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
             pawforge::GameControl& control) override;
};

}  // namespace grovewheel
