#pragma once

// What the five passes of one SkaterThinker think share.

#include "gameloop/game_control.hpp"
#include "objects/play_scene.hpp"
#include "objects/random_source.hpp"
#include "objects/singletons.hpp"
#include "scene/scene_components.hpp"
#include "scene/scene_control.hpp"
#include "systems/skater/skater_sounds.hpp"

namespace grovewheel {

struct SkaterContext {
  pawforge::SceneComponents& components;
  pawforge::SceneControl<PlayScene>& scene;
  pawforge::GameControl& game;
  const SkaterSounds& sounds;
  RandomSource& random;

  // Plays with the default voice parameters but for the gain; the voice is
  // not followed afterwards.
  void play(SkaterSound sound, float gain) const;
};

}  // namespace grovewheel
