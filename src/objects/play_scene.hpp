#pragma once

#include "datapack/data_id.hpp"
#include "objects/animation.hpp"
#include "scene/scene.hpp"

#include <memory>

namespace grovewheel {

// The play scene type's value: the animation sets and the sound that
// spawn_object puts on new objects. All empty (and the sound 0) until the
// start hook fills them. The hook builds the scene's systems, so it is
// defined with the scene set-ups in scenes/, above them.
struct PlayScene {
  std::shared_ptr<const AnimationSet> skater_set = std::make_shared<const AnimationSet>();
  std::shared_ptr<const AnimationSet> board_set = std::make_shared<const AnimationSet>();
  std::shared_ptr<const AnimationSet> seed_set = std::make_shared<const AnimationSet>();
  std::shared_ptr<const AnimationSet> water_set = std::make_shared<const AnimationSet>();
  std::shared_ptr<const AnimationSet> bag_set = std::make_shared<const AnimationSet>();
  // The watering can and the dropped can.
  std::shared_ptr<const AnimationSet> can_set = std::make_shared<const AnimationSet>();
  // A planting spot or tree, and a flung tree.
  std::shared_ptr<const AnimationSet> tree_set = std::make_shared<const AnimationSet>();
  std::shared_ptr<const AnimationSet> fruit_set = std::make_shared<const AnimationSet>();
  // "dropcan.wav": the impact sound of a dropped can.
  pawforge::DataId dropcan_sound = 0;

  // Builds the sets, looks up the sounds and fills the play scene's systems.
  static void start(pawforge::Scene<PlayScene>& scene, pawforge::GameControl& control);
};

}  // namespace grovewheel
