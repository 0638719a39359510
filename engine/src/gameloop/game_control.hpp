#pragma once

// The engine state every scene and system receives: the logic rate and
// display cap, input actions, the renderer front end, the audio backend, the
// next scene, the package sources and the resource stores, and three flags.
// Scenes talk back to the main loop only through it: `next_scene` with
// `scene_switch_requested` to change scenes, `quit_requested` to stop.

#include "audio/audio_backend.hpp"
#include "datapack/source_manager.hpp"
#include "gameloop/input.hpp"
#include "gameloop/resource_stores.hpp"
#include "renderer/renderer.hpp"
#include "scene/base_scene.hpp"

#include <memory>
#include <optional>

namespace pawforge {

// Logic ticks per second; nothing changes it after start-up.
inline constexpr double LOGIC_RATE = 60.0;

struct GameControl {
  // Logic ticks per second: one tick is 1000 / logic_rate ms.
  double logic_rate = LOGIC_RATE;
  // Display frames per second while interpolating; absent: no cap.
  std::optional<double> fps_limit;
  // Refreshed from the keyboard before every logic tick.
  Input input;
  Renderer renderer;
  std::unique_ptr<AudioBackend> audio;
  // Becomes the current scene at the end of a frame in which
  // scene_switch_requested is set.
  std::unique_ptr<BaseScene> next_scene;
  // Shared with the three stores, which load packages through it.
  std::shared_ptr<SourceManager> source_manager;
  ResourceStores stores;
  bool interpolate = false;
  bool scene_switch_requested = false;
  // Checked at the start of every frame: when set, the loop ends.
  bool quit_requested = false;
};

}  // namespace pawforge
