/*
 * Tests the two thinkers that tend planting spots, and spot_in_view, which judges a spot's box
 * against a camera. TreeFeedThinker takes tossed seeds and water whose small box overlaps a spot
 * low enough in its box: it adds to the spot's counts and removes the feed, and water counts only
 * once the spot has four seeds. TreeThinker shows the first stage that holds for each spot and
 * plays the fed sound on the tick a seed or water stage begins. It grows a watered spot, or resets
 * a harvested one, only while the spot is out of the camera's view.
 */
#include "game/systems/play_thinker_fixture.hpp"
#include "objects/body.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "systems/tree_feed_thinker.hpp"
#include "systems/tree_thinker.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

// The sound id handed to TreeThinker and looked for among the played sounds.
constexpr pawforge::DataId TREE_FED = 31;

// A planting spot as the round logic places it: 32 × 32 × 64 at z 64, its
// box reaching from z 32 down to the ground at 96.
Body spot_body(double x, double y) {
  Body body;
  body.x = x;
  body.y = y;
  body.z = 64;
  body.size_x = 32;
  body.size_y = 32;
  body.size_z = 64;
  return body;
}

// A feed is a 4 × 4 × 4 box centred on the given point, so it reaches 2 each way.
Body feed_body(double x, double y, double z) {
  Body body;
  body.x = x;
  body.y = y;
  body.z = z;
  body.size_x = 4;
  body.size_y = 4;
  body.size_z = 4;
  return body;
}

Tree tree_with(std::uint32_t seeds, std::uint32_t water, bool grown, bool has_fruit) {
  Tree tree;
  tree.seeds = seeds;
  tree.water = water;
  tree.grown = grown;
  tree.has_fruit = has_fruit;
  return tree;
}

TreeFeed feed_of(bool is_water) {
  TreeFeed feed;
  feed.is_water = is_water;
  return feed;
}

class TreeFeeding : public grovewheel_test::PlayThinkerFixture {
 protected:
  TreeFeedThinker thinker;
};

// A spot at (100, 150, 64) and one feed below or beside its centre.
struct FeedCase {
  const char* name;
  bool is_water;
  std::uint32_t seeds_before;
  double feed_x, feed_z;
  bool taken;
  std::uint32_t seeds_after, water_after;
};
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

// With the spot's centre at z 64, a feed at z 90 is exactly 26 below and is refused, while one at
// 90.001 is taken; at x 118 the feed's face meets the spot's at 116, so it only touches.
const FeedCase FEED_CASES[] = {
    {"seed_at_the_foot", false, 0, 100, 94, true, 1, 0},
    {"fourth_seed", false, 3, 100, 94, true, 4, 0},
    {"seed_beyond_four_still_counts", false, 4, 100, 94, true, 5, 0},
    {"exactly_26_below_the_centre", false, 0, 100, 90, false, 0, 0},
    {"just_below_26", false, 0, 100, 90.001, true, 1, 0},
    {"too_high_in_the_box", false, 0, 100, 70, false, 0, 0},
    // The feed's bottom face on the box's bottom face: touching only.
    {"touching_the_bottom_face", false, 0, 100, 98, false, 0, 0},
    {"touching_the_side_face", false, 0, 118, 94, false, 0, 0},
    {"overlapping_the_side_face", false, 0, 117.9, 94, true, 1, 0},
    {"water_before_four_seeds_is_wasted", true, 3, 100, 94, true, 3, 0},
    {"water_after_four_seeds", true, 4, 100, 94, true, 4, 1},
};

class FeedSpot : public TreeFeeding, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(FeedSpot, TakesFeedThatCameDownAtItsFoot) {
  const FeedCase& c = GetParam();
  const pawforge::Entity spot = spawn(tree_with(c.seeds_before, 0, false, false), spot_body(100, 150));
  const pawforge::Entity feed = spawn(feed_of(c.is_water), feed_body(c.feed_x, 150, c.feed_z));

  tick(thinker);

  EXPECT_EQ(get<Tree>(spot)->seeds, c.seeds_after);
  EXPECT_EQ(get<Tree>(spot)->water, c.water_after);
  // A taken feed loses its TreeFeed, so it cannot be counted again; a refused one stays for later
  // ticks.
  EXPECT_EQ(get<TreeFeed>(feed) == nullptr, c.taken);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedSpot, ::testing::ValuesIn(FEED_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TreeFeeding, FeedOverTwoNeighbouringSpotsFeedsBoth) {
  const pawforge::Entity left = spawn(tree_with(0, 0, false, false), spot_body(100, 150));
  const pawforge::Entity right = spawn(tree_with(0, 0, false, false), spot_body(132, 150));
  const pawforge::Entity far = spawn(tree_with(0, 0, false, false), spot_body(300, 150));
  // The seed spans 114 to 118 across, overlapping both the spot at 84 to 116 and the one at 116 to
  // 148, so each gets a seed from the one feed.
  const pawforge::Entity seed = spawn(feed_of(false), feed_body(116, 150, 94));

  tick(thinker);

  EXPECT_EQ(get<Tree>(left)->seeds, 1u);
  EXPECT_EQ(get<Tree>(right)->seeds, 1u);
  EXPECT_EQ(get<Tree>(far)->seeds, 0u);
  EXPECT_EQ(get<Body>(seed), nullptr);
}

TEST_F(TreeFeeding, EachFeedCountsOnce) {
  const pawforge::Entity spot = spawn(tree_with(0, 0, false, false), spot_body(100, 150));
  spawn(feed_of(false), feed_body(100, 150, 94));
  spawn(feed_of(false), feed_body(101, 151, 93));

  tick(thinker);
  // The second tick adds nothing, since both feeds were removed on the first.
  tick(thinker);

  EXPECT_EQ(get<Tree>(spot)->seeds, 2u);
}

class TreeStages : public grovewheel_test::PlayThinkerFixture {
 protected:
  TreeStages() {
    // As the play scene builds it: animation 0 is "tree_no_fruit".
    trees = grovewheel_test::animations_named({"tree_no_fruit", "none", "got_seed", "got_water", "tree"});
    Camera view;
    // With the camera at (0, 0), a spot at x 100 is in view and one at x 1000 is out of it.
    view.x = 0;
    view.y = 0;
    scene().store_mut<Camera>().singleton_mut() = view;
  }

  // A spot inside the view at the camera's start (0, 0, 384 × 224), or far
  // outside it.
  pawforge::Entity spot(const Tree& tree, bool in_view) {
    return spawn(tree, in_view ? spot_body(100, 100) : spot_body(1000, 100), Sprite(trees));
  }

  std::string shown(pawforge::Entity entity) {
    static const char* const names[] = {"tree_no_fruit", "none", "got_seed", "got_water", "tree"};
    // shown_anim is an index into the set, so these names must keep the order given to
    // animations_named.
    return names[get<Sprite>(entity)->shown_anim];
  }

  std::shared_ptr<const AnimationSet> trees;
  // The thinker takes the sound id it plays when a stage begins.
  TreeThinker thinker{TREE_FED};
};

struct StageCase {
  const char* name;
  Tree before;
  bool in_view;
  const char* animation;
  bool sound;
  Tree after;
};
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

// The first stage that holds wins: harvested, fruit tree, watered, four seeds, bare. A bare spot
// gets has_fruit set, and a watered spot out of view still shows got_water on the tick it grows,
// so the animation is picked before growth.
const StageCase STAGE_CASES[] = {
    {"bare_gets_its_fruit_flag", tree_with(0, 0, false, false), true, "none", false, tree_with(0, 0, false, true)},
    {"three_seeds_stay_bare", tree_with(3, 0, false, false), true, "none", false, tree_with(3, 0, false, true)},
    {"four_seeds", tree_with(4, 0, false, true), true, "got_seed", true, tree_with(4, 0, false, true)},
    {"watered_in_view_waits", tree_with(4, 4, false, true), true, "got_water", true, tree_with(4, 4, false, true)},
    {"watered_out_of_view_grows", tree_with(4, 4, false, true), false, "got_water", true,
     tree_with(4, 4, true, true)},
    {"fruit_tree", tree_with(4, 4, true, true), true, "tree", false, tree_with(4, 4, true, true)},
    {"harvested_in_view_waits", tree_with(4, 4, true, false), true, "tree_no_fruit", false,
     tree_with(4, 4, true, false)},
    {"harvested_out_of_view_resets", tree_with(9, 7, true, false), false, "tree_no_fruit", false,
     tree_with(0, 0, false, false)},
};

class TreeStage : public TreeStages, public ::testing::WithParamInterface<StageCase> {};

TEST_P(TreeStage, ShowsTheFirstStageThatHolds) {
  const StageCase& c = GetParam();
  const pawforge::Entity entity = spot(c.before, c.in_view);

  tick(thinker);

  EXPECT_EQ(shown(entity), c.animation);
  EXPECT_EQ(sounds_played(), std::vector<pawforge::DataId>(c.sound ? 1 : 0, TREE_FED));
  const Tree& tree = *get<Tree>(entity);
  EXPECT_EQ(tree.seeds, c.after.seeds);
  EXPECT_EQ(tree.water, c.after.water);
  EXPECT_EQ(tree.grown, c.after.grown);
  EXPECT_EQ(tree.has_fruit, c.after.has_fruit);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeStage, ::testing::ValuesIn(STAGE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// A spot's whole life, with the sound only on the ticks a stage begins.
TEST_F(TreeStages, GrowsAndResetsOnlyOutOfView) {
  const pawforge::Entity entity = spot(Tree{}, true);
  Camera& view = *scene().store_mut<Camera>().singleton_mut();

  // Four ticks with fewer than four seeds each show "none"; the fourth seed is set only after the
  // last of them.
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    tick(thinker);
    EXPECT_EQ(shown(entity), "none");
    get<Tree>(entity)->seeds = seed;
  }
  tick(thinker);
  tick(thinker);
  EXPECT_EQ(shown(entity), "got_seed");
  // Two ticks at got_seed play the sound once, because only the tick the stage begins sounds.
  EXPECT_EQ(sounds_played().size(), 1u);

  get<Tree>(entity)->water = 4;
  // Five ticks watered but in view: the stage changes and sounds once, but the spot does not grow.
  for (int t = 0; t < 5; ++t) {
    tick(thinker);
  }
  EXPECT_EQ(shown(entity), "got_water");
  EXPECT_FALSE(get<Tree>(entity)->grown);
  EXPECT_EQ(sounds_played().size(), 2u);

  view.x = 600;  // the spot (84 to 116 across) is left behind
  // Growth happens on the first tick out of view, and "tree" shows from the next tick.
  tick(thinker);
  EXPECT_TRUE(get<Tree>(entity)->grown);
  tick(thinker);
  EXPECT_EQ(shown(entity), "tree");

  view.x = 0;
  get<Tree>(entity)->has_fruit = false;  // harvested
  // Harvested but in view, the spot keeps its seeds and shows tree_no_fruit.
  tick(thinker);
  EXPECT_EQ(shown(entity), "tree_no_fruit");
  EXPECT_EQ(get<Tree>(entity)->seeds, 4u);

  view.x = 600;
  // Out of view the harvested spot resets its counts; the next tick then sets has_fruit and shows
  // "none", with no new sound.
  tick(thinker);
  EXPECT_EQ(get<Tree>(entity)->seeds, 0u);
  EXPECT_FALSE(get<Tree>(entity)->has_fruit);
  tick(thinker);
  EXPECT_EQ(shown(entity), "none");
  EXPECT_TRUE(get<Tree>(entity)->has_fruit);
  EXPECT_EQ(sounds_played().size(), 2u);
}

TEST_F(TreeStages, CreatesTheCameraWhenAbsent) {
  scene().store_mut<Camera>().singleton_mut().reset();
  spot(Tree{}, true);

  // With no camera, the thinker makes one at x 0, with both max bounds at 1024.
  tick(thinker);

  const std::optional<Camera>& view = scene().store_mut<Camera>().singleton_mut();
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->x, 0.0);
  EXPECT_EQ(view->max_x, 1024.0);
  EXPECT_EQ(view->max_y, 1024.0);
}

// The spot's drawn box is x ± 16 across and y + z ± 32 down: with the spot
// at (500, 100, 64), 484 to 516 across and 132 to 196 down.
struct ViewCase {
  const char* name;
  double camera_x, camera_y;
  double min_x, max_x;
  bool in_view;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// The view is 384 × 224, so a camera at x 100 has its right edge at 484, touching the spot. A
// target of 5000 clamped to max 400 shows 400 to 784, which covers the spot. A target of -5000
// clamped to min 600 starts past 516. A NaN target takes min 300 and sees 300 to 684.
const ViewCase VIEW_CASES[] = {
    {"inside", 300, 0, 0, 1024, true},
    {"right_edge_touches_the_left_side", 484 - 384, 0, 0, 1024, true},
    {"right_edge_before_the_left_side", 484 - 384 - 0.001, 0, 0, 1024, false},
    {"left_side_touches_the_right_edge", 516, 0, 0, 1024, true},
    {"left_side_past_the_right_edge", 516.001, 0, 0, 1024, false},
    {"bottom_touches_the_top", 300, 196, 0, 1024, true},
    {"bottom_above_the_top", 300, 196.001, 0, 1024, false},
    {"top_touches_the_bottom", 300, 132 - 224, 0, 1024, true},
    {"top_below_the_bottom", 300, 132 - 224 - 0.001, 0, 1024, false},
    // Targets are judged clamped to the bounds, as the camera will show them.
    {"target_clamped_to_max", 5000, 0, 0, 400, true},
    {"target_clamped_to_min", -5000, 0, 600, 1024, false},
    {"nan_target_takes_the_min_bound", NAN_VALUE, 0, 300, 1024, true},
};

class SpotInView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(SpotInView, TouchingCountsAsInView) {
  const ViewCase& c = GetParam();
  Camera camera;
  camera.x = c.camera_x;
  camera.y = c.camera_y;
  camera.min_x = c.min_x;
  camera.max_x = c.max_x;
  // A min_y of -1024 keeps the negative camera_y cases from being clamped.
  camera.min_y = -1024;

  EXPECT_EQ(spot_in_view(spot_body(500, 100), camera), c.in_view);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpotInView, ::testing::ValuesIn(VIEW_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace grovewheel
