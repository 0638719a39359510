#pragma once

#include "objects/play_scene.hpp"
#include "scene/thinker_system.hpp"

namespace grovewheel {

// Lets a seed or a water drop that has come down to the foot of a planting
// spot feed it, and removes the feed. Water counts only once the spot has
// four seeds; before that it is wasted. One feed overlapping two spots feeds
// both.
//
//   scene.thinkers().push_back(std::make_unique<TreeFeedThinker>());
class TreeFeedThinker final : public pawforge::ThinkerSystem<PlayScene> {
 public:
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
             pawforge::GameControl& control) override;
};

}  // namespace grovewheel
