#pragma once

#include "objects/play_scene.hpp"
#include "scene/thinker_system.hpp"

namespace grovewheel {

// Moves everything the skater throws into the street: gravity, spin, the
// tile map's faces with a bounce and friction per blocked axis, a sound on a
// hard impact, blinking in the last 60 ticks of life and removal at 0.
// Objects do not collide with one another or with the skater.
//
//   scene.thinkers().push_back(std::make_unique<TossedThinker>());
class TossedThinker final : public pawforge::ThinkerSystem<PlayScene> {
 public:
  // Fatal ("No tilemap!") when the scene has no Tilemap singleton.
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
             pawforge::GameControl& control) override;
};

}  // namespace grovewheel
