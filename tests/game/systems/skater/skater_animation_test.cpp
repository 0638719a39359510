/*
 * Checks which animation the skater and animation thinkers leave on the skater's sprite after one
 * tick in each riding state, and how facing and pipe angle set the sprite's mirroring and
 * rotation. Each parametrized case spawns a resting skater at (600, 240), lets its prepare
 * function change the state, ticks once with its held actions, and compares both the chosen and
 * the shown animation with the named entry of the sprite's set. Both checks pass only when the
 * animation thinker, which runs after the skater thinker in the same tick, has applied the choice.
 */
#include "game/systems/skater/skater_scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

namespace grovewheel::skater_test {
namespace {

// One table row: the gtest name, a set-up run after spawning, the actions held for the single
// tick, and the animation name expected afterwards.
struct AnimationCase {
  const char* name;
  std::function<void(SkaterPlay&)> prepare;
  std::initializer_list<const char*> held;
  const char* animation;
};
// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name; }

// Lifts the skater above the street (ground is z 80, smaller z is higher) with the given vz;
// negative vz moves up.
void in_the_air(SkaterPlay& play, double vz) {
  play.body().z = 40.0;
  play.body().vz = vz;
  play.skater().grounded = false;
}

// A speed limit of 0 leaves the resting skater already at its limit, so it never pushes and shows
// "idle".
const AnimationCase ANIMATION_CASES[] = {
    {"pushing", [](SkaterPlay&) {}, {}, "push"},
    {"at_the_speed_limit", [](SkaterPlay& play) { play.skater().speed_limit = 0.0; }, {}, "idle"},
    {"charging", [](SkaterPlay&) {}, {"ollie"}, "crouch"},
    {"rising", [](SkaterPlay& play) { in_the_air(play, -2.0); }, {}, "ollie"},
    // Gravity turns vz 0 into 0.25 before the animation is chosen.
    {"falling", [](SkaterPlay& play) { in_the_air(play, 0.0); }, {}, "ollie_fall"},
    {"bailing_in_the_air",
     [](SkaterPlay& play) {
       // A running bail timer outranks the rising ollie pose.
       in_the_air(play, -2.0);
       play.skater().bail_timer = 3;
     },
     {},
     "bail"},
    {"bailing_on_the_ground", [](SkaterPlay& play) { play.skater().bail_timer = 3; }, {}, "bail_land"},
    {"over_a_pipes_lip",
     [](SkaterPlay& play) {
       // In the air over the right pipe's lip: angle pi puts x at centre 1408 + 80 = 1488, and the
       // skater is still rising, yet "idle" is expected.
       Skater& skater = play.skater();
       skater.on_ramp = true;
       skater.grounded = false;
       skater.ramp_angle = std::numbers::pi;
       play.body().x = 1488;
       play.body().z = -20;
       play.body().vz = -2;
     },
     {},
     "idle"},
};

class SkaterAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(SkaterAnimation, FollowsTheRidingState) {
  const AnimationCase& c = GetParam();
  SkaterPlay play;
  play.spawn_skater(600, 240);
  c.prepare(play);
  play.tick(c.held);
  const Sprite& sprite = play.sprite();
  // Dereferences the lookup, so a name missing from the set would fail here rather than compare.
  EXPECT_EQ(sprite.anim, *sprite.set->find(c.animation));
  EXPECT_EQ(sprite.shown_anim, sprite.anim);
}

INSTANTIATE_TEST_SUITE_P(States, SkaterAnimation, ::testing::ValuesIn(ANIMATION_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Frames of "push" last 6 ticks, so frame 1 after 7 ticks shows the animation kept running.
TEST(SkaterAnimation, AskingAgainDoesNotRestartTheAnimation) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  // "push" has frames of six ticks: the fourth tick shows frame 0 still, the
  // seventh frame 1.
  play.ticks(7);
  EXPECT_EQ(play.sprite().anim, *play.sprite().set->find("push"));
  // If each tick's request restarted "push", the shown frame would stay 0.
  EXPECT_EQ(play.sprite().shown_frame, 1u);
}

// scale_y is preset to 3 to show the tick resets it to 1 as well as setting the mirror sign in
// scale_x.
TEST(SkaterSprite, FacingMirrorsTheSprite) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  play.sprite().scale_y = 3.0f;
  play.skater().facing_left = true;
  play.tick();
  EXPECT_EQ(play.sprite().scale_x, -1.0f);
  EXPECT_EQ(play.sprite().scale_y, 1.0f);
  play.skater().facing_left = false;
  play.tick();
  EXPECT_EQ(play.sprite().scale_x, 1.0f);
}

// The first tick is still on the street, so the preset rotation 0.5 is cleared; five more ticks at
// vx 4 reach the right pipe.
TEST(SkaterSprite, RotationFollowsThePipeAndIsZeroOffIt) {
  SkaterPlay play;
  play.spawn_skater(1400, 180);
  play.body().vx = 4.0;
  play.sprite().rotation = 0.5f;
  play.tick();
  EXPECT_EQ(play.sprite().rotation, 0.0f);
  play.ticks(5);
  ASSERT_TRUE(play.skater().on_ramp);
  const double angle = play.skater().ramp_angle;
  EXPECT_GT(angle, std::numbers::pi / 2);
  // Both terms are cast to float separately, matching how the expected rotation is computed; an
  // angle past pi/2 tilts it negative.
  EXPECT_EQ(play.sprite().rotation, static_cast<float>(std::numbers::pi / 2) - static_cast<float>(angle));
  EXPECT_LT(play.sprite().rotation, 0.0f);
}

}  // namespace
}  // namespace grovewheel::skater_test
