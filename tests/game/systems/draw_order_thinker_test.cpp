#include "systems/draw_order_thinker.hpp"

#include "game/systems/scene_fixture.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace grovewheel {
namespace {

class SortDrawables : public grovewheel_test::SceneFixture {
 protected:
  pawforge::Entity spawn_at(double y) {
    Body body;
    body.y = y;
    return spawn(body, Drawable{});
  }

  void set_y(pawforge::Entity entity, double y) { get<Body>(entity)->y = y; }

  // Entity ids of the Drawable store's rows, in store order.
  std::vector<std::uint32_t> order() {
    std::vector<std::uint32_t> ids;
    for (const auto& row : scene().store<Drawable>()->items()) {
      ids.push_back(row.entity.id);
    }
    return ids;
  }
};

TEST_F(SortDrawables, OrdersByBodyYAndKeepsTheDepthOfDrawablesWithoutBody) {
  const pawforge::Entity front = spawn_at(300.5);
  const pawforge::Entity back = spawn_at(120.25);
  Drawable loose;
  loose.depth = 200.0f;
  const pawforge::Entity no_body = spawn(loose);

  sort_drawables_by_depth(scene());

  EXPECT_EQ(order(), (std::vector{back.id, no_body.id, front.id}));
  EXPECT_EQ(get<Drawable>(front)->depth, 300.5f);
  EXPECT_EQ(get<Drawable>(back)->depth, 120.25f);
  EXPECT_EQ(get<Drawable>(no_body)->depth, 200.0f);
}

// Ties keep the order of the previous tick, not the order of arrival.
TEST_F(SortDrawables, TiesKeepTheirOrderAcrossTicks) {
  const pawforge::Entity a = spawn_at(100);
  const pawforge::Entity b = spawn_at(50);
  const pawforge::Entity c = spawn_at(100);
  sort_drawables_by_depth(scene());
  EXPECT_EQ(order(), (std::vector{b.id, a.id, c.id}));

  set_y(b, 100);
  for (int tick = 0; tick < 3; ++tick) {
    sort_drawables_by_depth(scene());
    EXPECT_EQ(order(), (std::vector{b.id, a.id, c.id}));
  }

  set_y(c, 10);
  sort_drawables_by_depth(scene());
  EXPECT_EQ(order(), (std::vector{c.id, b.id, a.id}));
  // Lookups by entity follow the moved rows.
  EXPECT_EQ(get<Drawable>(c)->depth, 10.0f);
  EXPECT_EQ(get<Drawable>(a)->depth, 100.0f);
}

TEST_F(SortDrawables, RemovedDrawablesAreDroppedBeforeSorting) {
  const pawforge::Entity a = spawn_at(100);
  const pawforge::Entity b = spawn_at(50);
  queues.despawn(a);
  contents.apply_pending(queues);
  sort_drawables_by_depth(scene());
  EXPECT_EQ(order(), (std::vector{b.id}));
}

TEST_F(SortDrawables, RegistersBodyThenDrawableInAnEmptyScene) {
  sort_drawables_by_depth(scene());
  EXPECT_EQ(scene().types(), (std::vector{pawforge::component_type_id<Body>(),
                                          pawforge::component_type_id<Drawable>()}));
}

// Positions past the float range order as infinities instead of reaching an
// undefined conversion.
TEST_F(SortDrawables, HugePositionsOrderAsInfinities) {
  const pawforge::Entity far = spawn_at(1e300);
  const pawforge::Entity near = spawn_at(-1e300);
  sort_drawables_by_depth(scene());
  EXPECT_EQ(order(), (std::vector{near.id, far.id}));
  EXPECT_EQ(get<Drawable>(far)->depth, std::numeric_limits<float>::infinity());
}

TEST_F(SortDrawables, ANanDepthIsFatal) {
  spawn_at(10);
  spawn_at(std::numeric_limits<double>::quiet_NaN());
  PF_EXPECT_FATAL(sort_drawables_by_depth(scene()), "Cannot order a drawable of NaN depth");
}

}  // namespace
}  // namespace grovewheel
