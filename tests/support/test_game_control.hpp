#pragma once

// A GameControl for game tests, built without SDL: a recording renderer, a
// recording audio backend and an empty source list shared by the three
// stores. Add a package source to load real files:
//
//   auto game = pawforge_test::make_test_game_control();
//   game.control.source_manager->add_source(std::make_unique<pawforge::FilesystemSource>(root));
//   pawforge::DataId ollie = pawforge::sound_id(game.control, "common", "ollie.wav");
//   ... run a system ...
//   EXPECT_EQ(game.audio->calls().back().sound, ollie);
//   EXPECT_EQ(game.render->sprites().size(), 3u);

#include "gameloop/game_control.hpp"
#include "scene/placeholder_scene.hpp"
#include "support/recording_audio.hpp"
#include "support/recording_renderer.hpp"

#include <memory>
#include <utility>

namespace pawforge_test {

struct TestGameControl {
  pawforge::GameControl control;
  // What the renderer was asked to draw.
  std::shared_ptr<RenderRecord> render;
  // Owned by control.audio.
  RecordingAudio* audio;
};

// Logic rate 60, the default cap of 120, interpolation off, both flags clear,
// a placeholder scene in next_scene, as start-up leaves it.
inline TestGameControl make_test_game_control(pawforge::DrawTransform base = pawforge::DrawTransform::identity()) {
  auto [renderer, record] = make_recording_renderer(base);
  auto audio = std::make_unique<RecordingAudio>();
  RecordingAudio* audio_view = audio.get();
  auto sources = std::make_shared<pawforge::SourceManager>();
  return TestGameControl{
      .control =
          pawforge::GameControl{
              .logic_rate = pawforge::LOGIC_RATE,
              .fps_limit = 120.0,
              .input = pawforge::Input{},
              .renderer = std::move(renderer),
              .audio = std::move(audio),
              .next_scene = std::make_unique<pawforge::Scene<pawforge::PlaceholderScene>>(),
              .source_manager = sources,
              .stores = pawforge::ResourceStores(sources),
              .interpolate = false,
              .scene_switch_requested = false,
              .quit_requested = false,
          },
      .render = std::move(record),
      .audio = audio_view,
  };
}

}  // namespace pawforge_test
