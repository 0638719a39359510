/*
 * Builds the AnimationSets the scenes hand to sprites, all on the one sheet given as a DataId.
 * Sheet places (u, v, du, dv) are fractions of the sheet, and w, h are picture sizes in pixels.
 * skater_frame fills in what every skater frame shares, and still_set makes one looping
 * single-frame animation per picture. The make_ functions add animations in a fixed order, and a
 * new Sprite starts on animation 0, the one added first.
 */
#include "scenes/animation_sets.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace grovewheel {

namespace {

// Every skater picture is a 64 × 128 cell standing on a point a little below
// its middle, where the wheels meet the ground.
constexpr float SKATER_W = 64.0f;
constexpr float SKATER_H = 128.0f;
// A skater cell spans an eighth of the sheet's width and a quarter of its height.
constexpr float SKATER_DU = 0.125f;
constexpr float SKATER_DV = 0.25f;
// 0.59375 × 128 puts the origin 76 pixels below the cell's top.
constexpr float SKATER_ORIGIN_Y = 0.59375f;

// The pictures that never change are shown for 40 ticks and looped.
constexpr double STILL_DURATION = 40.0;

AnimationFrame skater_frame(pawforge::DataId sheet, double duration, float u, float v, float action_x,
                            float action_y) {
  AnimationFrame frame;
  frame.duration = duration;
  frame.w = SKATER_W;
  frame.h = SKATER_H;
  frame.sheet = sheet;
  frame.u = u;
  frame.v = v;
  frame.du = SKATER_DU;
  frame.dv = SKATER_DV;
  frame.origin_x = 0.5f;
  frame.origin_y = SKATER_ORIGIN_Y;
  frame.action_x = action_x;
  frame.action_y = action_y;
  return frame;
}

// One picture of a still set.
struct Still {
  std::string_view name;
  float w;
  float h;
  float u;
  float v;
  float du;
  float dv;
  // Centred by default; only the can's "held" picture overrides it.
  float origin_x = 0.5f;
};

std::shared_ptr<const AnimationSet> still_set(pawforge::DataId sheet, std::initializer_list<Still> stills) {
  auto set = std::make_shared<AnimationSet>();
  for (const Still& still : stills) {
    AnimationFrame frame;
    frame.duration = STILL_DURATION;
    frame.w = still.w;
    frame.h = still.h;
    frame.sheet = sheet;
    frame.u = still.u;
    frame.v = still.v;
    frame.du = still.du;
    frame.dv = still.dv;
    frame.origin_x = still.origin_x;
    frame.origin_y = 0.5f;
    // Each still becomes its own looping one-frame animation under its name.
    set->add(std::string(still.name), Animation{{frame}, true});
  }
  return set;
}

}  // namespace

std::shared_ptr<const AnimationSet> make_title_set(pawforge::DataId sheet) {
  Animation idle{{}, true};
  // The four frames step u by du along one row, at v 0.625.
  for (const float u : {0.25f, 0.3125f, 0.375f, 0.4375f}) {
    AnimationFrame frame;
    frame.duration = 6.0;
    frame.w = 32.0f;
    frame.h = 32.0f;
    frame.sheet = sheet;
    frame.u = u;
    frame.v = 0.625f;
    frame.du = 0.0625f;
    frame.dv = 0.0625f;
    idle.frames.push_back(frame);
  }
  auto set = std::make_shared<AnimationSet>();
  set->add("idle", std::move(idle));
  return set;
}

std::shared_ptr<const AnimationSet> make_skater_set(pawforge::DataId sheet) {
  const auto frame = [sheet](double duration, float u, float v, float action_x, float action_y) {
    return skater_frame(sheet, duration, u, v, action_x, action_y);
  };
  auto set = std::make_shared<AnimationSet>();
  // "idle" is added first, so a new skater sprite starts on it; durations are in ticks.
  set->add("idle", {{frame(5, 0.0f, 0.0f, -0.21875f, 0.0078125f)}, true});
  // The fourth push frame reuses idle's picture and action point.
  set->add("push", {{frame(6, 0.125f, 0.0f, 0.109375f, 0.0234375f), frame(6, 0.25f, 0.0f, -0.15625f, -0.015625f),
                     frame(6, 0.375f, 0.0f, -0.203125f, 0.0f), frame(6, 0.0f, 0.0f, -0.21875f, 0.0078125f)},
                    true});
  // Non-looping: crouch rests on its third frame from tick 15 on.
  set->add("crouch", {{frame(5, 0.5f, 0.0f, -0.265625f, 0.015625f), frame(5, 0.625f, 0.0f, -0.265625f, 0.03125f),
                       frame(5, 0.75f, 0.0f, -0.265625f, 0.03125f)},
                      false});
  // Two 12-tick frames, so the ollie holds its second picture after 24 ticks.
  set->add("ollie", {{frame(12, 0.875f, 0.0f, -0.390625f, -0.125f), frame(12, 0.0f, 0.25f, -0.390625f, -0.171875f)},
                     false});
  set->add("ollie_fall", {{frame(6, 0.125f, 0.25f, -0.390625f, -0.2265625f),
                           frame(6, 0.25f, 0.25f, -0.390625f, -0.2265625f)},
                          true});
  set->add("boardslide", {{frame(6, 0.375f, 0.25f, -0.328125f, -0.140625f),
                           frame(6, 0.5f, 0.25f, -0.34375f, -0.140625f)},
                          false});
  set->add("bail", {{frame(5, 0.625f, 0.25f, -0.265625f, 0.0078125f)}, true});
  set->add("bail_land", {{frame(10, 0.75f, 0.25f, -0.265625f, 0.0078125f),
                          frame(10, 0.875f, 0.25f, -0.265625f, 0.0078125f)},
                         false});
  return set;
}

std::shared_ptr<const AnimationSet> make_board_set(pawforge::DataId sheet) {
  // The two board pictures sit one dv apart, at v 0.5 and 0.5625.
  return still_set(sheet, {{"idle", 64, 32, 0.75f, 0.5f, 0.125f, 0.0625f},
                           {"flipped", 64, 32, 0.75f, 0.5625f, 0.125f, 0.0625f}});
}

std::shared_ptr<const AnimationSet> make_seed_set(pawforge::DataId sheet) {
  return still_set(sheet, {{"idle", 32, 32, 0.3125f, 0.5f, 0.0625f, 0.0625f}});
}

std::shared_ptr<const AnimationSet> make_water_set(pawforge::DataId sheet) {
  return still_set(sheet, {{"idle", 32, 32, 0.375f, 0.5f, 0.0625f, 0.0625f}});
}

std::shared_ptr<const AnimationSet> make_bag_set(pawforge::DataId sheet) {
  return still_set(sheet, {{"idle", 32, 32, 0.25f, 0.5f, 0.0625f, 0.0625f}});
}

std::shared_ptr<const AnimationSet> make_can_set(pawforge::DataId sheet) {
  // "held" moves its origin to 0.71875 × 32 = 23 pixels from the left.
  return still_set(sheet, {{"idle", 32, 32, 0.25f, 0.5625f, 0.0625f, 0.0625f},
                           {"held", 32, 32, 0.3125f, 0.5625f, 0.0625f, 0.0625f, 0.71875f}});
}

std::shared_ptr<const AnimationSet> make_tree_set(pawforge::DataId sheet) {
  // tree_no_fruit is added first, so a new tree sprite starts on it; the two full-tree pictures
  // are 64 pixels square and the other three are 32.
  return still_set(sheet, {{"tree_no_fruit", 64, 64, 0.0f, 0.5f, 0.125f, 0.125f},
                           {"none", 32, 32, 0.5625f, 0.5f, 0.0625f, 0.0625f},
                           {"got_seed", 32, 32, 0.4375f, 0.5f, 0.0625f, 0.0625f},
                           {"got_water", 32, 32, 0.5f, 0.5f, 0.0625f, 0.0625f},
                           {"tree", 64, 64, 0.125f, 0.5f, 0.125f, 0.125f}});
}

std::shared_ptr<const AnimationSet> make_fruit_set(pawforge::DataId sheet) {
  return still_set(sheet, {{"idle", 64, 64, 0.625f, 0.5f, 0.125f, 0.125f}});
}

}  // namespace grovewheel
