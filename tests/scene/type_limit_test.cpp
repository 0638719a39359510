/*
 * Checks the per-scene cap of MAX_COMPONENT_TYPES, which the messages give as 1024. Exactly that
 * many types register, and registering a known id again changes nothing even when the scene is
 * full. One more type is fatal both through register_type and through spawning an entity that
 * carries a new component type, with the spawn applied by apply_pending.
 */
#include "scene/scene.hpp"

#include "scene/test_components.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using pawforge::ComponentTypeId;
using pawforge::MAX_COMPONENT_TYPES;

// Fills the scene with the limit of types under made-up ids (1, 2, ...), which
// no real type has: real ids are addresses.
void register_limit(pawforge::SceneComponents& components) {
  // The ids run from 1 to 1024 and receive indices 0 to 1023, so id 1024 gets index 1023.
  for (std::uint64_t n = 1; n <= MAX_COMPONENT_TYPES; ++n) {
    components.register_store(ComponentTypeId{n}, pawforge::StoreFactory::of<scene_test::Sprite>());
  }
}

struct LimitScene {
  // A scene type whose start does nothing, so that Scene<LimitScene> can be built for the spawn
  // path.
  static void start(pawforge::Scene<LimitScene>&, pawforge::GameControl&) {}
};

TEST(TypeLimit, SceneHoldsExactlyTheLimit) {
  pawforge::SceneComponents components;
  register_limit(components);
  EXPECT_EQ(components.types().size(), 1024u);
  EXPECT_EQ(components.type_index(ComponentTypeId{1024}), 1023u);
  components.register_store(ComponentTypeId{7}, pawforge::StoreFactory::of<scene_test::Sprite>());
  EXPECT_EQ(components.types().size(), 1024u);  // already registered: no change, no error
}

TEST(TypeLimitDeathTest, RegisteringOneMoreTypeIsFatal) {
  PF_EXPECT_FATAL(
      {
        pawforge::SceneComponents components;
        register_limit(components);
        components.register_type<scene_test::Body>();
      },
      "\nToo many component types in this scene! Limit is 1024\n");
}

TEST(TypeLimitDeathTest, AttachingOneMoreTypeIsFatal) {
  PF_EXPECT_FATAL(
      {
        pawforge::Scene<LimitScene> scene;
        register_limit(scene.components());
        scene.control().builder().with(scene_test::Body(1));
        scene.control().spawn();
        scene.apply_pending();
      },
      "\nToo many component types in this scene! Limit is 1024\n");
}

}  // namespace
