#pragma once

#include "audio/audio_backend.hpp"
#include "datapack/data_id.hpp"
#include "objects/title_scene.hpp"
#include "scene/thinker_system.hpp"

#include <optional>

namespace grovewheel {

// The title: its start queues the two title sprites; each think advances the
// TitleState, starts the looping intro music on the fifth think, types the
// pages of TITLE_PAGES one byte per tick into the two text boxes in turn,
// and a fresh press of "start" (without "dont_start") builds a play scene.
//
//   scene.thinkers().push_back(std::make_unique<TitleLogicThinker>());
class TitleLogicThinker final : public pawforge::ThinkerSystem<TitleScene> {
 public:
  void start(pawforge::SceneComponents& components, pawforge::SceneControl<TitleScene>& scene,
             pawforge::GameControl& control) override;
  void think(pawforge::SceneComponents& components, pawforge::SceneControl<TitleScene>& scene,
             pawforge::GameControl& control) override;
  // Stops the intro music.
  void end(pawforge::SceneComponents& components, pawforge::SceneControl<TitleScene>& scene,
           pawforge::GameControl& control) override;

 private:
  std::optional<pawforge::VoiceHandle> voice_;
  pawforge::DataId intro_music_ = 0;
};

}  // namespace grovewheel
