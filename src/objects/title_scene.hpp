#pragma once

#include "objects/animation.hpp"
#include "scene/scene.hpp"

#include <memory>

namespace grovewheel {

// The title scene type's value: the title sprites' animations, reached by
// spawn_title_sprite through the scene control. The start hook builds the
// scene's systems, so it is defined with the scene set-ups in scenes/.
struct TitleScene {
  // Empty until the start hook builds the title set.
  std::shared_ptr<const AnimationSet> set = std::make_shared<const AnimationSet>();

  // Builds the title set and the title scene's systems.
  static void start(pawforge::Scene<TitleScene>& scene, pawforge::GameControl& control);
};

}  // namespace grovewheel
