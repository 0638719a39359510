#pragma once

#include "gameloop/game_control.hpp"
#include "gameloop/input.hpp"
#include "scene/base_scene.hpp"

#include <memory>
#include <utility>

namespace grovewheel {

// A fresh press of "start" while "dont_start" is up. The Alt keys hold
// "dont_start", so Alt+Return, the fullscreen toggle, never counts.
inline bool start_pressed(const pawforge::Input& input) {
  return input.pressed("start") && !input.down("dont_start");
}

// Hands the loop its next scene; the loop switches at the end of the frame.
// A scene already waiting in the slot is released.
inline void switch_to(pawforge::GameControl& control, std::unique_ptr<pawforge::BaseScene> scene) {
  control.next_scene = std::move(scene);
  control.scene_switch_requested = true;
}

}  // namespace grovewheel
