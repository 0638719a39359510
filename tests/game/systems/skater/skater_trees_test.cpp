/*
 * Tests what happens when the rolling skater meets a tree spot: a grown tree within reach across
 * the street has its fruit harvested, one it runs into is knocked down and flung, and ungrown
 * spots are left alone. TreeTest places the skater so it comes alongside the tree at x 600 on the
 * tick under test, and sets the tree's y by an offset. A knock-down plays a randomly drawn hit
 * sound and clears the spot; a tree that bore fruit also adds the buzzer and a count in
 * fruit_hits. A harvest adds 10 fruit.
 */
#include "game/systems/skater/skater_scene.hpp"

#include <gtest/gtest.h>

#include <string>

namespace grovewheel::skater_test {
namespace {

using Played = std::vector<std::pair<pawforge::DataId, float>>;

// A grown tree standing on the ground: 64 high, its bottom at z 96.
constexpr double TREE_Z = 64.0;

class TreeTest : public ::testing::Test {
 protected:
  // The skater rolls at 3 (its limit, so it never pushes) and is at x 600
  // when the tree pass sees it.
  void place(double tree_dy, bool has_fruit, bool grown = true) {
    play.spawn_skater(597, 240);
    play.body().vx = 3.0;
    play.skater().speed_limit = 3.0;
    tree = play.spawn(SpawnKind::Tree, 600, 240 + tree_dy, {PropValue::Number(TREE_Z)});
    Tree& spot = play.get<Tree>(tree);
    // Nonzero seeds and water let the knock-down cases see both cleared to 0.
    spot.seeds = 4;
    spot.water = 4;
    spot.grown = grown;
    spot.has_fruit = has_fruit;
  }

  // Looks the tree up again on each call, so tests see the thinker's changes.
  Tree& spot() { return play.get<Tree>(tree); }

  SkaterPlay play;
  pawforge::Entity tree;
};

enum class Outcome { Nothing, Harvest, KnockDown };

struct DistanceCase {
  const char* name;
  double dy;
  Outcome outcome;
};
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

// The skater is 22 deep: it runs into a tree less than 13 from it across the
// street, and reaches it from less than 29.
const DistanceCase DISTANCES[] = {
    {"head_on", 0, Outcome::KnockDown},
    {"ten_behind", -10, Outcome::KnockDown},
    {"ten_in_front", 10, Outcome::KnockDown},
    {"just_inside_collision", 12.9, Outcome::KnockDown},
    {"thirteen_rides_past", 13, Outcome::Harvest},
    {"twenty_in_front", 20, Outcome::Harvest},
    {"twenty_behind", -20, Outcome::Harvest},
    {"just_inside_reach", 28.9, Outcome::Harvest},
    {"twenty_nine_out_of_reach", 29, Outcome::Nothing},
};

class TreeDistance : public TreeTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(TreeDistance, FruitTreeIsHarvestedOrKnockedDown) {
  const DistanceCase& c = GetParam();
  place(c.dy, true);
  play.state().fruit = 30;
  // Index 2 picks HitTree3 of the three hit sounds, and the stock of 30 shows a harvest as +10.
  play.random().indices = {2};
  play.tick();
  const auto flung = play.tossed_from(play.scene_value().tree_set);
  const auto fruit = play.tossed_from(play.scene_value().fruit_set);
  switch (c.outcome) {
    case Outcome::Nothing:
      EXPECT_TRUE(spot().has_fruit);
      EXPECT_EQ(play.state().fruit, 30u);
      EXPECT_TRUE(play.sounds_played().empty());
      EXPECT_TRUE(flung.empty());
      break;
    case Outcome::Harvest:
      EXPECT_TRUE(spot().grown);
      EXPECT_FALSE(spot().has_fruit);
      EXPECT_EQ(play.state().fruit, 40u);
      EXPECT_EQ(play.sounds_played(), (Played{{sound(SkaterSound::GetFruit), 0.5f}}));
      EXPECT_TRUE(flung.empty());
      // Harvested once only.
      play.body().x = 597;
      play.tick();
      EXPECT_EQ(play.state().fruit, 40u);
      EXPECT_EQ(play.sounds_played().size(), 1u);
      break;
    case Outcome::KnockDown: {
      // The drawn hit sound comes first, then the buzzer for a tree that bore fruit; the draw was
      // over 3 choices.
      EXPECT_EQ(play.sounds_played(), (Played{{sound(SkaterSound::HitTree3), 0.7f}, {sound(SkaterSound::Buzzer), 0.85f}}));
      EXPECT_EQ(play.random().counts, std::vector<std::uint32_t>{3});
      EXPECT_EQ(play.state().fruit, 30u);
      EXPECT_EQ(play.skater().fruit_hits, 1u);
      EXPECT_EQ(spot().seeds, 0u);
      EXPECT_EQ(spot().water, 0u);
      EXPECT_FALSE(spot().grown);
      EXPECT_FALSE(spot().has_fruit);
      // The spot itself stays put; only its flags and counts are cleared.
      EXPECT_EQ(play.get<Body>(tree).y, 240 + c.dy);
      ASSERT_EQ(flung.size(), 1u);
      ASSERT_EQ(fruit.size(), 1u);
      // A fruit tree is flung with the "tree" animation, and it and the fruit leave the tree's
      // place with the same velocity.
      EXPECT_EQ(play.get<Sprite>(flung[0]).anim, *play.scene_value().tree_set->find("tree"));
      for (const pawforge::Entity thrown : {flung[0], fruit[0]}) {
        const Body& body = play.get<Body>(thrown);
        EXPECT_EQ(body.x, 600.0);
        EXPECT_EQ(body.y, 240 + c.dy);
        EXPECT_EQ(body.z, TREE_Z);
        EXPECT_EQ(body.vx, 4.5);
        EXPECT_EQ(body.vy, 0.0);
        EXPECT_EQ(body.vz, -4.0);
      }
      // The skater rides on, neither slowed nor bailing.
      EXPECT_EQ(play.body().vx, 3.0);
      EXPECT_EQ(play.skater().bail_timer, 0u);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, TreeDistance, ::testing::ValuesIn(DISTANCES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TreeTest, TreeWithoutFruitIsKnockedDownWithoutTheBuzzer) {
  place(0, false);
  // Index 0 gives HitTree1; without fruit there is no buzzer, no flung fruit and no fruit_hits
  // count.
  play.random().indices = {0};
  play.tick();
  EXPECT_EQ(play.sounds_played(), (Played{{sound(SkaterSound::HitTree1), 0.7f}}));
  const auto flung = play.tossed_from(play.scene_value().tree_set);
  ASSERT_EQ(flung.size(), 1u);
  EXPECT_EQ(play.get<Sprite>(flung[0]).anim, *play.scene_value().tree_set->find("tree_no_fruit"));
  EXPECT_TRUE(play.tossed_from(play.scene_value().fruit_set).empty());
  EXPECT_EQ(play.skater().fruit_hits, 0u);
  EXPECT_FALSE(spot().grown);
}

TEST_F(TreeTest, TwentiethFruitTreeComplainsAndTheTwentyFirstDoesNot) {
  place(0, true);
  play.skater().fruit_hits = 19;
  // Each of the two knock-downs draws index 1, HitTree2, and only the one that brings fruit_hits
  // to exactly 20 adds WhatAreYouDoing.
  play.random().indices = {1, 1};
  play.tick();
  EXPECT_EQ(play.skater().fruit_hits, 20u);
  EXPECT_EQ(play.sounds_played(), (Played{{sound(SkaterSound::HitTree2), 0.7f},
                                          {sound(SkaterSound::Buzzer), 0.85f},
                                          {sound(SkaterSound::WhatAreYouDoing), 0.6f}}));
  play.clear_sounds();
  // Regrowing the tree and moving the skater back sets up the 21st hit on the next tick.
  spot().grown = true;
  spot().has_fruit = true;
  play.body().x = 597;
  play.tick();
  EXPECT_EQ(play.skater().fruit_hits, 21u);
  EXPECT_EQ(play.sounds_played(), (Played{{sound(SkaterSound::HitTree2), 0.7f}, {sound(SkaterSound::Buzzer), 0.85f}}));
}

TEST_F(TreeTest, AfterTheRoundNoHarvestButTreesStillFall) {
  // Offset 20 is within reach but clear of collision, so only the harvest is tried first.
  place(20, true);
  play.state().end_counter = 1;
  play.tick();
  EXPECT_TRUE(spot().has_fruit);
  EXPECT_EQ(play.state().fruit, 0u);
  EXPECT_TRUE(play.sounds_played().empty());

  spot().grown = true;
  // Moved head-on, the same tree is still knocked down after the round.
  play.get<Body>(tree).y = 240;
  play.tick();
  EXPECT_FALSE(spot().grown);
  EXPECT_EQ(play.tossed_from(play.scene_value().tree_set).size(), 1u);
}

class UngrownSpot : public TreeTest, public ::testing::WithParamInterface<double> {};

TEST_P(UngrownSpot, IsNeitherHarvestedNorKnockedDown) {
  place(GetParam(), true, false);
  play.tick();
  EXPECT_TRUE(spot().has_fruit);
  // Its seeds stay at 4, so the knock-down's clearing never ran either.
  EXPECT_EQ(spot().seeds, 4u);
  EXPECT_EQ(play.state().fruit, 0u);
  EXPECT_TRUE(play.sounds_played().empty());
  EXPECT_TRUE(play.tossed_from(play.scene_value().tree_set).empty());
}

INSTANTIATE_TEST_SUITE_P(Distances, UngrownSpot, ::testing::Values(0.0, 20.0),
                         [](const auto& p) { return p.param == 0.0 ? std::string("head_on") : std::string("passing"); });

}  // namespace
}  // namespace grovewheel::skater_test
