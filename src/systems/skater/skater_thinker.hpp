#pragma once

#include "objects/play_scene.hpp"
#include "objects/random_source.hpp"
#include "scene/thinker_system.hpp"
#include "systems/skater/skater_sounds.hpp"

#include <memory>

namespace grovewheel {

// All of the player's rules. Each tick, over every skater in store order:
// (a) motion: ollie, pushing, lanes, the seed toss, gravity and tile
// collision, walls and bails, rails, the quarter pipes and the street's
// bounds; (b) seed bags; (c) the watering can; (d) trees; (e) the
// animation shown and the camera target.
//
//   scene.thinkers().push_back(std::make_unique<SkaterThinker>(sounds));
class SkaterThinker final : public pawforge::ThinkerSystem<PlayScene> {
 public:
  // The random source decides seed and water-drop velocities and which
  // tree-hit sound plays.
  explicit SkaterThinker(const SkaterSounds& sounds,
                         std::unique_ptr<RandomSource> random = std::make_unique<SystemRandomSource>());

  void think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
             pawforge::GameControl& control) override;

 private:
  SkaterSounds sounds_;
  std::unique_ptr<RandomSource> random_;
};

}  // namespace grovewheel
