/*
 * Exercises the watering can: a skater resting on the can's home picks it up, hangs it on the
 * current frame's action point, and pours one water drop per tick from a supply of 480. Pouring
 * stops on a pipe, and pressing seed or bailing puts the can back at home. The fixture spawns
 * skater and can at the same point with a speed limit of 0, so only the can logic moves anything,
 * and ScriptedRandom feeds each drop's velocity and scale.
 */
#include "game/systems/skater/skater_scene.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace grovewheel::skater_test {
namespace {

using Played = std::vector<std::pair<pawforge::DataId, float>>;

constexpr double HOME_X = 600.0;
constexpr double HOME_Y = 240.0;
// Passed as the can's z prop; the can returns to exactly this height when put down.
constexpr double HOME_Z = 84.0;

class WateringCanTest : public ::testing::Test {
 protected:
  // The skater at rest on the can's home (at a speed limit of 0 it never pushes).
  void SetUp() override {
    play.spawn_skater(HOME_X, HOME_Y);
    play.skater().speed_limit = 0.0;
    can = play.spawn(SpawnKind::WateringCan, HOME_X, HOME_Y, {PropValue::Number(HOME_Z)});
  }

  // Look up the can's components through the play's store, failing the test if the entity lacks
  // them.
  WateringCan& can_state() { return play.get<WateringCan>(can); }
  Body& can_body() { return play.get<Body>(can); }

  SkaterPlay play;
  pawforge::Entity can;
};

TEST_F(WateringCanTest, PickUpHangsTheCanOnTheActionPointAndPoursAtOnce) {
  // Consumed by the first drop, in order, as vx, vy, vz and sprite scale_x.
  play.random().values = {0.5, -0.25, 0.75, 0.625};
  play.tick();
  EXPECT_EQ(play.sounds_played(), (Played{{sound(SkaterSound::Water), 1.0f}}));
  EXPECT_TRUE(can_state().carried);
  // 480 minus the drop already poured on the pickup tick.
  EXPECT_EQ(can_state().water, 479u);
  EXPECT_FALSE(can_state().facing_left);
  EXPECT_EQ(play.skater().seed_block, 20u);
  // "idle" frame 0 puts the action point at (-14, 1) from the skater.
  EXPECT_NEAR(can_body().x, HOME_X - 14.0, 1e-12);
  EXPECT_EQ(can_body().y, HOME_Y);
  EXPECT_NEAR(can_body().z, 80.0 + 1.0, 1e-12);

  const auto drops = play.water_drops();
  ASSERT_EQ(drops.size(), 1u);
  const Body& drop = play.get<Body>(drops[0]);
  // Facing right, the spout is 25 to the left of the can and 6 along z from it.
  EXPECT_EQ(drop.x, can_body().x - 25.0);
  EXPECT_EQ(drop.y, can_body().y);
  EXPECT_EQ(drop.z, can_body().z + 6.0);
  EXPECT_EQ(drop.vx, 0.5);
  EXPECT_EQ(drop.vy, -0.25);
  EXPECT_EQ(drop.vz, 0.75);
  EXPECT_EQ(play.get<Sprite>(drops[0]).scale_x, 0.625f);
  // Each scripted value lies inside the range asked for: vx and vz in [−1, 1], vy in [−0.5, 0.5],
  // scale in [0.5, 1].
  const std::vector<ScriptedRandom::Range> drop_draws{{-1.0, 1.0}, {-0.5, 0.5}, {-1.0, 1.0}, {0.5, 1.0}};
  EXPECT_EQ(play.random().ranges, drop_draws);
}

TEST_F(WateringCanTest, PoursFourHundredEightyDropsOneATick) {
  // 480 ticks empty the can; five more add no drops, the can stays carried, and only the pickup
  // sound ever plays.
  play.ticks(480);
  EXPECT_EQ(can_state().water, 0u);
  EXPECT_EQ(play.water_drops().size(), 480u);
  play.ticks(5);
  EXPECT_EQ(play.water_drops().size(), 480u);
  EXPECT_TRUE(can_state().carried);
  EXPECT_EQ(play.sounds_played().size(), 1u);
}

TEST_F(WateringCanTest, FacingLeftMirrorsTheHangAndTheSpout) {
  play.skater().facing_left = true;
  play.tick();
  EXPECT_TRUE(can_state().facing_left);
  EXPECT_NEAR(can_body().x, HOME_X + 14.0, 1e-12);
  const auto drops = play.water_drops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(play.get<Body>(drops[0]).x, can_body().x + 25.0);
}

// The first tick picks the can up and pours once; at angle pi/2 with a tiny ramp_speed the skater
// stays on the pipe for three ticks with no pouring.
TEST_F(WateringCanTest, DoesNotPourOnAPipe) {
  play.tick();
  can_state().water = 100;
  Skater& skater = play.skater();
  skater.on_ramp = true;
  skater.ramp_angle = std::numbers::pi / 2;
  skater.ramp_speed = 0.01;
  play.ticks(3);
  EXPECT_TRUE(play.skater().on_ramp);
  EXPECT_EQ(can_state().water, 100u);
  EXPECT_EQ(play.water_drops().size(), 1u);
  EXPECT_TRUE(can_state().carried);
}

TEST_F(WateringCanTest, PressingSeedPutsTheCanDownAndSeedsFollowTwentyTicksLater) {
  play.tick();
  ASSERT_TRUE(can_state().carried);
  // Carried away from its home, where it would be picked up again.
  play.body().x = 700;
  // Putting the can down resets it to home with zero velocity and tosses a copy drawn from the can
  // set.
  play.tick({"seed"});
  EXPECT_FALSE(can_state().carried);
  EXPECT_EQ(can_body().x, HOME_X);
  EXPECT_EQ(can_body().y, HOME_Y);
  EXPECT_EQ(can_body().z, HOME_Z);
  EXPECT_EQ(can_body().vx, 0.0);
  EXPECT_EQ(play.tossed_from(play.scene_value().can_set).size(), 1u);
  EXPECT_TRUE(play.seeds().empty());
  // No seed through the nineteen held ticks after the put-down; the next held tick throws the
  // first one.
  play.ticks(19, {"seed"});
  EXPECT_TRUE(play.seeds().empty());
  play.tick({"seed"});
  EXPECT_EQ(play.seeds().size(), 1u);
}

// At its limit of 2.6 the skater bails against the block face at x 816.
TEST_F(WateringCanTest, BailPutsTheCanDownAndADroppedCanFliesFromTheSkater) {
  // Carrying the can into the wall of the lane at y 144.
  play.body().x = 815;
  play.body().y = 144;
  play.body().vx = 2.6;
  play.skater().speed_limit = 2.6;
  can_state().carried = true;
  can_state().water = 50;
  play.tick();
  ASSERT_EQ(play.skater().bail_timer, 1u);
  EXPECT_FALSE(can_state().carried);
  EXPECT_EQ(can_body().x, HOME_X);
  EXPECT_EQ(can_body().y, HOME_Y);
  EXPECT_EQ(can_body().z, HOME_Z);
  EXPECT_EQ(can_body().vx, 0.0);
  EXPECT_EQ(can_body().vy, 0.0);
  EXPECT_EQ(can_body().vz, 0.0);
  // One drop still left the can before it went.
  EXPECT_EQ(can_state().water, 49u);

  const auto dropped = play.tossed_from(play.scene_value().can_set);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(play.get<Tossed>(dropped[0]).impact_sound, DROPCAN_SOUND);
  const Body& flying = play.get<Body>(dropped[0]);
  // The dropped can starts at the skater's stop point; its vx is 0.2 times the skater's rebound of
  // −0.2 × 2.6 = −0.52.
  EXPECT_EQ(flying.x, 816.0);
  EXPECT_EQ(flying.y, 144.0);
  EXPECT_EQ(flying.z, 80.0);
  EXPECT_DOUBLE_EQ(flying.vx, 0.2 * -0.52);
  EXPECT_DOUBLE_EQ(flying.vy, -0.1);
  EXPECT_EQ(flying.vz, -4.0);
  // Only the bail sound: the can was marked carried directly, so no pickup sound.
  EXPECT_EQ(play.sounds_played(), (Played{{sound(SkaterSound::Bail), 1.0f}}));
}

// With a bail running the can is not picked up, no sound plays and seed_block stays 0.
TEST_F(WateringCanTest, NotPickedUpDuringABail) {
  play.skater().bail_timer = 5;
  play.tick();
  EXPECT_FALSE(can_state().carried);
  EXPECT_TRUE(play.sounds_played().empty());
  EXPECT_EQ(play.skater().seed_block, 0u);
}

// An empty animation set has no action point, so the can stays where it hung and keeps facing
// right, though pouring goes on (478 = 480 − 2).
TEST_F(WateringCanTest, NoActionPointLeavesTheCarriedCanWhereItIs) {
  play.tick();
  const Body hung = can_body();
  play.sprite().set = std::make_shared<const AnimationSet>();
  play.skater().facing_left = true;
  play.tick();
  EXPECT_EQ(can_body().x, hung.x);
  EXPECT_EQ(can_body().z, hung.z);
  EXPECT_FALSE(can_state().facing_left);
  EXPECT_EQ(can_state().water, 478u);
}

}  // namespace
}  // namespace grovewheel::skater_test
