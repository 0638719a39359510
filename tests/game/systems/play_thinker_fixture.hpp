#pragma once

// A play scene's stores and control without the scene's start hook, for
// driving one play-scene thinker a tick at a time with a recording audio
// backend.

#include "objects/play_scene.hpp"
#include "scene/scene_contents.hpp"
#include "scene/scene_control.hpp"
#include "scene/thinker_system.hpp"
#include "support/test_game_control.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace grovewheel_test {

// One looping one-frame animation per name, in the order given.
inline std::shared_ptr<const grovewheel::AnimationSet> animations_named(const std::vector<std::string>& names) {
  auto set = std::make_shared<grovewheel::AnimationSet>();
  for (const std::string& name : names) {
    grovewheel::Animation animation;
    animation.looping = true;
    animation.frames.resize(1);
    animation.frames[0].duration = 40;
    set->add(name, animation);
  }
  return set;
}

class PlayThinkerFixture : public ::testing::Test {
 protected:
  // Queues one entity made of the given components and applies the queues.
  template <class... C>
  pawforge::Entity spawn(C... components) {
    (control.builder().with(std::move(components)), ...);
    control.spawn();
    contents.apply_pending(control);
    return newest_entity();
  }

  // One think of the thinker, then the queued changes, as the scene does.
  void tick(pawforge::ThinkerSystem<grovewheel::PlayScene>& thinker) {
    thinker.think(scene(), control, game.control);
    contents.apply_pending(control);
  }

  template <class T>
  T* get(pawforge::Entity entity) {
    return scene().store_mut<T>().get_mut(entity);
  }

  pawforge::SceneComponents& scene() { return contents.components(); }

  // Sounds played so far, in order.
  std::vector<pawforge::DataId> sounds_played() const {
    std::vector<pawforge::DataId> sounds;
    for (const pawforge_test::AudioCall& call : game.audio->calls()) {
      if (call.kind == pawforge_test::AudioCall::Kind::PlaySound) {
        sounds.push_back(call.sound);
      }
    }
    return sounds;
  }

  // The live entity of the highest id: the last one spawned while nothing
  // has been despawned.
  pawforge::Entity newest_entity() const {
    const auto& records = contents.entities();
    for (std::size_t id = records.size(); id-- > 0;) {
      if (records[id].live) {
        return pawforge::Entity{.generation = records[id].generation, .id = static_cast<std::uint32_t>(id)};
      }
    }
    ADD_FAILURE() << "no live entity";
    return {};
  }

  pawforge_test::TestGameControl game = pawforge_test::make_test_game_control();
  pawforge::SceneContents contents;
  pawforge::SceneControl<grovewheel::PlayScene> control;
};

}  // namespace grovewheel_test
