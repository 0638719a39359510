/*
 * Tests the component stores. PackedComponentStore keeps (component, entity) rows in a packed
 * array with an index by entity id, and a lookup matches only the row's generation. By default a
 * removal only marks its row; flush_removals then drops marked rows, keeping the order of the
 * rest, and returns the rows. Built with false, the store instead moves the last row into the hole
 * at once. Also covered: stable sorting, the singleton slot, destruction on release, the
 * discarding NullComponentStore, StoreFactory, type ids and their hash, and Component downcasts.
 */
#include "scene/component_type_id.hpp"
#include "scene/null_component_store.hpp"
#include "scene/packed_component_store.hpp"
#include "scene/store_factory.hpp"

#include "scene/test_components.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using pawforge::ComponentTypeId;
using pawforge::Entity;
using pawforge::PackedComponentStore;
using scene_test::Body;
using scene_test::Drawable;
using scene_test::Sprite;
using scene_test::Tracked;

// Takes the id first and defaults the generation to 0, while Entity's own initializer takes the
// generation first.
constexpr Entity e(std::uint32_t id, std::uint64_t generation = 0) { return Entity{generation, id}; }

std::unique_ptr<pawforge::Component> body(int value) { return std::make_unique<Body>(value); }

// (value, entity id) of every row, in store order.
template <class T>
std::vector<std::pair<int, std::uint32_t>> rows(std::span<const typename PackedComponentStore<T>::Row> items) {
  std::vector<std::pair<int, std::uint32_t>> out;
  for (const auto& [component, entity] : items) {
    out.emplace_back(component.value, entity.id);
  }
  return out;
}

using Rows = std::vector<std::pair<int, std::uint32_t>>;

class BodyStore : public ::testing::Test {
 protected:
  // Rows for ids 0..count-1 with values 10, 11, ...
  void fill(std::uint32_t count) {
    // Values are 10 plus the id, so fill(3) gives rows (10, 0), (11, 1), (12, 2). ASSERT_TRUE
    // inside this void helper returns only from the helper, not from the test.
    for (std::uint32_t id = 0; id < count; ++id) {
      ASSERT_TRUE(store.add(e(id), body(10 + static_cast<int>(id))));
    }
  }

  PackedComponentStore<Body> store;
};

TEST_F(BodyStore, GetFindsComponentOnlyWithTheRowsGeneration) {
  ASSERT_TRUE(store.add(e(3, 2), body(7)));
  ASSERT_NE(store.get(e(3, 2)), nullptr);
  EXPECT_EQ(store.get(e(3, 2))->value, 7);
  store.get_mut(e(3, 2))->value = 8;
  EXPECT_EQ(store.get(e(3, 2))->value, 8);
  // Generation must match exactly: both the older generation 1 and the newer generation 3 miss the
  // row stored at generation 2.
  EXPECT_EQ(store.get(e(3, 1)), nullptr);
  EXPECT_EQ(store.get_mut(e(3, 3)), nullptr);
  EXPECT_EQ(store.get(e(2, 2)), nullptr);
  EXPECT_EQ(store.get(e(4000)), nullptr);
}

TEST_F(BodyStore, AddFarBeyondTheIndexGrowsIt) {
  ASSERT_TRUE(store.add(e(100000), body(1)));
  ASSERT_TRUE(store.add(e(2), body(2)));
  EXPECT_EQ(store.get(e(100000))->value, 1);
  EXPECT_EQ(store.get(e(2))->value, 2);
  // Rows stay in insertion order however far apart the ids are; only the id index grows.
  EXPECT_EQ(rows<Body>(store.items()), (Rows{{1, 100000}, {2, 2}}));
}

TEST_F(BodyStore, SecondAddForAnIdIsDiscardedWhateverItsGeneration) {
  ASSERT_TRUE(store.add(e(1, 0), body(1)));
  EXPECT_FALSE(store.add(e(1, 0), body(2)));
  // A second add is refused by id alone; even a newer generation cannot replace the row, and its
  // component is not kept.
  EXPECT_FALSE(store.add(e(1, 5), body(3)));
  EXPECT_EQ(store.get(e(1, 0))->value, 1);
  EXPECT_EQ(store.get(e(1, 5)), nullptr);
  EXPECT_EQ(store.items().size(), 1u);
}

TEST_F(BodyStore, ComponentOfAnotherTypeIsDestroyedAndRejected) {
  auto token = std::make_shared<int>();
  // The store accepts only its own component type; the wrong type is destroyed, as the token's
  // count of 0 shows.
  EXPECT_FALSE(store.add(e(0), std::make_unique<Tracked>(token)));
  EXPECT_EQ(scene_test::live_copies(token), 0);
  EXPECT_FALSE(store.add(e(0), std::make_unique<Sprite>(1)));
  EXPECT_TRUE(store.items().empty());
  EXPECT_EQ(store.get(e(0)), nullptr);
}

TEST_F(BodyStore, RemovedEntityIsGoneBeforeCompaction) {
  fill(3);
  EXPECT_TRUE(store.remove(e(1)));
  EXPECT_EQ(store.get(e(1)), nullptr);
  EXPECT_EQ(store.items().size(), 3u);  // the row waits for the next compaction
  // The row is already unreachable and marked, so a second removal of the same id finds nothing.
  EXPECT_FALSE(store.remove(e(1)));
}

struct RemoveMissCase {
  const char* name;
  Entity entity;
};
void PrintTo(const RemoveMissCase& c, std::ostream* os) { *os << c.name; }

// The store below holds ids 0 and 3 at generation 0 and id 1 at generation 1, so each case misses
// in a different way: past the index, no row, older generation, newer generation.
const RemoveMissCase REMOVE_MISSES[] = {
    {"id_beyond_index", e(50)},
    {"id_without_component", e(2)},
    {"stale_generation", e(1, 0)},
    {"future_generation", e(1, 2)},
};

class RemoveMiss : public ::testing::TestWithParam<RemoveMissCase> {};

TEST_P(RemoveMiss, ReturnsFalseAndChangesNothing) {
  PackedComponentStore<Body> store;
  ASSERT_TRUE(store.add(e(0), body(10)));
  ASSERT_TRUE(store.add(e(1, 1), body(11)));
  ASSERT_TRUE(store.add(e(3), body(13)));
  EXPECT_FALSE(store.remove(GetParam().entity));
  // flush_removals returns the rows after compaction; with nothing marked, all three come back in
  // order.
  EXPECT_EQ(rows<Body>(store.flush_removals()), (Rows{{10, 0}, {11, 1}, {13, 3}}));
  EXPECT_EQ(store.get(e(1, 1))->value, 11);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveMiss, ::testing::ValuesIn(REMOVE_MISSES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BodyStore, FlushDropsMarkedRowsKeepingOrderAndReindexes) {
  fill(5);
  ASSERT_TRUE(store.remove(e(1)));
  ASSERT_TRUE(store.remove(e(3)));
  // Marked rows 1 and 3 go, and rows 0, 2 and 4 keep their relative order; the loop below shows
  // the index now points at their new positions.
  EXPECT_EQ(rows<Body>(store.flush_removals()), (Rows{{10, 0}, {12, 2}, {14, 4}}));
  for (const std::uint32_t id : {0u, 2u, 4u}) {
    ASSERT_NE(store.get(e(id)), nullptr) << id;
    EXPECT_EQ(store.get(e(id))->value, 10 + static_cast<int>(id));
  }
  EXPECT_EQ(store.get(e(1)), nullptr);
  EXPECT_EQ(store.get(e(3)), nullptr);
  EXPECT_EQ(rows<Body>(store.flush_removals()), (Rows{{10, 0}, {12, 2}, {14, 4}}));
}

TEST_F(BodyStore, FlushDestroysRemovedComponents) {
  PackedComponentStore<Tracked> tracked;
  auto token = std::make_shared<int>();
  ASSERT_TRUE(tracked.add(e(0), std::make_unique<Tracked>(token)));
  ASSERT_TRUE(tracked.add(e(1), std::make_unique<Tracked>(token)));
  ASSERT_TRUE(tracked.remove(e(0)));
  // After remove the marked row still owns its component, so two copies live until the flush
  // destroys one.
  EXPECT_EQ(scene_test::live_copies(token), 2);
  tracked.flush_removals();
  EXPECT_EQ(scene_test::live_copies(token), 1);
}

TEST_F(BodyStore, RemoveThenAddBeforeCompactionLeavesOneNewRowAtTheEnd) {
  fill(3);
  ASSERT_TRUE(store.remove(e(0)));
  // The id can be added again right after its removal, before compaction; the new row goes to the
  // end, so after the flush the order is 11, 12, 99.
  ASSERT_TRUE(store.add(e(0), body(99)));
  EXPECT_EQ(rows<Body>(store.flush_removals()), (Rows{{11, 1}, {12, 2}, {99, 0}}));
  EXPECT_EQ(store.get(e(0))->value, 99);
  EXPECT_EQ(store.get(e(1))->value, 11);
}

TEST_F(BodyStore, ReusedIdWithNextGenerationReplacesTheOldRow) {
  fill(2);
  ASSERT_TRUE(store.remove(e(0, 0)));
  ASSERT_TRUE(store.add(e(0, 1), body(50)));
  EXPECT_EQ(rows<Body>(store.flush_removals()), (Rows{{11, 1}, {50, 0}}));
  EXPECT_EQ(store.get(e(0, 0)), nullptr);
  EXPECT_EQ(store.get(e(0, 1))->value, 50);
}

TEST_F(BodyStore, SingletonBelongsToNoEntity) {
  EXPECT_FALSE(store.singleton().has_value());
  store.singleton_mut().emplace(5);
  store.singleton_mut()->value += 1;
  EXPECT_EQ(store.singleton()->value, 6);
  EXPECT_TRUE(store.items().empty());
}

// On release the store destroys live rows, rows marked but not yet flushed, and the singleton:
// three copies before, none after.
TEST(StoreRelease, DestroysRowsRemovedRowsAndSingleton) {
  auto token = std::make_shared<int>();
  {
    PackedComponentStore<Tracked> store;
    ASSERT_TRUE(store.add(e(0), std::make_unique<Tracked>(token)));
    ASSERT_TRUE(store.add(e(1), std::make_unique<Tracked>(token)));
    ASSERT_TRUE(store.remove(e(1)));
    store.singleton_mut().emplace(token);
    EXPECT_EQ(scene_test::live_copies(token), 3);
  }
  EXPECT_EQ(scene_test::live_copies(token), 0);
}

class DrawableSort : public ::testing::Test {
 protected:
  void add(std::uint32_t id, float depth) {
    ASSERT_TRUE(store.add(e(id), std::make_unique<Drawable>(static_cast<int>(id), depth)));
  }
  void sort() {
    store.sort_by([](const Drawable& a, const Drawable& b) { return a.depth < b.depth; });
  }
  std::vector<std::uint32_t> order() const {
    std::vector<std::uint32_t> ids;
    for (const auto& row : store.items()) {
      ids.push_back(row.entity.id);
    }
    return ids;
  }

  PackedComponentStore<Drawable> store;
};

TEST_F(DrawableSort, IsStableAndLookupsFollowTheRows) {
  add(0, 5.0f);
  add(1, 1.0f);
  add(2, 5.0f);
  add(3, 1.0f);
  add(4, 3.0f);
  sort();
  // The sort is stable: depths 5, 1, 5, 1, 3 give 1, 3, 4, 0, 2, with ids 1 and 3 (depth 1) and 0
  // and 2 (depth 5) keeping their insertion order.
  EXPECT_EQ(order(), (std::vector<std::uint32_t>{1, 3, 4, 0, 2}));
  for (std::uint32_t id = 0; id < 5; ++id) {
    ASSERT_NE(store.get(e(id)), nullptr);
    EXPECT_EQ(store.get(e(id))->value, static_cast<int>(id));
  }
  store.get_mut(e(0))->depth = 0.0f;
  sort();
  EXPECT_EQ(order(), (std::vector<std::uint32_t>{0, 1, 3, 4, 2}));
}

// A row still waiting for compaction must not be found again after a sort,
// even though it moved.
TEST_F(DrawableSort, RowMarkedForRemovalStaysUnreachable) {
  add(0, 3.0f);
  add(1, 2.0f);
  add(2, 1.0f);
  ASSERT_TRUE(store.remove(e(1)));
  // The sort moves the marked row but must keep it marked, so id 1 stays unfound and the flush
  // still drops it, leaving 2 then 0.
  sort();
  EXPECT_EQ(store.get(e(1)), nullptr);
  EXPECT_EQ(store.get(e(2))->value, 2);
  store.flush_removals();
  EXPECT_EQ(order(), (std::vector<std::uint32_t>{2, 0}));
  EXPECT_EQ(store.get(e(0))->value, 0);
  EXPECT_EQ(store.get(e(1)), nullptr);
}

class UnorderedStore : public ::testing::Test {
 protected:
  // Built with false, the store removes rows at once instead of deferring them.
  PackedComponentStore<Body> store{false};
};

TEST_F(UnorderedStore, RemovalMovesTheLastRowIntoTheHole) {
  for (std::uint32_t id = 0; id < 4; ++id) {
    ASSERT_TRUE(store.add(e(id), body(10 + static_cast<int>(id))));
  }
  ASSERT_TRUE(store.remove(e(1)));
  // Removing id 1 from rows 0, 1, 2, 3 moves the last row (id 3) into slot 1, and its index entry
  // follows it.
  EXPECT_EQ(rows<Body>(store.items()), (Rows{{10, 0}, {13, 3}, {12, 2}}));
  EXPECT_EQ(store.get(e(3))->value, 13);
  EXPECT_EQ(store.get(e(1)), nullptr);
  // Removing the last row needs no move; the store just shrinks.
  ASSERT_TRUE(store.remove(e(2)));  // the last row itself
  EXPECT_EQ(rows<Body>(store.items()), (Rows{{10, 0}, {13, 3}}));
  EXPECT_EQ(store.get(e(2)), nullptr);
  ASSERT_TRUE(store.add(e(2), body(22)));
  EXPECT_EQ(store.get(e(2))->value, 22);
  EXPECT_EQ(store.get(e(3))->value, 13);
}

TEST_F(UnorderedStore, RemovingTheOnlyRowEmptiesTheStore) {
  ASSERT_TRUE(store.add(e(0), body(1)));
  ASSERT_TRUE(store.remove(e(0)));
  EXPECT_TRUE(store.items().empty());
  EXPECT_EQ(store.get(e(0)), nullptr);
  EXPECT_FALSE(store.remove(e(0)));
}

TEST(NullComponentStore, DiscardsEverything) {
  pawforge::NullComponentStore store;
  auto token = std::make_shared<int>();
  // The null store takes ownership of the component and destroys it, so the token count falls to
  // 0.
  EXPECT_FALSE(store.add(e(0), std::make_unique<Tracked>(token)));
  EXPECT_EQ(scene_test::live_copies(token), 0);
  EXPECT_FALSE(store.remove(e(0)));
}

TEST(StoreFactory, CreatesAnEmptyStoreOfItsType) {
  const auto factory = pawforge::StoreFactory::of<Sprite>();
  std::unique_ptr<pawforge::ComponentStore> created = factory.call();
  auto* typed = created->downcast_mut<PackedComponentStore<Sprite>>();
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(typed->items().empty());
  EXPECT_FALSE(typed->singleton().has_value());
  EXPECT_EQ(created->downcast<PackedComponentStore<Body>>(), nullptr);
  // Removal is deferred: the order of the remaining rows survives.
  ASSERT_TRUE(typed->add(e(0), std::make_unique<Sprite>(0)));
  ASSERT_TRUE(typed->add(e(1), std::make_unique<Sprite>(1)));
  ASSERT_TRUE(typed->add(e(2), std::make_unique<Sprite>(2)));
  ASSERT_TRUE(typed->remove(e(0)));
  EXPECT_EQ(rows<Sprite>(typed->flush_removals()), (Rows{{1, 1}, {2, 2}}));
}

TEST(ComponentTypeId, IsDistinctPerComponentAndStoreTypeAndStable) {
  const std::vector<ComponentTypeId> ids = {
      pawforge::component_type_id<Body>(),
      pawforge::component_type_id<Sprite>(),
      pawforge::component_type_id<PackedComponentStore<Body>>(),
      pawforge::component_type_id<PackedComponentStore<Sprite>>(),
      pawforge::component_type_id<pawforge::NullComponentStore>(),
  };
  // Every pair is checked, so all five ids must differ, even for store types wrapping different
  // component types.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    for (std::size_t j = i + 1; j < ids.size(); ++j) {
      EXPECT_NE(ids[i], ids[j]) << i << " " << j;
    }
  }
  EXPECT_EQ(pawforge::component_type_id<Body>(), ids[0]);
  // The id an instance reports must match the id computed from its type.
  EXPECT_EQ(Body(1).type_id(), ids[0]);
  EXPECT_EQ(PackedComponentStore<Body>().type_id(), ids[2]);
  EXPECT_EQ(pawforge::NullComponentStore().type_id(), ids[4]);
}

struct HashCase {
  const char* name;
  std::uint64_t id;
  std::uint32_t hash;
};
void PrintTo(const HashCase& c, std::ostream* os) { *os << c.name; }

// Worked out by hand from h = (rotl(lo * K, 5) ^ hi) * K mod 2^32.
const HashCase HASH_CASES[] = {
    {"zero", 0, 0},
    {"one", 1, 0x5d078174u},
    {"high_half_only", std::uint64_t{1} << 32, 0x27220a95u},
    {"both_halves", 0xdeadbeef12345678u, 0x32250b1fu},
    {"pointer_like", 0x00007ffc12345670u, 0xc46857edu},
};

class TypeIdHash : public ::testing::TestWithParam<HashCase> {};

TEST_P(TypeIdHash, MatchesTheMultiplicativeHash) {
  EXPECT_EQ(pawforge::ComponentTypeIdHash{}(ComponentTypeId{GetParam().id}), GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeIdHash, ::testing::ValuesIn(HASH_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ComponentDowncast, SucceedsOnlyForTheObjectsType) {
  std::unique_ptr<pawforge::Component> component = std::make_unique<Sprite>(4);
  ASSERT_NE(component->downcast<Sprite>(), nullptr);
  EXPECT_EQ(component->downcast<Sprite>()->value, 4);
  EXPECT_EQ(component->downcast<Body>(), nullptr);
  EXPECT_EQ(component->downcast_mut<Body>(), nullptr);
  component->downcast_mut<Sprite>()->value = 5;
  // downcast_owned to the wrong type returns null.
  EXPECT_EQ(pawforge::Component::downcast_owned<Body>(std::make_unique<Sprite>(1)), nullptr);
  // The value 5 written above through downcast_mut shows the owned pointer is the same object, now
  // held as a Sprite.
  std::unique_ptr<Sprite> owned = pawforge::Component::downcast_owned<Sprite>(std::move(component));
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->value, 5);
}

}  // namespace
