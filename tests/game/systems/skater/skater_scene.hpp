#pragma once

// A play scene for the skater's rules, driven tick by tick without its
// start hook: a recording audio backend, scripted keys and dice, and the
// thinkers that run in the real play scene's order up to the animation
// (skater, then sprites animated). The animation sets are those of the play
// scene's set-up; the sound ids stand for the ten looked-up skater sounds.

#include "objects/animation.hpp"
#include "objects/body.hpp"
#include "objects/object_components.hpp"
#include "objects/play_scene.hpp"
#include "objects/prop_value.hpp"
#include "objects/random_source.hpp"
#include "objects/singletons.hpp"
#include "objects/spawners.hpp"
#include "objects/sprite.hpp"
#include "scene/scene.hpp"
#include "support/test_game_control.hpp"
#include "systems/animation_thinker.hpp"
#include "systems/skater/skater_sounds.hpp"
#include "systems/skater/skater_thinker.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grovewheel::skater_test {

inline constexpr SkaterSounds SOUNDS{101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
inline constexpr pawforge::DataId DROPCAN_SOUND = 99;

inline pawforge::DataId sound(SkaterSound which) { return SOUNDS[static_cast<std::size_t>(which)]; }

// Hands out the values a test gives, in order, and keeps the ranges asked
// for; an exhausted script answers with the range's low end.
class ScriptedRandom final : public RandomSource {
 public:
  struct Range {
    double low;
    double high;
    bool operator==(const Range&) const = default;
  };

  double uniform(double low, double high) override {
    ranges.push_back({low, high});
    if (values.empty()) {
      return low;
    }
    const double value = values.front();
    values.pop_front();
    return value;
  }

  std::uint32_t uniform_below(std::uint32_t n) override {
    counts.push_back(n);
    if (indices.empty()) {
      return 0;
    }
    const std::uint32_t index = indices.front();
    indices.pop_front();
    return index;
  }

  std::deque<double> values;
  std::deque<std::uint32_t> indices;
  std::vector<Range> ranges;
  std::vector<std::uint32_t> counts;
};

// The keys held this tick; each action is bound to a key of its own name.
class HeldKeys final : public pawforge::KeySource {
 public:
  bool is_down(std::string_view key_name) const override { return held.contains(std::string(key_name)); }
  std::set<std::string> held;
};

inline AnimationFrame frame_of(double duration, float w, float h, float u, float v, float du, float dv,
                               float action_x = 0.0f, float action_y = 0.0f) {
  AnimationFrame frame;
  frame.duration = duration;
  frame.w = w;
  frame.h = h;
  frame.u = u;
  frame.v = v;
  frame.du = du;
  frame.dv = dv;
  frame.action_x = action_x;
  frame.action_y = action_y;
  return frame;
}

// The skater set of the play scene's set-up: 64 × 128 frames with their
// action points.
inline std::shared_ptr<const AnimationSet> skater_set() {
  auto skater = [](double duration, float u, float v, float ax, float ay) {
    AnimationFrame frame = frame_of(duration, 64, 128, u, v, 0.125f, 0.25f, ax, ay);
    frame.origin_y = 0.59375f;
    return frame;
  };
  auto set = std::make_shared<AnimationSet>();
  set->add("idle", {{skater(5, 0, 0, -0.21875f, 0.0078125f)}, true});
  set->add("push", {{skater(6, 0.125f, 0, 0.109375f, 0.0234375f), skater(6, 0.25f, 0, -0.15625f, -0.015625f),
                     skater(6, 0.375f, 0, -0.203125f, 0), skater(6, 0, 0, -0.21875f, 0.0078125f)},
                    true});
  set->add("crouch", {{skater(5, 0.5f, 0, -0.265625f, 0.015625f), skater(5, 0.625f, 0, -0.265625f, 0.03125f),
                       skater(5, 0.75f, 0, -0.265625f, 0.03125f)},
                      false});
  set->add("ollie", {{skater(12, 0.875f, 0, -0.390625f, -0.125f), skater(12, 0, 0.25f, -0.390625f, -0.171875f)},
                     false});
  set->add("ollie_fall", {{skater(6, 0.125f, 0.25f, -0.390625f, -0.2265625f),
                           skater(6, 0.25f, 0.25f, -0.390625f, -0.2265625f)},
                          true});
  set->add("boardslide", {{skater(6, 0.375f, 0.25f, -0.328125f, -0.140625f),
                           skater(6, 0.5f, 0.25f, -0.34375f, -0.140625f)},
                          false});
  set->add("bail", {{skater(5, 0.625f, 0.25f, -0.265625f, 0.0078125f)}, true});
  set->add("bail_land", {{skater(10, 0.75f, 0.25f, -0.265625f, 0.0078125f),
                          skater(10, 0.875f, 0.25f, -0.265625f, 0.0078125f)},
                         false});
  return set;
}

inline std::shared_ptr<const AnimationSet> one_frame_set(
    std::initializer_list<std::pair<const char*, AnimationFrame>> animations) {
  auto set = std::make_shared<AnimationSet>();
  for (const auto& [name, frame] : animations) {
    set->add(name, {{frame}, true});
  }
  return set;
}

inline PlayScene play_scene_value() {
  PlayScene value;
  value.skater_set = skater_set();
  value.board_set = one_frame_set({{"idle", frame_of(40, 64, 32, 0.75f, 0.5f, 0.125f, 0.0625f)},
                                   {"flipped", frame_of(40, 64, 32, 0.75f, 0.5625f, 0.125f, 0.0625f)}});
  value.seed_set = one_frame_set({{"idle", frame_of(40, 32, 32, 0.3125f, 0.5f, 0.0625f, 0.0625f)}});
  value.water_set = one_frame_set({{"idle", frame_of(40, 32, 32, 0.375f, 0.5f, 0.0625f, 0.0625f)}});
  value.bag_set = one_frame_set({{"idle", frame_of(40, 32, 32, 0.25f, 0.5f, 0.0625f, 0.0625f)}});
  AnimationFrame held = frame_of(40, 32, 32, 0.3125f, 0.5625f, 0.0625f, 0.0625f);
  held.origin_x = 0.71875f;
  value.can_set = one_frame_set({{"idle", frame_of(40, 32, 32, 0.25f, 0.5625f, 0.0625f, 0.0625f)}, {"held", held}});
  value.tree_set = one_frame_set({{"tree_no_fruit", frame_of(40, 64, 64, 0, 0.5f, 0.125f, 0.125f)},
                                  {"none", frame_of(40, 32, 32, 0.5625f, 0.5f, 0.0625f, 0.0625f)},
                                  {"got_seed", frame_of(40, 32, 32, 0.4375f, 0.5f, 0.0625f, 0.0625f)},
                                  {"got_water", frame_of(40, 32, 32, 0.5f, 0.5f, 0.0625f, 0.0625f)},
                                  {"tree", frame_of(40, 64, 64, 0.125f, 0.5f, 0.125f, 0.125f)}});
  value.fruit_set = one_frame_set({{"idle", frame_of(40, 64, 64, 0.625f, 0.5f, 0.125f, 0.125f)}});
  value.dropcan_sound = DROPCAN_SOUND;
  return value;
}

class SkaterPlay {
 public:
  SkaterPlay() : game_(pawforge_test::make_test_game_control()) {
    for (const char* action : {"ollie", "up", "down", "seed"}) {
      game_.control.input.add_bind(action, action);
    }
    scene_.scene_type() = play_scene_value();
    auto random = std::make_unique<ScriptedRandom>();
    random_ = random.get();
    thinkers_.push_back(std::make_unique<SkaterThinker>(SOUNDS, std::move(random)));
    thinkers_.push_back(std::make_unique<AnimationThinker<PlayScene>>());
    components().store_mut<Tilemap>().singleton_mut().emplace();
  }

  // Queues the object and applies the queue; the new entity.
  pawforge::Entity spawn(SpawnKind kind, double x, double y, std::vector<PropValue> props = {}) {
    spawn_object(scene_.control(), kind, x, y, props);
    scene_.apply_pending();
    return components().store<Body>()->items().back().entity;
  }

  // A skater at rest on the street's ground (z 80) unless z is given.
  pawforge::Entity spawn_skater(double x, double y, double z = 80.0) {
    skater_entity_ = spawn(SpawnKind::Skater, x, y, {PropValue::Number(z)});
    return skater_entity_;
  }

  // One logic tick with these actions held: the input is refreshed, then the
  // thinkers run in order, each followed by the scene's queues.
  void tick(std::initializer_list<const char*> held = {}) {
    keys_.held.clear();
    for (const char* action : held) {
      keys_.held.insert(action);
    }
    game_.control.input.update(keys_);
    for (const auto& thinker : thinkers_) {
      thinker->think(components(), scene_.control(), game_.control);
      scene_.apply_pending();
    }
  }

  void ticks(int count, std::initializer_list<const char*> held = {}) {
    for (int i = 0; i < count; ++i) {
      tick(held);
    }
  }

  template <class T>
  T& get(pawforge::Entity entity) {
    T* value = components().store_mut<T>().get_mut(entity);
    EXPECT_NE(value, nullptr);
    return *value;
  }

  Skater& skater() { return get<Skater>(skater_entity_); }
  Body& body() { return get<Body>(skater_entity_); }
  Sprite& sprite() { return get<Sprite>(skater_entity_); }
  pawforge::Entity skater_entity() const { return skater_entity_; }

  // Created with the round's starting values when absent.
  GameState& state() {
    std::optional<GameState>& state = components().store_mut<GameState>().singleton_mut();
    if (!state) {
      state.emplace();
    }
    return *state;
  }

  std::optional<Camera>& camera() { return components().store_mut<Camera>().singleton_mut(); }

  // The sounds played since the last clear, in order, with their gains.
  std::vector<std::pair<pawforge::DataId, float>> sounds_played() const {
    std::vector<std::pair<pawforge::DataId, float>> played;
    for (const pawforge_test::AudioCall& call : game_.audio->calls()) {
      EXPECT_EQ(call.kind, pawforge_test::AudioCall::Kind::PlaySoundWith);
      pawforge::VoiceParams expected_params;
      expected_params.gain = call.params.gain;
      EXPECT_EQ(call.params, expected_params) << "only the gain differs from the defaults";
      played.emplace_back(call.sound, call.params.gain);
    }
    return played;
  }
  void clear_sounds() { game_.audio->clear_calls(); }

  // The entities whose T satisfies the test, in store order.
  template <class T, class Test>
  std::vector<pawforge::Entity> entities_with(Test test) {
    std::vector<pawforge::Entity> found;
    for (const auto& [value, entity] : components().store_mut<T>().flush_removals()) {
      if (test(value)) {
        found.push_back(entity);
      }
    }
    return found;
  }

  std::vector<pawforge::Entity> seeds() {
    return entities_with<TreeFeed>([](const TreeFeed& feed) { return !feed.is_water; });
  }
  std::vector<pawforge::Entity> water_drops() {
    return entities_with<TreeFeed>([](const TreeFeed& feed) { return feed.is_water; });
  }
  // Tossed objects drawn from the given set: the board, a dropped can, a
  // flung tree, knocked fruit.
  std::vector<pawforge::Entity> tossed_from(const std::shared_ptr<const AnimationSet>& set) {
    std::vector<pawforge::Entity> found;
    for (pawforge::Entity entity : entities_with<Tossed>([](const Tossed&) { return true; })) {
      if (get<Sprite>(entity).set == set) {
        found.push_back(entity);
      }
    }
    return found;
  }

  pawforge::SceneComponents& components() { return scene_.components(); }
  pawforge::GameControl& game() { return game_.control; }
  ScriptedRandom& random() { return *random_; }
  PlayScene& scene_value() { return scene_.scene_type(); }

 private:
  pawforge_test::TestGameControl game_;
  pawforge::Scene<PlayScene> scene_;
  std::vector<std::unique_ptr<pawforge::ThinkerSystem<PlayScene>>> thinkers_;
  ScriptedRandom* random_ = nullptr;
  HeldKeys keys_;
  pawforge::Entity skater_entity_;
};

}  // namespace grovewheel::skater_test
