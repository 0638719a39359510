/*
 * Tests two per-tick thinkers driven through the fixture's tick. WateringCanThinker picks the idle
 * or held animation from carried, mirrors scale_x for facing_left and resets scale_y to 1, but
 * only for cans with a Body. SeedBagThinker records a rest height below the spawn z and bobs Body
 * z about it, with a phase that lags along x and y. It keeps the Drawable hidden while hide_timer
 * counts down, and a bag without a Drawable is left alone.
 */
#include "game/systems/play_thinker_fixture.hpp"
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/object_components.hpp"
#include "objects/sprite.hpp"
#include "systems/seed_bag_thinker.hpp"
#include "systems/watering_can_thinker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace grovewheel {
namespace {

WateringCan can_with(bool carried, bool facing_left) {
  WateringCan can;
  can.carried = carried;
  can.facing_left = facing_left;
  return can;
}

class WateringCanLooks : public grovewheel_test::PlayThinkerFixture {
 protected:
  // Reads index 0 as idle, which holds because animations_named is given idle first.
  std::string shown(pawforge::Entity entity) { return get<Sprite>(entity)->shown_anim == 0 ? "idle" : "held"; }

  std::shared_ptr<const AnimationSet> cans = grovewheel_test::animations_named({"idle", "held"});
  WateringCanThinker thinker;
};

struct CanCase {
  const char* name;
  bool carried, facing_left;
  const char* animation;
  float scale_x;
};
void PrintTo(const CanCase& c, std::ostream* os) { *os << c.name; }

const CanCase CAN_CASES[] = {
    {"standing", false, false, "idle", 1.0f},
    {"standing_turned_left", false, true, "idle", -1.0f},
    {"carried", true, false, "held", 1.0f},
    {"carried_facing_left", true, true, "held", -1.0f},
};

class CanLook : public WateringCanLooks, public ::testing::WithParamInterface<CanCase> {};

TEST_P(CanLook, FollowsCarriedAndFacing) {
  const CanCase& c = GetParam();
  Sprite sprite(cans);
  // A scale_y of 3 shows the thinker writing 1 back.
  sprite.scale_y = 3.0f;
  // Start from the other animation, so that both switches are seen.
  sprite.set_animation(c.carried ? "idle" : "held");
  const pawforge::Entity can = spawn(can_with(c.carried, c.facing_left), Body{}, sprite);

  tick(thinker);

  EXPECT_EQ(shown(can), c.animation);
  EXPECT_EQ(get<Sprite>(can)->scale_x, c.scale_x);
  EXPECT_EQ(get<Sprite>(can)->scale_y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanLook, ::testing::ValuesIn(CAN_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WateringCanLooks, CarriedCanKeepsRunningItsAnimation) {
  const pawforge::Entity can = spawn(can_with(true, false), Body{}, Sprite(cans));
  tick(thinker);
  // Two advances leave timer at 2; the next tick must not restart the held animation it already
  // shows.
  get<Sprite>(can)->advance();
  get<Sprite>(can)->advance();

  tick(thinker);

  EXPECT_EQ(shown(can), "held");
  EXPECT_EQ(get<Sprite>(can)->timer, 2.0);
}

TEST_F(WateringCanLooks, CanWithoutBodyIsLeftAlone) {
  const pawforge::Entity can = spawn(can_with(true, true), Sprite(cans));

  tick(thinker);

  // Without a Body nothing changes: the can stays idle at scale_x 1 even though it is carried and
  // faces left.
  EXPECT_EQ(shown(can), "idle");
  EXPECT_EQ(get<Sprite>(can)->scale_x, 1.0f);
}

class SeedBagBobbing : public grovewheel_test::PlayThinkerFixture {
 protected:
  // Builds a 24-unit cube at the given spot with a Drawable; a hide_timer of 0 leaves the bag
  // shown.
  pawforge::Entity bag_at(double x, double y, double z, std::uint32_t hide_timer = 0) {
    Body body;
    body.x = x;
    body.y = y;
    body.z = z;
    body.size_x = 24;
    body.size_y = 24;
    body.size_z = 24;
    SeedBag bag;
    bag.hide_timer = hide_timer;
    return spawn(bag, body, Drawable{});
  }

  SeedBagThinker thinker;
};

// A bag spawned at z 48 rests at 44 and swings 4 units about it; its phase
// lags 0.3 ticks per unit along x and y.
struct BobCase {
  const char* name;
  double x, y;
  int ticks;
  double z;
};
void PrintTo(const BobCase& c, std::ostream* os) { *os << c.name; }

// At x 10 the lag is 3 ticks. Tick 1 there sits below rest at 42.8, and tick 4 matches the
// origin's tick 1 at 44. Tick 17 at the origin sits near the top, 44 plus 4.
const BobCase BOB_CASES[] = {
    {"first_tick_at_the_origin", 0, 0, 1, 44.0},
    {"quarter_turn_later", 0, 0, 17, 47.99829441216602},
    {"lagging_three_ticks", 10, 0, 1, 42.81791917335464},
    {"lagging_bag_catches_up", 10, 0, 4, 44.0},
    {"far_along_the_street", 100, 50, 1, 47.91012047066039},
};

class BagBob : public SeedBagBobbing, public ::testing::WithParamInterface<BobCase> {};

TEST_P(BagBob, SwingsAboutItsRestHeight) {
  const BobCase& c = GetParam();
  const pawforge::Entity bag = bag_at(c.x, c.y, 48);

  for (int t = 0; t < c.ticks; ++t) {
    tick(thinker);
  }

  EXPECT_EQ(get<SeedBag>(bag)->base_z, 44.0);
  EXPECT_NEAR(get<Body>(bag)->z, c.z, 1e-9);
  // frame counts the ticks the bag has bobbed.
  EXPECT_EQ(get<SeedBag>(bag)->frame, static_cast<std::uint32_t>(c.ticks));
}

INSTANTIATE_TEST_SUITE_P(Cases, BagBob, ::testing::ValuesIn(BOB_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SeedBagBobbing, StaysBetweenFourAboveAndBelowItsRest) {
  const pawforge::Entity bag = bag_at(0, 0, 48);
  // Both extremes start at the spawn z of 48, inside the expected 40 to 48 band.
  double lowest = 48;
  double highest = 48;
  for (int t = 0; t < 200; ++t) {
    tick(thinker);
    lowest = std::min(lowest, get<Body>(bag)->z);
    highest = std::max(highest, get<Body>(bag)->z);
  }
  EXPECT_EQ(get<SeedBag>(bag)->base_z, 44.0);
  EXPECT_GE(lowest, 40.0);
  EXPECT_LT(lowest, 40.01);
  EXPECT_LE(highest, 48.0);
  EXPECT_GT(highest, 47.99);
}

// The skater sets 900 on the tick it collects the bag, before this system.
TEST_F(SeedBagBobbing, HiddenUntilTheHideTimerRunsOut) {
  const pawforge::Entity bag = bag_at(0, 0, 48, 900);

  tick(thinker);
  // The first tick counts 900 down to 899 with the bag hidden. The bag shows on the tick the timer
  // reaches 0, and the timer then stays at 0 rather than wrapping.
  EXPECT_EQ(get<SeedBag>(bag)->hide_timer, 899u);
  EXPECT_FALSE(get<Drawable>(bag)->visible);

  for (int t = 0; t < 898; ++t) {
    tick(thinker);
  }
  EXPECT_EQ(get<SeedBag>(bag)->hide_timer, 1u);
  EXPECT_FALSE(get<Drawable>(bag)->visible);

  tick(thinker);
  EXPECT_EQ(get<SeedBag>(bag)->hide_timer, 0u);
  EXPECT_TRUE(get<Drawable>(bag)->visible);
  tick(thinker);
  EXPECT_EQ(get<SeedBag>(bag)->hide_timer, 0u);
  EXPECT_TRUE(get<Drawable>(bag)->visible);
}

TEST_F(SeedBagBobbing, BagWithoutDrawableIsLeftAlone) {
  Body body;
  body.z = 48;
  const pawforge::Entity bag = spawn(SeedBag{}, body);

  tick(thinker);

  // base_z stays unset and z stays 48, so no rest height is taken without a Drawable.
  EXPECT_FALSE(get<SeedBag>(bag)->base_z.has_value());
  EXPECT_EQ(get<Body>(bag)->z, 48.0);
}

}  // namespace
}  // namespace grovewheel
