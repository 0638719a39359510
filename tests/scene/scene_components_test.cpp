/*
 * Tests SceneComponents, which keeps one component store per registered type and gives each type
 * an index in the order it was first registered. store_mut registers a type on first use, while
 * store only reads and returns null for a type that is unregistered or whose store is borrowed.
 * borrow_store takes a store out and return_store puts it back under its own type, keeping any
 * changes made while it was out. The death tests fix the exact fatal messages for a second borrow,
 * for in-place use during a borrow, and for returning a store whose type the scene never
 * registered.
 */
#include "scene/scene_components.hpp"

#include "scene/test_components.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using pawforge::ComponentTypeId;
using pawforge::component_type_id;
using pawforge::Entity;
using pawforge::SceneComponents;
using scene_test::Body;
using scene_test::Drawable;
using scene_test::Sprite;

TEST(SceneComponents, RegistrationGivesIndicesInOrderAndOnlyOnce) {
  SceneComponents components;
  components.register_type<Sprite>();
  components.register_type<Body>();
  // Registering Sprite again keeps its index 0 and adds no entry, so types() still holds exactly
  // two ids.
  components.register_type<Sprite>();
  EXPECT_EQ(components.types(), (std::vector<ComponentTypeId>{component_type_id<Sprite>(), component_type_id<Body>()}));
  EXPECT_EQ(components.type_index(component_type_id<Sprite>()), 0u);
  EXPECT_EQ(components.type_index(component_type_id<Body>()), 1u);
  // A type that was never registered has no index, and asking for it is not fatal.
  EXPECT_EQ(components.type_index(component_type_id<Drawable>()), std::nullopt);
}

TEST(SceneComponents, StoreInPlaceIsAbsentUntilRegistered) {
  SceneComponents components;
  EXPECT_EQ(components.store<Body>(), nullptr);
  EXPECT_TRUE(components.types().empty());
  // store_mut on an unregistered type registers it, which is why types() grows from zero to one
  // entry.
  components.store_mut<Body>().singleton_mut().emplace(3);
  ASSERT_NE(components.store<Body>(), nullptr);
  EXPECT_EQ(components.store<Body>()->singleton()->value, 3);
  EXPECT_EQ(components.types().size(), 1u);
}

TEST(SceneComponents, BorrowedStoreIsAbsentInPlaceAndComesBackWithItsChanges) {
  SceneComponents components;
  components.store_mut<Body>().add(Entity{0, 4}, std::make_unique<Body>(1));
  auto bodies = components.borrow_store<Body>();
  // Two different types can be out at once; borrowing Sprite registers it, so types() counts two
  // entries while both stores are away.
  auto sprites = components.borrow_store<Sprite>();  // another type at the same time, registered on the way
  EXPECT_EQ(components.store<Body>(), nullptr);
  EXPECT_EQ(components.store<Sprite>(), nullptr);
  EXPECT_EQ(components.types().size(), 2u);
  bodies->get_mut(Entity{0, 4})->value = 2;
  sprites->singleton_mut().emplace(9);
  // The stores go back in the reverse of the borrow order, and each one lands under its own type.
  components.return_store(std::move(sprites));
  components.return_store(std::move(bodies));
  ASSERT_NE(components.store<Body>(), nullptr);
  EXPECT_EQ(components.store<Body>()->get(Entity{0, 4})->value, 2);
  EXPECT_EQ(components.store<Sprite>()->singleton()->value, 9);
  // Borrowing again after the return works.
  components.return_store(components.borrow_store<Body>());
  EXPECT_NE(components.store<Body>(), nullptr);
}

TEST(SceneComponentsDeathTest, SecondBorrowOfAStoreIsFatal) {
  PF_EXPECT_FATAL(
      {
        SceneComponents components;
        auto first = components.borrow_store<Body>();
        auto second = components.borrow_store<Body>();
      },
      "scene_components_test\\.cpp:[0-9]+: \nMissing value: component store borrowed while it is already borrowed\n");
}

TEST(SceneComponentsDeathTest, InPlaceUseWhileBorrowedIsFatal) {
  PF_EXPECT_FATAL(
      {
        SceneComponents components;
        auto bodies = components.borrow_store<Body>();
        components.store_mut<Body>();
      },
      "scene_components_test\\.cpp:[0-9]+: \nMissing value: component store used in place while it is borrowed\n");
}

TEST(SceneComponentsDeathTest, ReturningAStoreWithoutAMapEntryIsFatal) {
  PF_EXPECT_FATAL(
      {
        SceneComponents components;
        components.return_store(std::make_unique<pawforge::PackedComponentStore<Body>>());
      },
      "scene_components_test\\.cpp:[0-9]+: \nMissing value: returned component store has no entry in the scene\n");
}

}  // namespace
