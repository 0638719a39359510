/*
 * Checks Sprite::advance frame timing over a single animation, Sprite::set_animation switching,
 * and AnimationSet name lookup. The helpers build animations from a list of frame durations and
 * sets from name and animation pairs. Each timing case lists the frame shown after every advance,
 * so a frame of duration d shows for d advances. The cases also cover one-shot endings, zero and
 * NaN durations, empty animations and an animation index that the set does not hold.
 */
#include "objects/animation.hpp"
#include "objects/sprite.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

// Frames get only a duration; every other frame field keeps its default.
Animation animation_of(std::vector<double> durations, bool looping) {
  Animation animation;
  animation.looping = looping;
  for (const double duration : durations) {
    AnimationFrame frame;
    frame.duration = duration;
    animation.frames.push_back(frame);
  }
  return animation;
}

// Adds in the given order, so each name's index is its position unless an earlier name repeats.
std::shared_ptr<const AnimationSet> set_of(std::vector<std::pair<std::string, Animation>> named) {
  auto set = std::make_shared<AnimationSet>();
  for (auto& [name, animation] : named) {
    set->add(name, animation);
  }
  return set;
}

std::vector<std::uint32_t> repeat(std::uint32_t value, std::size_t count) {
  return std::vector<std::uint32_t>(count, value);
}

// Joins the parts end to end; together with repeat it spells out runs of expected frames.
std::vector<std::uint32_t> concat(std::initializer_list<std::vector<std::uint32_t>> parts) {
  std::vector<std::uint32_t> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

struct TimingCase {
  const char* name;
  Animation animation;
  // shown_frame after each advance.
  std::vector<std::uint32_t> shown;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

std::vector<TimingCase> timing_cases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // For example, looping {6,6} shows frame 0 for the first six advances and frame 1 for the next
  // six, then returns to 0.
  return {
      {"looping_two_frames_of_six", animation_of({6, 6}, true),
       concat({repeat(0, 6), repeat(1, 6), repeat(0, 6), repeat(1, 6)})},
      {"one_shot_three_frames_of_five_rests_on_last", animation_of({5, 5, 5}, false),
       concat({repeat(0, 5), repeat(1, 5), repeat(2, 20)})},
      {"looping_single_frame", animation_of({40}, true), repeat(0, 100)},
      {"zero_duration_moves_every_tick", animation_of({0, 0, 0}, true),
       {0, 1, 2, 0, 1, 2}},
      {"nan_duration_never_moves", animation_of({nan, 1}, true), repeat(0, 10)},
      {"no_frames_shows_frame_zero", animation_of({}, true), repeat(0, 5)},
  };
}

class SpriteTiming : public ::testing::TestWithParam<TimingCase> {};

// The only animation is index 0, so shown_anim must stay 0 throughout.
TEST_P(SpriteTiming, ShowsEachFrameForItsDuration) {
  const TimingCase& c = GetParam();
  Sprite sprite(set_of({{"only", c.animation}}));
  std::vector<std::uint32_t> shown;
  for (std::size_t tick = 0; tick < c.shown.size(); ++tick) {
    sprite.advance();
    EXPECT_EQ(sprite.shown_anim, 0u);
    shown.push_back(sprite.shown_frame);
  }
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteTiming, ::testing::ValuesIn(timing_cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SpriteTiming, OneShotIsPulledBackToItsLastFrame) {
  Sprite sprite(set_of({{"once", animation_of({1, 1}, false)}}));
  sprite.advance();
  sprite.advance();
  EXPECT_EQ(sprite.frame, 2u);  // ran past its end
  sprite.advance();
  // frame runs one past the last index, while shown_frame is held at 1, the last of the two
  // frames.
  EXPECT_EQ(sprite.shown_frame, 1u);
  EXPECT_EQ(sprite.frame, 2u);
}

TEST(SpriteTiming, AnIndexWithoutAnimationOnlyCopiesThePair) {
  Sprite sprite(set_of({{"a", animation_of({1}, true)}}));
  // Index 3 has no animation in a one-entry set, so advance copies anim and frame to the shown
  // pair without timing or clamping, and no shown frame resolves.
  sprite.anim = 3;
  sprite.frame = 2;
  sprite.advance();
  EXPECT_EQ(sprite.shown_anim, 3u);
  EXPECT_EQ(sprite.shown_frame, 2u);
  EXPECT_EQ(sprite.timer, 0.0);
  EXPECT_EQ(sprite.find_shown_frame(), nullptr);
}

class SetAnimation : public ::testing::Test {
 protected:
  // idle is index 0 with two frames of 3; push is index 1 with one frame of 2.
  Sprite sprite{set_of({{"idle", animation_of({3, 3}, true)}, {"push", animation_of({2}, true)}})};
};

TEST_F(SetAnimation, TheShownAnimationIsNotRestarted) {
  for (int tick = 0; tick < 4; ++tick) {
    sprite.advance();
  }
  // Four advances of idle spend three on frame 0 and one on frame 1, leaving frame 1 with timer 1;
  // naming idle again returns false and keeps both values.
  EXPECT_FALSE(sprite.set_animation("idle"));
  EXPECT_EQ(sprite.frame, 1u);
  EXPECT_EQ(sprite.timer, 1.0);
}

TEST_F(SetAnimation, AnotherNameRestartsAtItsFirstFrame) {
  for (int tick = 0; tick < 4; ++tick) {
    sprite.advance();
  }
  // A new name resets anim, frame, timer and the shown pair together and returns true; naming it
  // again then returns false.
  EXPECT_TRUE(sprite.set_animation("push"));
  EXPECT_EQ(sprite.anim, 1u);
  EXPECT_EQ(sprite.shown_anim, 1u);
  EXPECT_EQ(sprite.frame, 0u);
  EXPECT_EQ(sprite.shown_frame, 0u);
  EXPECT_EQ(sprite.timer, 0.0);
  EXPECT_FALSE(sprite.set_animation("push"));
}

TEST_F(SetAnimation, AnUnknownNameChangesNothing) {
  sprite.advance();
  // An unknown name returns false and leaves the index and timer as one advance left them.
  EXPECT_FALSE(sprite.set_animation("ollie"));
  EXPECT_EQ(sprite.anim, 0u);
  EXPECT_EQ(sprite.timer, 1.0);
}

TEST(AnimationSet, AddKeepsTheFirstOfAName) {
  auto set = std::make_shared<AnimationSet>();
  set->add("tree_no_fruit", animation_of({40}, true));
  set->add("none", animation_of({40}, true));
  set->add("tree_no_fruit", animation_of({1, 2, 3}, false));
  set->add("tree", animation_of({40}, true));

  // The repeated tree_no_fruit is dropped, so tree takes index 2 and index 0 keeps the first,
  // single looping frame; index 3 is out of range and gives null.
  EXPECT_EQ(set->size(), 3u);
  EXPECT_EQ(set->find("tree_no_fruit"), 0u);
  EXPECT_EQ(set->find("none"), 1u);
  EXPECT_EQ(set->find("tree"), 2u);
  EXPECT_EQ(set->find("got_seed"), std::nullopt);
  ASSERT_NE(set->animation(0), nullptr);
  EXPECT_EQ(set->animation(0)->frames.size(), 1u);
  EXPECT_TRUE(set->animation(0)->looping);
  EXPECT_EQ(set->animation(3), nullptr);
}

}  // namespace
}  // namespace grovewheel
