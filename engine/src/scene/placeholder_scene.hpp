#pragma once

#include "scene/scene.hpp"

namespace pawforge {

// The scene type the game loop runs until the game hands it a scene of its
// own: no value, no systems, one warning on its first think.
struct PlaceholderScene {
  static void start(Scene<PlaceholderScene>& scene, GameControl& control);
};

extern template class Scene<PlaceholderScene>;

}  // namespace pawforge
