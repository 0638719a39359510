/*
 * Tests the skater's seed toss and the seed-bag pickup through SkaterPlay, which spawns a skater,
 * runs ticks with actions held, and exposes the tossed seeds, the play state, scripted random
 * draws and played sounds. A tap of "seed" starts a run of one toss per tick, counted in seed_run,
 * each toss taking one seed from the stock of 120, and holding the action keeps it tossing. Each
 * seed leaves from the shown frame's action point with three velocity draws. A bag adds 30 seeds
 * only below 370 and only while it is not hidden.
 */
#include "game/systems/skater/skater_scene.hpp"

#include <gtest/gtest.h>

#include <string>

namespace grovewheel::skater_test {
namespace {

using Played = std::vector<std::pair<pawforge::DataId, float>>;

// A skater that stays where it is: at a speed limit of 0 it never pushes.
void park_skater(SkaterPlay& play, double x = 600, double y = 240) {
  // The defaults put the skater at x 600, the point the action-point and bag offsets are measured
  // from.
  play.spawn_skater(x, y);
  play.skater().speed_limit = 0.0;
}

TEST(SeedToss, OneTapTossesARunOfTwenty) {
  SkaterPlay play;
  park_skater(play);
  play.tick({"seed"});
  EXPECT_EQ(play.seeds().size(), 1u);
  EXPECT_EQ(play.skater().seed_run, 1u);
  play.ticks(19);
  EXPECT_EQ(play.seeds().size(), 20u);
  EXPECT_EQ(play.state().seeds, 100u);
  // The 21st tick tosses nothing and clears seed_run; the stock fell from 120 to 100, one seed per
  // toss.
  play.tick();
  EXPECT_EQ(play.skater().seed_run, 0u);
  play.ticks(10);
  EXPECT_EQ(play.seeds().size(), 20u);
  EXPECT_EQ(play.state().seeds, 100u);
}

TEST(SeedToss, HoldingTheActionTossesOnPastTwenty) {
  SkaterPlay play;
  park_skater(play);
  play.ticks(30, {"seed"});
  EXPECT_EQ(play.seeds().size(), 30u);
  EXPECT_EQ(play.state().seeds, 90u);
  EXPECT_EQ(play.skater().seed_run, 30u);
}

TEST(SeedToss, RunEndsWhenTheSeedsRunOut) {
  SkaterPlay play;
  park_skater(play);
  play.state().seeds = 5;
  play.tick({"seed"});
  play.ticks(4);
  EXPECT_EQ(play.seeds().size(), 5u);
  EXPECT_EQ(play.state().seeds, 0u);
  // The run stops at the fifth toss when the stock is empty, yet seed_run keeps 5 until the next
  // tick clears it.
  EXPECT_EQ(play.skater().seed_run, 5u);
  play.tick();
  EXPECT_EQ(play.skater().seed_run, 0u);
  EXPECT_EQ(play.seeds().size(), 5u);
}

TEST(SeedToss, NothingAfterTheRound) {
  SkaterPlay play;
  park_skater(play);
  // With end_counter set, no seed is tossed, the stock stays at 120 and no random range is even
  // requested.
  play.state().end_counter = 1;
  play.ticks(3, {"seed"});
  EXPECT_TRUE(play.seeds().empty());
  EXPECT_EQ(play.state().seeds, 120u);
  EXPECT_TRUE(play.random().ranges.empty());
}

class SeedFromActionPoint : public ::testing::TestWithParam<bool> {};

TEST_P(SeedFromActionPoint, LeavesFromTheShownFrameWithTheDrawnVelocity) {
  const bool facing_left = GetParam();
  SkaterPlay play;
  park_skater(play);
  play.skater().facing_left = facing_left;
  // The scripted values go in order to the vx, vy and vz draws.
  play.random().values = {0.5, -0.25, 0.75};
  play.tick({"seed"});
  // "idle" frame 0: action point (-0.21875, 0.0078125) of 64 × 128: (-14, 1).
  const auto seeds = play.seeds();
  ASSERT_EQ(seeds.size(), 1u);
  const Body& seed = play.get<Body>(seeds[0]);
  // Facing right, the action point's -14 gives 600 - 14 = 586; facing left it is mirrored to 600 +
  // 14 = 614.
  EXPECT_EQ(seed.x, facing_left ? 614.0 : 586.0);
  EXPECT_EQ(seed.y, 240.0);
  EXPECT_EQ(seed.z, 81.0);
  EXPECT_EQ(seed.vx, 0.5);
  EXPECT_EQ(seed.vy, -0.25);
  EXPECT_EQ(seed.vz, 0.75);
  const std::vector<ScriptedRandom::Range> three_velocities(3, {-1.0, 1.0});
  EXPECT_EQ(play.random().ranges, three_velocities);
}

INSTANTIATE_TEST_SUITE_P(Facing, SeedFromActionPoint, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "left" : "right"); });

TEST(SeedToss, UsesThePositionBeforeTheTicksMove) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  play.body().vx = 3.0;
  play.skater().speed_limit = 3.0;
  play.tick({"seed"});
  ASSERT_EQ(play.seeds().size(), 1u);
  // The seed leaves at 586, the starting x less 14, while the skater ends the tick at 603, so the
  // toss is placed before the move.
  EXPECT_EQ(play.get<Body>(play.seeds()[0]).x, 600.0 - 14.0);
  EXPECT_EQ(play.body().x, 603.0);
}

TEST(SeedToss, NoActionPointStillTakesTheDraws) {
  SkaterPlay play;
  park_skater(play);
  play.sprite().set = std::make_shared<const AnimationSet>();
  play.ticks(2, {"seed"});
  EXPECT_TRUE(play.seeds().empty());
  EXPECT_EQ(play.state().seeds, 120u);
  EXPECT_EQ(play.skater().seed_run, 0u);
  // An empty animation set has no action point, so nothing is tossed or spent and no run starts,
  // but each tick still makes its three draws: 2 × 3 = 6.
  EXPECT_EQ(play.random().ranges.size(), 6u);
}

struct BagCase {
  const char* name;
  std::uint32_t seeds;
  std::uint32_t hide_timer;
  // Bag centre relative to the skater's along x.
  double offset_x;
  bool collected;
  std::uint32_t seeds_after;
};
// Lets gtest name the case in failure output instead of dumping its bytes.
void PrintTo(const BagCase& c, std::ostream* os) { *os << c.name; }

// 369 is the last count that collects (369 + 30 = 399), and a hide_timer of even 1 blocks the
// pickup.
const BagCase BAG_CASES[] = {
    {"at_369_seeds", 369, 0, 0, true, 399},
    {"not_at_370_seeds", 370, 0, 0, false, 370},
    {"empty_handed", 0, 0, 10, true, 30},
    {"hidden_bag", 100, 1, 0, false, 100},
    // 16 + 12 apart: the faces touch.
    {"faces_touching", 100, 0, 28, false, 100},
    {"just_overlapping", 100, 0, 27.9, true, 130},
};

class SeedBag : public ::testing::TestWithParam<BagCase> {};

TEST_P(SeedBag, CollectedOnlyWhenBelowTheThresholdAndShown) {
  const BagCase& c = GetParam();
  SkaterPlay play;
  park_skater(play);
  const pawforge::Entity bag = play.spawn(SpawnKind::SeedBag, 600 + c.offset_x, 240, {PropValue::Number(84)});
  play.get<grovewheel::SeedBag>(bag).hide_timer = c.hide_timer;
  play.state().seeds = c.seeds;
  play.tick();
  EXPECT_EQ(play.state().seeds, c.seeds_after);
  if (c.collected) {
    // A pickup hides the bag for 900 and plays SeedPack at full volume.
    EXPECT_EQ(play.get<grovewheel::SeedBag>(bag).hide_timer, 900u);
    EXPECT_EQ(play.sounds_played(), (Played{{sound(SkaterSound::SeedPack), 1.0f}}));
    // Hidden now: a second tick on it gives nothing.
    play.tick();
    EXPECT_EQ(play.state().seeds, c.seeds_after);
    EXPECT_EQ(play.sounds_played().size(), 1u);
  } else {
    EXPECT_EQ(play.get<grovewheel::SeedBag>(bag).hide_timer, c.hide_timer);
    EXPECT_TRUE(play.sounds_played().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Bags, SeedBag, ::testing::ValuesIn(BAG_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace grovewheel::skater_test
