#pragma once

#include "audio/audio_backend.hpp"
#include "datapack/data_id.hpp"
#include "objects/play_scene.hpp"
#include "scene/thinker_system.hpp"

#include <optional>

namespace grovewheel {

// The round's logic: its clock, its score and its end. The start plays the
// game music, bounds the camera to the street, creates the round's state
// (the score at 0, the clock at ROUND_TICKS) and the tile map, and queues the
// 44 objects of a new round; each think counts the clock down, ticking
// "timer.wav" in each of the last ten seconds, and once the clock has run out
// a fresh press of "start" (without "dont_start") goes back to the title
// scene.
//
//   scene.thinkers().push_back(std::make_unique<GameLogicThinker>());
class GameLogicThinker final : public pawforge::ThinkerSystem<PlayScene> {
 public:
  void start(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
             pawforge::GameControl& control) override;
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
             pawforge::GameControl& control) override;
  // Stops the voice last played, music or tick.
  void end(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
           pawforge::GameControl& control) override;

 private:
  std::optional<pawforge::VoiceHandle> voice_;
  pawforge::DataId timer_sound_ = 0;
};

}  // namespace grovewheel
