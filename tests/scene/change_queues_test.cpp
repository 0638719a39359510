/*
 * Tests the scene's deferred change queues. Systems queue spawns, component additions, removals
 * and despawns through the scene control, and apply_pending applies them in one pass: spawns, then
 * additions, then removals, then despawns. Freed entity ids are reused in the order they were
 * freed, each with the next generation, before fresh ids are handed out. Stale or out-of-range
 * handles are skipped, and the component count tracks every attached component except singletons.
 * The fixture calls apply_pending itself, standing in for the scene's own call after each system.
 */
#include "scene/scene.hpp"

#include "scene/test_components.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

using pawforge::component_type_id;
using pawforge::Entity;
using scene_test::Body;
using scene_test::Drawable;
using scene_test::Sprite;
using scene_test::Tracked;

struct QueueScene {
  // Scene needs a start hook from its parameter type; an empty one leaves the scene without
  // systems.
  static void start(pawforge::Scene<QueueScene>&, pawforge::GameControl&) {}
};

// A scene without systems; the tests queue through its control and apply the
// queues themselves, as the scene does after each system call.
class ChangeQueues : public ::testing::Test {
 protected:
  pawforge::SceneControl<QueueScene>& control() { return scene.control(); }

  // Spawns one entity carrying a Body with `value` and returns its handle.
  Entity spawn_body(int value) {
    // The spawned handle is found afterwards by searching the Body store for `value`, so each test
    // must give its bodies distinct values.
    control().builder().with(Body(value));
    control().spawn();
    scene.apply_pending();
    return handle_of_body(value);
  }

  Entity handle_of_body(int value) const {
    for (const auto& [body, entity] : bodies()->items()) {
      if (body.value == value) {
        return entity;
      }
    }
    // A non-fatal failure lets the test go on; the default Entity returned then makes the caller's
    // comparison fail as well.
    ADD_FAILURE() << "no body " << value;
    return Entity{};
  }

  const pawforge::PackedComponentStore<Body>* bodies() const {
    return scene.components().store<Body>();
  }

  // Live (generation, id) of every record.
  std::vector<Entity> live_entities() const {
    std::vector<Entity> live;
    const auto& table = scene.entities();
    // Scans the table in id order, so the result is sorted by id and skips dead records.
    for (std::uint32_t id = 0; id < table.size(); ++id) {
      if (table[id].live) {
        live.push_back(Entity{table[id].generation, id});
      }
    }
    return live;
  }

  pawforge::Scene<QueueScene> scene;
};

TEST_F(ChangeQueues, FreshScenesHandOutIdsFromZero) {
  EXPECT_EQ(scene.entity_count(), 0u);
  EXPECT_EQ(scene.component_count(), 0u);
  EXPECT_EQ(spawn_body(1), (Entity{0, 0}));
  EXPECT_EQ(spawn_body(2), (Entity{0, 1}));
  EXPECT_EQ(scene.entity_count(), 2u);
  EXPECT_EQ(scene.component_count(), 2u);
}

TEST_F(ChangeQueues, FreedIdIsReusedWithTheNextGenerationThenFreshIdsFollow) {
  const Entity first = spawn_body(1);
  spawn_body(2);
  control().despawn(first);
  scene.apply_pending();
  EXPECT_EQ(scene.entity_count(), 1u);
  // Id 0 freed by the despawn is taken again with generation 1, and only then does the next spawn
  // get the fresh id 2.
  EXPECT_EQ(spawn_body(3), (Entity{1, 0}));
  EXPECT_EQ(spawn_body(4), (Entity{0, 2}));
}

TEST_F(ChangeQueues, FreedIdsAreReusedInTheOrderTheyWereFreed) {
  for (int value = 0; value < 4; ++value) {
    spawn_body(value);
  }
  // Both despawns apply in one pass in queued order, freeing 2 before 0; id 3 is freed in a later
  // pass, so reuse runs 2, 0, 3 and then the fresh id 4.
  control().despawn(Entity{0, 2});
  control().despawn(Entity{0, 0});
  scene.apply_pending();
  control().despawn(Entity{0, 3});
  scene.apply_pending();
  EXPECT_EQ(spawn_body(10), (Entity{1, 2}));
  EXPECT_EQ(spawn_body(11), (Entity{1, 0}));
  EXPECT_EQ(spawn_body(12), (Entity{1, 3}));
  EXPECT_EQ(spawn_body(13), (Entity{0, 4}));
}

TEST_F(ChangeQueues, SpawnsApplyBeforeDespawnsSoTheFreedIdWaits) {
  const Entity old = spawn_body(1);
  // The despawn is queued first but spawns apply first, so id 0 is still taken when the new entity
  // is created and it gets id 1; id 0 is only free for the next spawn.
  control().despawn(old);
  control().builder().with(Body(2));
  control().spawn();
  scene.apply_pending();
  EXPECT_EQ(handle_of_body(2), (Entity{0, 1}));
  EXPECT_EQ(live_entities(), (std::vector<Entity>{{0, 1}}));
  EXPECT_EQ(bodies()->get(old), nullptr);
  EXPECT_EQ(spawn_body(3), (Entity{1, 0}));
}

TEST_F(ChangeQueues, SpawnWithoutComponentsStillCreatesAnEntity) {
  control().spawn();
  scene.apply_pending();
  EXPECT_EQ(live_entities(), (std::vector<Entity>{{0, 0}}));
  EXPECT_EQ(scene.entity_count(), 1u);
  EXPECT_EQ(scene.component_count(), 0u);
}

TEST_F(ChangeQueues, RepeatedDespawnFreesTheIdOnce) {
  const Entity entity = spawn_body(1);
  control().despawn(entity);
  // The duplicate in the same pass and the stale handle in the next pass must not free id 0 again;
  // otherwise the second spawn below would also get id 0 instead of the fresh id 1.
  control().despawn(entity);
  scene.apply_pending();
  control().despawn(entity);
  scene.apply_pending();
  EXPECT_EQ(scene.entity_count(), 0u);
  EXPECT_EQ(scene.component_count(), 0u);
  EXPECT_EQ(spawn_body(2), (Entity{1, 0}));
  EXPECT_EQ(spawn_body(3), (Entity{0, 1}));
}

struct IgnoredDespawnCase {
  const char* name;
  Entity handle;
};
void PrintTo(const IgnoredDespawnCase& c, std::ostream* os) { *os << c.name; }

// The scene holds entity (1, 0) (id 0 reused once) and nothing else.
const IgnoredDespawnCase IGNORED_DESPAWNS[] = {
    {"stale_generation", {0, 0}},
    {"future_generation", {2, 0}},
    {"beyond_the_table", {0, 7}},
};

class IgnoredDespawn : public ChangeQueues, public ::testing::WithParamInterface<IgnoredDespawnCase> {};

TEST_P(IgnoredDespawn, LeavesTheLiveEntityUntouched) {
  control().despawn(spawn_body(1));
  scene.apply_pending();
  const Entity current = spawn_body(2);
  ASSERT_EQ(current, (Entity{1, 0}));
  control().despawn(GetParam().handle);
  scene.apply_pending();
  EXPECT_EQ(live_entities(), (std::vector<Entity>{current}));
  ASSERT_NE(bodies()->get(current), nullptr);
  EXPECT_EQ(scene.entity_count(), 1u);
  EXPECT_EQ(scene.component_count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredDespawn, ::testing::ValuesIn(IGNORED_DESPAWNS),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChangeQueues, SpawnAttachesInReverseOrderSoTheLastTypeGetsTheFirstIndex) {
  // The builder is given Body, Drawable, Sprite, yet Sprite gets type index 0: components are
  // attached last-given first, and each new type takes the next index.
  control().builder().with(Body(1)).with(Drawable(1)).with(Sprite(1));
  control().spawn();
  scene.apply_pending();
  const auto& components = scene.components();
  EXPECT_EQ(components.type_index(component_type_id<Sprite>()), 0u);
  EXPECT_EQ(components.type_index(component_type_id<Drawable>()), 1u);
  EXPECT_EQ(components.type_index(component_type_id<Body>()), 2u);
  const auto& record = scene.entities().at(0);
  EXPECT_TRUE(record.component_set.test(0));
  EXPECT_TRUE(record.component_set.test(1));
  EXPECT_TRUE(record.component_set.test(2));
  EXPECT_FALSE(record.component_set.test(3));
  EXPECT_EQ(scene.component_count(), 3u);
}

TEST_F(ChangeQueues, SecondComponentOfATypeInOneSpawnKeepsTheLaterGiven) {
  auto token = std::make_shared<int>();
  // Attaching in reverse puts Body(2) and the second Tracked in first; the earlier duplicates are
  // then rejected and destroyed, leaving one copy of the token and two counted components.
  control().builder().with(Body(1)).with(Body(2)).with(Tracked(token)).with(Tracked(token));
  control().spawn();
  scene.apply_pending();
  EXPECT_EQ(handle_of_body(2), (Entity{0, 0}));
  EXPECT_EQ(bodies()->items().size(), 1u);
  EXPECT_EQ(scene_test::live_copies(token), 1);
  EXPECT_EQ(scene.component_count(), 2u);
}

TEST_F(ChangeQueues, DespawnRemovesTheComponentsOfEveryTypeItHad) {
  control().builder().with(Body(1)).with(Sprite(1));
  control().spawn();
  control().builder().with(Body(2));
  control().spawn();
  scene.apply_pending();
  ASSERT_EQ(scene.component_count(), 3u);
  // The singleton slot of a Drawable store holds a component but belongs to no entity, so the
  // count stays at 3 and the despawn below takes it from 3 to 1.
  scene.components().store_mut<Drawable>().singleton_mut().emplace();  // singletons are not counted
  control().despawn(Entity{0, 0});
  scene.apply_pending();
  EXPECT_EQ(scene.component_count(), 1u);
  EXPECT_EQ(bodies()->get(Entity{0, 0}), nullptr);
  EXPECT_EQ(scene.components().store<Sprite>()->get(Entity{0, 0}), nullptr);
  EXPECT_NE(bodies()->get(Entity{0, 1}), nullptr);
}

TEST_F(ChangeQueues, AdditionsApplyAfterSpawnsLastQueuedFirst) {
  control().spawn();
  // Entity (0, 0) does not exist until the spawn in the same pass applies, so these additions only
  // work because spawns come first; the last one queued is applied first, so Sprite(2) wins and
  // Sprite(1) is rejected.
  control().add_component(Entity{0, 0}, Sprite(1));
  control().add_component(Entity{0, 0}, Sprite(2));
  scene.apply_pending();
  const auto* sprites = scene.components().store<Sprite>();
  ASSERT_NE(sprites, nullptr);
  ASSERT_NE(sprites->get(Entity{0, 0}), nullptr);
  EXPECT_EQ(sprites->get(Entity{0, 0})->value, 2);
  EXPECT_EQ(scene.component_count(), 1u);
}

TEST_F(ChangeQueues, OnePassAppliesSpawnsAdditionsRemovalsDespawnsInThatOrder) {
  // Queued in the reverse of the order of application, each change needing
  // the one before it.
  control().despawn(Entity{0, 1});
  control().remove_component<Sprite>(Entity{0, 0});
  control().add_component(Entity{0, 0}, Sprite(1));
  control().builder().with(Body(1));
  control().spawn();
  control().builder().with(Body(2));
  control().spawn();
  scene.apply_pending();

  EXPECT_EQ(live_entities(), (std::vector<Entity>{Entity{0, 0}}));
  ASSERT_NE(scene.components().store<Sprite>(), nullptr);
  EXPECT_EQ(scene.components().store<Sprite>()->get(Entity{0, 0}), nullptr);
  EXPECT_EQ(bodies()->get(Entity{0, 1}), nullptr);
  EXPECT_EQ(scene.entity_count(), 1u);
  EXPECT_EQ(scene.component_count(), 1u);
}

TEST_F(ChangeQueues, AdditionToAMissingEntityIsDestroyed) {
  auto token = std::make_shared<int>();
  const Entity old = spawn_body(1);
  control().despawn(old);
  scene.apply_pending();
  // The handle is stale once id 0 has been despawned, so the Tracked component is destroyed; the
  // token's copy count of 0 below shows it was not kept anywhere.
  control().add_component(old, Tracked(token));
  scene.apply_pending();
  // The store was created for the type, but the stale handle got nothing.
  ASSERT_NE(scene.components().store<Tracked>(), nullptr);
  EXPECT_TRUE(scene.components().store<Tracked>()->items().empty());
  control().add_component(Entity{0, 9}, Sprite(1));
  scene.apply_pending();
  EXPECT_EQ(scene.components().store<Sprite>(), nullptr);  // beyond the table: no store either
  EXPECT_EQ(scene_test::live_copies(token), 0);
  EXPECT_EQ(scene.component_count(), 0u);
}

TEST_F(ChangeQueues, RemovalTakesOneComponentAndClearsItsBit) {
  control().builder().with(Body(1)).with(Sprite(1));
  control().spawn();
  scene.apply_pending();
  const Entity entity{0, 0};
  // The index is read before the removal so the record's bit can be checked afterwards.
  const auto sprite_index = *scene.components().type_index(component_type_id<Sprite>());
  control().remove_component<Sprite>(entity);
  control().remove_component<Drawable>(entity);  // never registered: skipped
  control().remove_component<Body>(Entity{1, 0});  // stale: skipped
  scene.apply_pending();
  EXPECT_EQ(scene.components().store<Sprite>()->get(entity), nullptr);
  EXPECT_NE(bodies()->get(entity), nullptr);
  EXPECT_FALSE(scene.entities()[0].component_set.test(sprite_index));
  EXPECT_EQ(scene.component_count(), 1u);
  // A removal and a despawn of the same entity count each component once.
  control().remove_component<Body>(entity);
  control().despawn(entity);
  scene.apply_pending();
  EXPECT_EQ(scene.component_count(), 0u);
  EXPECT_EQ(scene.entity_count(), 0u);
}

TEST_F(ChangeQueues, WritingTheRecordOfTheNextIdAppendsIt) {
  // An empty table's next id is 0, so the record is appended, and it keeps the given generation 4
  // instead of starting at 0.
  scene.write_entity_record(Entity{4, 0});
  EXPECT_EQ(live_entities(), (std::vector<Entity>{{4, 0}}));
  EXPECT_EQ(scene.entity_count(), 1u);
}

TEST(ChangeQueuesDeathTest, RecordPastTheEndOfTheTableIsFatal) {
  // After id 0 the table holds one record, so the highest id that can be written is 1; id 3 leaves
  // a gap and is fatal. The expected message is a pattern, hence the escaped dot.
  PF_EXPECT_FATAL(
      {
        pawforge::Scene<QueueScene> scene;
        scene.write_entity_record(Entity{0, 0});
        scene.write_entity_record(Entity{0, 3});
      },
      "\nUnexpected entity ID number\\. Got 3, expected 1 or lower\n");
}

// attach_component is called directly on a scene with no store yet for Body, so the scene has no
// factory to create one and stops.
TEST(ChangeQueuesDeathTest, FirstAttachmentWithoutAFactoryIsFatal) {
  PF_EXPECT_FATAL(
      {
        pawforge::Scene<QueueScene> scene;
        scene.write_entity_record(Entity{0, 0});
        scene.attach_component(Entity{0, 0}, std::make_unique<Body>(1), component_type_id<Body>());
      },
      "\nMissing value: no store factory for a spawned component type\n");
}

}  // namespace
