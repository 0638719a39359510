#pragma once

// A scene's stores and queues without a scene type, for driving the game's
// systems one call at a time.

#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/sprite.hpp"
#include "scene/scene_contents.hpp"
#include "scene/scene_control.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace grovewheel_test {

class SceneFixture : public ::testing::Test {
 protected:
  // Queues one entity made of the given components and applies the queues.
  // Nothing here despawns, so entities get fresh ids in spawn order.
  template <class... C>
  pawforge::Entity spawn(C... components) {
    (queues.builder().with(std::move(components)), ...);
    queues.spawn();
    contents.apply_pending(queues);
    return pawforge::Entity{.generation = 0, .id = next_id++};
  }

  template <class T>
  T* get(pawforge::Entity entity) {
    return scene().store_mut<T>().get_mut(entity);
  }

  pawforge::SceneComponents& scene() { return contents.components(); }

  pawforge::SceneContents contents;
  pawforge::SceneQueues queues;
  std::uint32_t next_id = 0;
};

}  // namespace grovewheel_test
