/*
 * Covers the skater's riding rules off the pipes: ollie charge and release, pushing, speed
 * clamping, braking after the round, lane changes, walls and bails, the reset after a bail, rails
 * and the street's bounds. It ends with the fatal missing-tilemap case and the creation of the
 * GameState singleton. Each test spawns a skater through SkaterPlay, changes components directly
 * where a state is needed, ticks with held actions, and reads components and recorded sounds back.
 */
#include "game/systems/skater/skater_scene.hpp"

#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace grovewheel::skater_test {
namespace {

// True when the sprite's current animation is the set's entry of that name.
bool shows(const Sprite& sprite, std::string_view name) { return sprite.set->find(name) == sprite.anim; }

struct OllieCase {
  const char* name;
  int held_ticks;
  bool jumps;
  // The ollie's speed plus the release tick's gravity (0.25).
  double vz_after_release;
};
void PrintTo(const OllieCase& c, std::ostream* os) { *os << c.name; }

// Jump speed is 0.5 per held tick, so 5 ticks give 2.5 and 10 give 5, with no more after 10; 4 or
// fewer held ticks release as a push instead.
const OllieCase OLLIE_CASES[] = {
    {"three_ticks_push_instead", 3, false, 0.0},
    {"four_ticks_push_instead", 4, false, 0.0},
    {"five_ticks_half_height", 5, true, -2.5 + 0.25},
    {"seven_ticks", 7, true, -3.5 + 0.25},
    {"ten_ticks_full_height", 10, true, -5.0 + 0.25},
    {"fifteen_ticks_no_higher", 15, true, -5.0 + 0.25},
};

class OllieRelease : public ::testing::TestWithParam<OllieCase> {};

TEST_P(OllieRelease, ChargeDecidesBetweenPushAndJump) {
  const OllieCase& c = GetParam();
  SkaterPlay play;
  play.spawn_skater(600, 240);
  // Each held tick raises the charge by exactly 1.
  for (int held = 1; held <= c.held_ticks; ++held) {
    play.tick({"ollie"});
    ASSERT_EQ(play.skater().charge, held);
    // Holding the charge neither pushes nor moves.
    EXPECT_FALSE(play.skater().pushing);
    EXPECT_EQ(play.body().vx, 0.0);
    EXPECT_TRUE(shows(play.sprite(), "crouch"));
  }
  // The release tick, with nothing held.
  play.tick();
  EXPECT_EQ(play.skater().charge, 0.0);
  if (c.jumps) {
    EXPECT_DOUBLE_EQ(play.body().vz, c.vz_after_release);
    // The release tick already moves z from the ground by one tick of vz.
    EXPECT_DOUBLE_EQ(play.body().z, 80.0 + c.vz_after_release);
    EXPECT_FALSE(play.skater().grounded);
    EXPECT_EQ(play.body().vx, 0.0);
    EXPECT_EQ(play.sounds_played(), (std::vector<std::pair<pawforge::DataId, float>>{{sound(SkaterSound::Ollie), 1.0f}}));
  } else {
    EXPECT_EQ(play.body().vz, 0.0);
    EXPECT_TRUE(play.skater().grounded);
    EXPECT_TRUE(play.skater().pushing);
    // A short press gives one push of 0.062 instead of a jump.
    EXPECT_DOUBLE_EQ(play.body().vx, 0.062);
    EXPECT_TRUE(play.sounds_played().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Holds, OllieRelease, ::testing::ValuesIn(OLLIE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Charge keeps counting while falling, 20 after 20 ticks, and releasing after landing gives the
// full-height jump.
TEST(OllieInTheAir, ChargeHeldThroughLandingJumpsOnRelease) {
  SkaterPlay play;
  play.spawn_skater(600, 240, 40);
  play.skater().grounded = false;
  // Falling from z 40 lands after 18 ticks of gravity.
  play.ticks(20, {"ollie"});
  ASSERT_TRUE(play.skater().grounded);
  EXPECT_EQ(play.skater().charge, 20.0);
  play.tick();
  EXPECT_DOUBLE_EQ(play.body().vz, -5.0 + 0.25);
  EXPECT_EQ(play.sounds_played().size(), 1u);
}

// Releasing while still airborne drops the charge with no jump or sound.
TEST(OllieInTheAir, ReleaseBeforeLandingLosesTheCharge) {
  SkaterPlay play;
  play.spawn_skater(600, 240, 40);
  play.skater().grounded = false;
  play.ticks(6, {"ollie"});
  play.tick();
  EXPECT_FALSE(play.skater().grounded);
  EXPECT_EQ(play.skater().charge, 0.0);
  EXPECT_TRUE(play.sounds_played().empty());
}

class Pushing : public ::testing::TestWithParam<bool> {};

TEST_P(Pushing, AcceleratesInTheFacingDirectionUpToTheSpeedLimit) {
  const bool facing_left = GetParam();
  const double sign = facing_left ? -1.0 : 1.0;
  SkaterPlay play;
  play.spawn_skater(facing_left ? 900 : 600, 240);
  play.skater().facing_left = facing_left;
  play.tick();
  EXPECT_DOUBLE_EQ(play.body().vx, sign * 0.062);
  EXPECT_TRUE(play.skater().pushing);
  // 64 pushes give 3.968; the 65th is cut to the limit.
  play.ticks(63);
  EXPECT_NEAR(play.body().vx, sign * 3.968, 1e-12);
  play.tick();
  EXPECT_EQ(play.body().vx, sign * 4.0);
  play.tick();
  EXPECT_EQ(play.body().vx, sign * 4.0);
  EXPECT_FALSE(play.skater().pushing);
}

INSTANTIATE_TEST_SUITE_P(Facing, Pushing, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "left" : "right"); });

struct ClampCase {
  const char* name;
  double vx;
  double expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

// A NaN speed is expected to come out at −4.
const ClampCase CLAMP_CASES[] = {
    {"too_fast_right", 7.0, 4.0},
    {"too_fast_left", -7.0, -4.0},
    {"not_a_number", std::numeric_limits<double>::quiet_NaN(), -4.0},
};

class SpeedLimit : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SpeedLimit, ClampsTheSpeed) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  play.body().vx = GetParam().vx;
  play.tick();
  EXPECT_EQ(play.body().vx, GetParam().expected);
  // x moves by the clamped speed within the same tick.
  EXPECT_DOUBLE_EQ(play.body().x, 600.0 + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedLimit, ::testing::ValuesIn(CLAMP_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Once end_counter is set, ground speed falls by the factor 0.95 per tick (1.0 to 0.95), reaches
// exactly 0 within 31 ticks, and held ollie never charges.
TEST(RoundOver, BrakesOnTheGroundAndStopsCharging) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  play.state().end_counter = 1;
  play.body().vx = 1.0;
  play.tick({"ollie"});
  EXPECT_DOUBLE_EQ(play.body().vx, 0.95);
  EXPECT_EQ(play.skater().charge, 0.0);
  EXPECT_FALSE(play.skater().pushing);
  play.ticks(30, {"ollie"});
  EXPECT_EQ(play.body().vx, 0.0);
  EXPECT_TRUE(play.sounds_played().empty());
}

struct LaneCase {
  const char* name;
  std::function<void(SkaterPlay&)> prepare;
  std::initializer_list<const char*> held;
  double vy;
};
void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

// A lane key gives vy ±2 for the tick, up wins when both are held, and charging, flight, a rail or
// the round's end block it.
const LaneCase LANE_CASES[] = {
    {"up", [](SkaterPlay&) {}, {"up"}, -2.0},
    {"down", [](SkaterPlay&) {}, {"down"}, 2.0},
    {"up_wins_over_down", [](SkaterPlay&) {}, {"up", "down"}, -2.0},
    {"not_while_charging", [](SkaterPlay&) {}, {"ollie", "up"}, 0.0},
    {"not_in_the_air",
     [](SkaterPlay& play) {
       play.body().z = 40.0;
       play.skater().grounded = false;
     },
     {"up"},
     0.0},
    {"not_on_a_rail", [](SkaterPlay& play) { play.skater().boardsliding = true; }, {"up"}, 0.0},
    {"not_after_the_round", [](SkaterPlay& play) { play.state().end_counter = 1; }, {"down"}, 0.0},
};

class Lanes : public ::testing::TestWithParam<LaneCase> {};

TEST_P(Lanes, MoveAcrossOnlyWhenFree) {
  const LaneCase& c = GetParam();
  SkaterPlay play;
  play.spawn_skater(600, 240);
  c.prepare(play);
  play.tick(c.held);
  EXPECT_EQ(play.body().vy, c.vy);
  // y moves by vy within the same tick.
  EXPECT_EQ(play.body().y, 240.0 + c.vy);
}

INSTANTIATE_TEST_SUITE_P(Keys, Lanes, ::testing::ValuesIn(LANE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

struct WallCase {
  const char* name;
  double x;
  double vx;
  bool facing_left;
  // Where the collision leaves the skater: against a block face.
  double stopped_x;
  // Bailing depends only on speed: 2.5 turns the skater round with vx 0, and 2.6 bails.
  bool bails;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

// The lane at y 144 has blocks from x 832 to 1216 (the last one half high).
const WallCase WALL_CASES[] = {
    {"slow_right_turns_round", 815, 2.5, false, 816, false},
    {"fast_right_bails", 815, 2.6, false, 816, true},
    {"slow_left_turns_round", 1233, -2.5, true, 1232, false},
    {"fast_left_bails", 1233, -2.6, true, 1232, true},
};

class Walls : public ::testing::TestWithParam<WallCase> {};

TEST_P(Walls, TurnRoundOrBail) {
  const WallCase& c = GetParam();
  SkaterPlay play;
  play.spawn_skater(c.x, 144);
  play.body().vx = c.vx;
  play.skater().facing_left = c.facing_left;
  // At its limit the skater keeps its speed into the wall.
  play.skater().speed_limit = std::abs(c.vx);
  play.tick();
  const Body& body = play.body();
  const Skater& skater = play.skater();
  // The stop points lie 16 outside the blocks: 832 − 16 = 816 on the right and 1216 + 16 = 1232 on
  // the left.
  EXPECT_EQ(body.x, c.stopped_x);
  const auto boards = play.tossed_from(play.scene_value().board_set);
  if (!c.bails) {
    EXPECT_EQ(body.vx, 0.0);
    EXPECT_EQ(skater.facing_left, !c.facing_left);
    EXPECT_EQ(skater.bail_timer, 0u);
    EXPECT_TRUE(skater.grounded);
    EXPECT_TRUE(boards.empty());
    EXPECT_TRUE(play.sounds_played().empty());
    return;
  }
  // A bail bounces the skater back at −0.2 × vx and up at vz −3, keeps its facing, and tosses the
  // board from the stop point at −0.6 × vx.
  EXPECT_DOUBLE_EQ(body.vx, -0.2 * c.vx);
  EXPECT_EQ(body.vy, 0.0);
  EXPECT_EQ(body.vz, -3.0);
  EXPECT_EQ(skater.bail_timer, 1u);
  EXPECT_FALSE(skater.grounded);
  EXPECT_EQ(skater.facing_left, c.facing_left);
  EXPECT_TRUE(shows(play.sprite(), "bail"));
  EXPECT_EQ(play.sounds_played(), (std::vector<std::pair<pawforge::DataId, float>>{{sound(SkaterSound::Bail), 1.0f}}));
  ASSERT_EQ(boards.size(), 1u);
  const Body& board = play.get<Body>(boards[0]);
  EXPECT_EQ(board.x, c.stopped_x);
  EXPECT_EQ(board.y, 144.0);
  EXPECT_EQ(board.z, 80.0);
  EXPECT_DOUBLE_EQ(board.vx, -0.6 * c.vx);
  EXPECT_DOUBLE_EQ(board.vy, 0.3);
  EXPECT_EQ(board.vz, -2.0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Walls, ::testing::ValuesIn(WALL_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// The bail timer counts 1 to 120; the tick after that clears it and sets the skater at rest on the
// back lane (y 180) at street height, keeping x.
TEST(Bail, CrashIsOverOnTheHundredTwentiethTickAfter) {
  SkaterPlay play;
  play.spawn_skater(815, 144);
  play.body().vx = 2.6;
  play.skater().speed_limit = 2.6;
  play.tick();
  ASSERT_EQ(play.skater().bail_timer, 1u);
  play.ticks(119);
  EXPECT_EQ(play.skater().bail_timer, 120u);
  EXPECT_TRUE(shows(play.sprite(), "bail_land"));
  const double x = play.body().x;
  play.tick();
  EXPECT_EQ(play.skater().bail_timer, 0u);
  EXPECT_EQ(play.body().x, x);
  EXPECT_EQ(play.body().y, 180.0);
  EXPECT_EQ(play.body().z, 80.0);
  EXPECT_EQ(play.body().vx, 0.0);
}

struct ResetCase {
  const char* name;
  double x;
  double lane_y;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

// x above 512 resets to the back lane at 180; x of 512 or less goes to the front lane at 212.
const ResetCase RESET_CASES[] = {
    {"right_of_512_back_lane", 600, 180},
    {"left_of_512_front_lane", 400, 212},
    {"at_512_front_lane", 512, 212},
};

class BailEnd : public ::testing::TestWithParam<ResetCase> {};

TEST_P(BailEnd, SetsTheSkaterBackOnALaneAtRest) {
  const ResetCase& c = GetParam();
  SkaterPlay play;
  play.spawn_skater(c.x, 250);
  play.skater().bail_timer = 1;
  play.skater().speed_limit = 5.5;
  play.skater().facing_left = true;
  // y stays put while the count runs, and the reset tick restores the speed limit to 4 and keeps
  // the facing.
  play.ticks(119);
  EXPECT_EQ(play.body().y, 250.0);
  play.tick();
  const Body& body = play.body();
  EXPECT_EQ(body.x, c.x);
  EXPECT_EQ(body.y, c.lane_y);
  EXPECT_EQ(body.z, 80.0);
  EXPECT_EQ(body.vx, 0.0);
  EXPECT_EQ(body.vy, 0.0);
  EXPECT_EQ(body.vz, 0.0);
  EXPECT_EQ(play.skater().speed_limit, 4.0);
  EXPECT_EQ(play.skater().bail_timer, 0u);
  EXPECT_TRUE(play.skater().facing_left);
}

INSTANTIATE_TEST_SUITE_P(Places, BailEnd, ::testing::ValuesIn(RESET_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Bailing on the ground slows by 0.1 a tick, 0.35 to 0.25, 0.15, 0.05 and then 0, while the timer
// climbs 10 to 14 and ollie builds no charge.
TEST(Bail, SlidesToAStopOnTheGroundWithoutPushing) {
  SkaterPlay play;
  play.spawn_skater(600, 250);
  play.skater().bail_timer = 10;
  play.body().vx = 0.35;
  play.tick({"ollie"});
  EXPECT_DOUBLE_EQ(play.body().vx, 0.25);
  EXPECT_EQ(play.skater().charge, 0.0);
  play.ticks(3);
  EXPECT_EQ(play.body().vx, 0.0);
  EXPECT_EQ(play.skater().bail_timer, 14u);
}

TEST(Rail, LandingSnapsToTheRailAndSlides) {
  SkaterPlay play;
  // Above the rail of row 6, whose strips stand from z 78 to 96.
  play.spawn_skater(600, 200, 61);
  play.skater().grounded = false;
  play.ticks(2);
  EXPECT_FALSE(play.skater().boardsliding);
  EXPECT_EQ(play.body().y, 200.0);
  play.tick();
  EXPECT_TRUE(play.skater().grounded);
  EXPECT_TRUE(play.skater().boardsliding);
  // Landing snaps y onto row 6's rail, 32 × 6 + 4 = 196, and z to 62.
  EXPECT_EQ(play.body().y, 32.0 * 6 + 4);
  EXPECT_EQ(play.body().z, 62.0);
  EXPECT_TRUE(shows(play.sprite(), "boardslide"));
  // Riding on along the rail: still on it, and no lane change.
  play.tick({"down"});
  EXPECT_TRUE(play.skater().boardsliding);
  EXPECT_EQ(play.body().y, 196.0);
  EXPECT_EQ(play.body().z, 62.0);
}

struct BoundsCase {
  const char* name;
  double x, y, z;
  double vx;
  bool facing_left;
  std::initializer_list<const char*> held;
  double end_x, end_y;
  double end_vx, end_vy;
  bool end_facing_left;
};
// Lets gtest print a failing case by its name.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

// The street's ends are tested high above the pipes, which would catch a
// skater on the ground first.
const BoundsCase BOUNDS_CASES[] = {
    {"past_the_left_end", 2, 240, -40, -4, true, {}, 0, 240, 0, 0, false},
    {"past_the_right_end", 1534, 240, -40, 4, false, {}, 1536, 240, 0, 0, true},
    {"behind_the_back_lane", 600, 121, 80, 0, false, {"up"}, 600.062, 120, 0.062, 0, false},
    {"before_the_front_lane", 600, 295, 80, 0, false, {"down"}, 600.062, 296, 0.062, 0, false},
};

class StreetBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(StreetBounds, ClampAndStop) {
  const BoundsCase& c = GetParam();
  SkaterPlay play;
  play.spawn_skater(c.x, c.y, c.z);
  play.body().vx = c.vx;
  play.skater().facing_left = c.facing_left;
  // Grounded only when starting at street height.
  play.skater().grounded = c.z == 80.0;
  play.tick(c.held);
  EXPECT_DOUBLE_EQ(play.body().x, c.end_x);
  EXPECT_EQ(play.body().y, c.end_y);
  EXPECT_DOUBLE_EQ(play.body().vx, c.end_vx);
  EXPECT_EQ(play.body().vy, c.end_vy);
  EXPECT_EQ(play.skater().facing_left, c.end_facing_left);
  EXPECT_FALSE(play.skater().on_ramp);
}

INSTANTIATE_TEST_SUITE_P(Edges, StreetBounds, ::testing::ValuesIn(BOUNDS_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Clearing the Tilemap singleton makes the skater thinker abort with "No tilemap!".
TEST(SkaterThinkerDeathTest, NoTilemapIsFatal) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  play.components().store_mut<Tilemap>().singleton_mut().reset();
  PF_EXPECT_FATAL(play.tick(), "No tilemap!");
}

// A tick creates the GameState singleton with 120 seeds, no fruit, timer 6000 and end_counter 0.
TEST(GameStateSingleton, CreatedWithTheRoundsStartingValues) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  play.tick();
  const std::optional<GameState>& state = play.components().store<GameState>()->singleton();
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->seeds, 120u);
  EXPECT_EQ(state->fruit, 0u);
  EXPECT_EQ(state->timer, 6000u);
  EXPECT_EQ(state->end_counter, 0u);
}

}  // namespace
}  // namespace grovewheel::skater_test
