#pragma once

#include "datapack/data_id.hpp"
#include "objects/body.hpp"
#include "objects/play_scene.hpp"
#include "objects/singletons.hpp"
#include "scene/thinker_system.hpp"

namespace grovewheel {

// Shows each planting spot's stage (bare, seeded, sprout, fruit tree,
// harvested), plays "tree_fed.wav" on the tick a spot becomes seeded or a
// sprout, and lets a sprout grow, or a harvested tree fall back to a bare
// spot, only while the spot is out of view.
//
//   scene.thinkers().push_back(std::make_unique<TreeThinker>(sound_id(control, "common", "tree_fed.wav")));
class TreeThinker final : public pawforge::ThinkerSystem<PlayScene> {
 public:
  explicit TreeThinker(pawforge::DataId tree_fed_sound) : tree_fed_sound_(tree_fed_sound) {}

  // Creates the Camera singleton when the scene has none.
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
             pawforge::GameControl& control) override;

 private:
  pawforge::DataId tree_fed_sound_;
};

// Whether a spot's drawn box (x ± size_x / 2 across, y + z ± size_z / 2
// down) meets the view (VIEW_WIDTH × VIEW_HEIGHT) at the camera's target
// clamped to its bounds; touching counts as in view. The target is where the view is going
// this tick: the camera system has not moved it yet.
bool spot_in_view(const Body& spot, const Camera& camera);

}  // namespace grovewheel
