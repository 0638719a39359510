/*
 * Defines the placeholder scene's start hook, which only warns, and instantiates its Scene once
 * here.
 */
#include "scene/placeholder_scene.hpp"

#include "base/log.hpp"

namespace pawforge {

void PlaceholderScene::start(Scene<PlaceholderScene>&, GameControl&) {
  PF_LOG_WARN("pawforge::gameloop", "No scene loaded in gameloop!");
}

template class Scene<PlaceholderScene>;

}  // namespace pawforge
