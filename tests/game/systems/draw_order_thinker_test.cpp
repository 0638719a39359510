#include "systems/draw_order_thinker.hpp"

#include "game/systems/scene_fixture.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

class SortDrawables : public grovewheel_test::SceneFixture {
 protected:
  pawforge::Entity spawn_at(double y, double z = 0.0) {
    Body body;
    body.y = y;
    body.z = z;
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

// A body in the air beside one on the ground (z 0); +z is down, so the one in
// the air has a negative z. Depth is y alone: the height must neither push a
// body back nor bring it forward.
struct OffTheGroundCase {
  const char* name;
  double airborne_y;
  double airborne_z;
  double grounded_y;
  bool airborne_drawn_first;
};
void PrintTo(const OffTheGroundCase& c, std::ostream* os) { *os << c.name; }

const OffTheGroundCase OFF_THE_GROUND_CASES[] = {
    {"in_front_of_a_grounded_body", 110, -40, 100, false},
    {"behind_a_grounded_body", 90, -40, 100, true},
    {"just_in_front_and_high_up", 101, -80, 100, false},
    {"just_behind_and_high_up", 99, -80, 100, true},
};

class SortOffTheGround : public SortDrawables, public ::testing::WithParamInterface<OffTheGroundCase> {};

// Spawned in the order opposite to the one expected, so that the sort has to
// swap them.
TEST_P(SortOffTheGround, DrawsByYWhateverTheHeight) {
  const OffTheGroundCase& c = GetParam();
  pawforge::Entity airborne;
  pawforge::Entity grounded;
  if (c.airborne_drawn_first) {
    grounded = spawn_at(c.grounded_y);
    airborne = spawn_at(c.airborne_y, c.airborne_z);
  } else {
    airborne = spawn_at(c.airborne_y, c.airborne_z);
    grounded = spawn_at(c.grounded_y);
  }

  sort_drawables_by_depth(scene());

  const std::vector<std::uint32_t> expected =
      c.airborne_drawn_first ? std::vector{airborne.id, grounded.id} : std::vector{grounded.id, airborne.id};
  EXPECT_EQ(order(), expected);
  EXPECT_EQ(get<Drawable>(airborne)->depth, static_cast<float>(c.airborne_y));
}

INSTANTIATE_TEST_SUITE_P(Pairs, SortOffTheGround, ::testing::ValuesIn(OFF_THE_GROUND_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SortDrawables, ANanDepthIsFatal) {
  spawn_at(10);
  spawn_at(std::numeric_limits<double>::quiet_NaN());
  PF_EXPECT_FATAL(sort_drawables_by_depth(scene()), "Cannot order a drawable of NaN depth");
}

}  // namespace
}  // namespace grovewheel
