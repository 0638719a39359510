/*
 * Checks spawn_object and spawn_title_sprite, which queue an entity and its components on a
 * SceneControl; the entity exists only after SceneContents::apply_pending applies the queues. The
 * PlaySpawn fixture fills every animation set and the dropped-can sound on a PlayScene. Its
 * spawn() queues one object, applies it and returns the entity of the last Body. The cases cover
 * each kind's components and sizes, the starting values of its own component, body placement from
 * the first four props, sprite changes from a fifth prop, the flung tree's spin and an unknown
 * kind.
 */
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/object_components.hpp"
#include "objects/spawners.hpp"
#include "objects/sprite.hpp"
#include "scene/scene_contents.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

using pawforge::component_type_id;
using pawforge::ComponentTypeId;

// Each name gets a looping animation with the given number of frames, each lasting 6, and names
// take indices in order; for example, tree is index 4 in the tree set.
std::shared_ptr<const AnimationSet> set_named(std::vector<std::string> names, std::size_t frames = 1) {
  auto set = std::make_shared<AnimationSet>();
  for (const std::string& name : names) {
    Animation animation;
    animation.looping = true;
    animation.frames.resize(frames);
    for (AnimationFrame& frame : animation.frames) {
      frame.duration = 6;
    }
    set->add(name, animation);
  }
  return set;
}

// The only id a kind should carry as its impact sound, on the dropped can.
constexpr pawforge::DataId DROPCAN_SOUND = 17;

class PlaySpawn : public ::testing::Test {
 protected:
  PlaySpawn() {
    PlayScene& scene = control.scene_type;
    scene.skater_set = set_named({"idle", "push"});
    scene.board_set = set_named({"idle", "flipped"});
    scene.seed_set = set_named({"idle"});
    scene.water_set = set_named({"idle"});
    scene.bag_set = set_named({"idle"});
    scene.can_set = set_named({"idle", "held"});
    scene.tree_set = set_named({"tree_no_fruit", "none", "got_seed", "got_water", "tree"});
    scene.fruit_set = set_named({"idle"});
    scene.dropcan_sound = DROPCAN_SOUND;
  }

  // Spawns one object and applies the queues; the object's entity.
  pawforge::Entity spawn(SpawnKind kind, double x, double y, std::vector<PropValue> props) {
    spawn_object(control, kind, x, y, props);
    contents.apply_pending(control);
    const auto* bodies = contents.components().store<Body>();
    EXPECT_NE(bodies, nullptr);
    // The newest Body is last in items(), which picks out the entity just spawned.
    return bodies->items().back().entity;
  }

  template <class T>
  const T* get(pawforge::Entity entity) const {
    const auto* store = contents.components().store<T>();
    return store != nullptr ? store->get(entity) : nullptr;
  }

  // spawn_object only queues on control; apply_pending moves the queued work into contents.
  pawforge::SceneContents contents;
  pawforge::SceneControl<PlayScene> control;
};

// The Tossed fields compared for kinds that get a Tossed component.
struct TossedValues {
  double bounce;
  double friction;
  std::int32_t life;
  float spin;
  pawforge::DataId impact_sound;
  bool gravity;
};

struct KindCase {
  const char* name;
  SpawnKind kind;
  double size_x, size_y, size_z;
  // Member pointer selecting the PlayScene set that the sprite must share.
  std::shared_ptr<const AnimationSet> PlayScene::*set;
  // The kind's own component types in the order they were given.
  std::vector<ComponentTypeId> own;
  // Empty for kinds without a Tossed component.
  std::optional<TossedValues> tossed;
  // Set only for kinds with a TreeFeed: true for a water drop, false for a seed.
  std::optional<bool> feed_is_water;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

std::vector<KindCase> kind_cases() {
  const auto tossed = component_type_id<Tossed>();
  const auto feed = component_type_id<TreeFeed>();
  // Friction is 0 for the board, 0.2 for the seed and the dropped can, and 0.05 for the other
  // tossed kinds; only the dropped can has an impact sound.
  return {
      {"skater", SpawnKind::Skater, 32, 22, 32, &PlayScene::skater_set, {component_type_id<Skater>()}, {}, {}},
      {"board", SpawnKind::Board, 32, 8, 8, &PlayScene::board_set, {tossed},
       TossedValues{0.5, 0.0, 80, 0.0f, 0, true}, {}},
      {"seed_bag", SpawnKind::SeedBag, 24, 24, 24, &PlayScene::bag_set, {component_type_id<SeedBag>()}, {}, {}},
      {"seed", SpawnKind::Seed, 4, 4, 4, &PlayScene::seed_set, {tossed, feed},
       TossedValues{0.5, 0.2, 80, 0.0f, 0, true}, false},
      {"tree", SpawnKind::Tree, 32, 32, 64, &PlayScene::tree_set, {component_type_id<Tree>()}, {}, {}},
      {"flung_tree", SpawnKind::FlungTree, 32, 32, 64, &PlayScene::tree_set, {tossed},
       TossedValues{0.5, 0.05, 80, 0.0f, 0, true}, {}},
      {"watering_can", SpawnKind::WateringCan, 24, 24, 24, &PlayScene::can_set,
       {component_type_id<WateringCan>()}, {}, {}},
      {"water_drop", SpawnKind::WaterDrop, 4, 4, 4, &PlayScene::water_set, {tossed, feed},
       TossedValues{0.5, 0.05, 80, 0.0f, 0, true}, true},
      {"dropped_can", SpawnKind::DroppedCan, 24, 24, 24, &PlayScene::can_set, {tossed},
       TossedValues{0.5, 0.2, 80, 0.0f, DROPCAN_SOUND, true}, {}},
      {"knocked_fruit", SpawnKind::KnockedFruit, 32, 32, 64, &PlayScene::fruit_set, {tossed},
       TossedValues{0.5, 0.05, 80, 0.0f, 0, true}, {}},
  };
}

class SpawnObjectKind : public PlaySpawn, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SpawnObjectKind, BuildsTheKindsComponents) {
  const KindCase& c = GetParam();
  const pawforge::Entity entity = spawn(c.kind, 100, 200, {});

  // Components attach last given first, so a fresh scene registers them in
  // the reverse of the builder's order: Body, Drawable, Sprite came last.
  std::vector<ComponentTypeId> expected{component_type_id<Sprite>(), component_type_id<Drawable>(),
                                        component_type_id<Body>()};
  expected.insert(expected.end(), c.own.rbegin(), c.own.rend());
  EXPECT_EQ(contents.components().types(), expected);
  // One component per type, so nothing beyond the listed types is attached.
  EXPECT_EQ(contents.component_count(), expected.size());

  const Body* body = get<Body>(entity);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->size_x, c.size_x);
  EXPECT_EQ(body->size_y, c.size_y);
  EXPECT_EQ(body->size_z, c.size_z);

  const Sprite* sprite = get<Sprite>(entity);
  ASSERT_NE(sprite, nullptr);
  // Compares the pointers, so the sprite must hold the scene's own set.
  EXPECT_EQ(sprite->set, control.scene_type.*c.set);
  EXPECT_EQ(sprite->shown_anim, 0u);
  EXPECT_EQ(sprite->scale_x, 1.0f);
  EXPECT_EQ(sprite->scale_y, 1.0f);

  const Drawable* drawable = get<Drawable>(entity);
  ASSERT_NE(drawable, nullptr);
  EXPECT_EQ(drawable->origin_x, 0.5f);
  EXPECT_EQ(drawable->origin_y, 0.5f);
  EXPECT_TRUE(drawable->visible);

  // Empty case fields skip these checks for kinds that lack the component.
  if (c.tossed) {
    const Tossed* tossed = get<Tossed>(entity);
    ASSERT_NE(tossed, nullptr);
    EXPECT_EQ(tossed->bounce, c.tossed->bounce);
    EXPECT_EQ(tossed->friction, c.tossed->friction);
    EXPECT_EQ(tossed->life, c.tossed->life);
    EXPECT_EQ(tossed->spin, c.tossed->spin);
    EXPECT_EQ(tossed->impact_sound, c.tossed->impact_sound);
    EXPECT_EQ(tossed->gravity, c.tossed->gravity);
  }
  if (c.feed_is_water) {
    const TreeFeed* feed = get<TreeFeed>(entity);
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->is_water, *c.feed_is_water);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpawnObjectKind, ::testing::ValuesIn(kind_cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlaySpawn, OwnComponentsStartAtTheirSpawnValues) {
  // The single prop is z in every spawn; the skater starts grounded, with speed limit 4 and every
  // flag off.
  const pawforge::Entity skater = spawn(SpawnKind::Skater, 256, 212, {PropValue::Number(80)});
  const pawforge::Entity can = spawn(SpawnKind::WateringCan, 480, 288, {PropValue::Number(72)});
  const pawforge::Entity bag = spawn(SpawnKind::SeedBag, 568, 192, {PropValue::Number(48)});
  const pawforge::Entity spot = spawn(SpawnKind::Tree, 240, 176, {PropValue::Number(64)});

  const Skater* s = get<Skater>(skater);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->speed_limit, 4.0);
  EXPECT_TRUE(s->grounded);
  EXPECT_EQ(s->charge, 0.0);
  EXPECT_EQ(s->look_ahead, 0.0);
  EXPECT_EQ(s->bail_timer, 0u);
  EXPECT_FALSE(s->pushing || s->boardsliding || s->facing_left || s->on_ramp || s->left_ramp);

  const WateringCan* w = get<WateringCan>(can);
  ASSERT_NE(w, nullptr);
  // A can's home is where it spawned, with z taken from the prop.
  EXPECT_EQ(w->home_x, 480.0);
  EXPECT_EQ(w->home_y, 288.0);
  EXPECT_EQ(w->home_z, 72.0);
  EXPECT_EQ(w->water, 0u);
  EXPECT_FALSE(w->carried || w->facing_left);

  const SeedBag* b = get<SeedBag>(bag);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->base_z, std::nullopt);
  EXPECT_EQ(b->frame, 0u);
  EXPECT_EQ(b->hide_timer, 0u);

  const Tree* t = get<Tree>(spot);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->seeds, 0u);
  EXPECT_EQ(t->water, 0u);
  EXPECT_FALSE(t->grown || t->has_fruit);
}

struct PropsCase {
  const char* name;
  std::vector<PropValue> props;
  double z, vx, vy, vz;
};
void PrintTo(const PropsCase& c, std::ostream* os) { *os << c.name; }

// Props are z, vx, vy and vz in that order; a Bool in any slot reads as 0, and missing props read
// as 0.
std::vector<PropsCase> props_cases() {
  using P = PropValue;
  return {
      {"empty", {}, 0, 0, 0, 0},
      {"z_only", {P::Number(80)}, 80, 0, 0, 0},
      {"all_four", {P::Number(1), P::Number(-2), P::Number(3.5), P::Number(-4)}, 1, -2, 3.5, -4},
      {"bools_count_as_zero", {P::Bool(true), P::Number(2), P::Bool(false), P::Number(5)}, 0, 2, 0, 5},
  };
}

class SpawnObjectProps : public PlaySpawn, public ::testing::WithParamInterface<PropsCase> {};

TEST_P(SpawnObjectProps, PlacesTheBody) {
  const PropsCase& c = GetParam();
  const Body* body = get<Body>(spawn(SpawnKind::Seed, 12.5, 34.25, c.props));
  ASSERT_NE(body, nullptr);
  // x and y come from the arguments, never from the props.
  EXPECT_EQ(body->x, 12.5);
  EXPECT_EQ(body->y, 34.25);
  EXPECT_EQ(body->z, c.z);
  EXPECT_EQ(body->vx, c.vx);
  EXPECT_EQ(body->vy, c.vy);
  EXPECT_EQ(body->vz, c.vz);
}

INSTANTIATE_TEST_SUITE_P(Props, SpawnObjectProps, ::testing::ValuesIn(props_cases()),
                         [](const auto& p) { return std::string(p.param.name); });

struct ExtraCase {
  const char* name;
  SpawnKind kind;
  std::optional<PropValue> extra;
  std::uint32_t shown_anim;
  float scale;
};
void PrintTo(const ExtraCase& c, std::ostream* os) { *os << c.name; }

// The fifth prop on a flung tree picks animation 4, tree, only when it is a true Bool. On a water
// drop a Number sets both scales, a Bool gives 0 and no fifth prop leaves 1; a seed ignores it.
std::vector<ExtraCase> extra_cases() {
  using P = PropValue;
  return {
      {"fruit_tree_shows_tree", SpawnKind::FlungTree, P::Bool(true), 4, 1.0f},
      {"bare_tree_keeps_animation_zero", SpawnKind::FlungTree, P::Bool(false), 0, 1.0f},
      {"number_is_no_fruit_flag", SpawnKind::FlungTree, P::Number(1), 0, 1.0f},
      {"missing_flag_is_no_fruit", SpawnKind::FlungTree, std::nullopt, 0, 1.0f},
      {"drop_scale_missing_is_one", SpawnKind::WaterDrop, std::nullopt, 0, 1.0f},
      {"drop_scale_number", SpawnKind::WaterDrop, P::Number(0.75), 0, 0.75f},
      {"drop_scale_bool_is_zero", SpawnKind::WaterDrop, P::Bool(true), 0, 0.0f},
      {"other_kinds_ignore_the_extra", SpawnKind::Seed, P::Number(0.5), 0, 1.0f},
  };
}

class SpawnObjectExtra : public PlaySpawn, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(SpawnObjectExtra, AdjustsTheSprite) {
  const ExtraCase& c = GetParam();
  // Four zero props fill z and the velocities, so the extra lands in the fifth slot.
  std::vector<PropValue> props(4, PropValue::Number(0));
  if (c.extra) {
    props.push_back(*c.extra);
  }
  const Sprite* sprite = get<Sprite>(spawn(c.kind, 0, 0, props));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->shown_anim, c.shown_anim);
  // The chosen index must appear in both anim and shown_anim.
  EXPECT_EQ(sprite->anim, c.shown_anim);
  EXPECT_EQ(sprite->scale_x, c.scale);
  EXPECT_EQ(sprite->scale_y, c.scale);
}

INSTANTIATE_TEST_SUITE_P(Extras, SpawnObjectExtra, ::testing::ValuesIn(extra_cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The spin is the single-precision product: for vx 2.1 it differs from the
// double product narrowed afterwards (0.021000000f).
TEST_F(PlaySpawn, FlungTreeSpinsInSinglePrecision) {
  using P = PropValue;
  const pawforge::Entity six = spawn(SpawnKind::FlungTree, 0, 0, {P::Number(0), P::Number(6)});
  const pawforge::Entity odd = spawn(SpawnKind::FlungTree, 0, 0, {P::Number(0), P::Number(2.1)});
  ASSERT_NE(get<Tossed>(six), nullptr);
  ASSERT_NE(get<Tossed>(odd), nullptr);
  // The spin follows vx, the second prop: 6 gives exactly 0.06f.
  EXPECT_EQ(get<Tossed>(six)->spin, 0.06f);
  EXPECT_EQ(get<Tossed>(odd)->spin, 0.02099999785f);
}

TEST_F(PlaySpawn, TheObjectExistsOnlyOnceTheQueuesApply) {
  // Queuing alone creates neither an entity nor a Body store; both appear only once apply_pending
  // runs.
  spawn_object(control, SpawnKind::Tree, 240, 176, std::vector{PropValue::Number(64)});
  EXPECT_EQ(contents.entity_count(), 0u);
  EXPECT_EQ(contents.components().store<Body>(), nullptr);
  contents.apply_pending(control);
  EXPECT_EQ(contents.entity_count(), 1u);
  ASSERT_NE(contents.components().store<Tree>(), nullptr);
  EXPECT_EQ(contents.components().store<Tree>()->items().size(), 1u);
}

TEST_F(PlaySpawn, EverySpriteHoldsItsSet) {
  // Each Tree and FlungTree sprite adds one owner of the scene's tree set.
  const long before = control.scene_type.tree_set.use_count();
  spawn(SpawnKind::Tree, 0, 0, {});
  spawn(SpawnKind::FlungTree, 0, 0, {});
  EXPECT_EQ(control.scene_type.tree_set.use_count(), before + 2);
}

TEST_F(PlaySpawn, AValueOutsideTheKindsIsFatal) {
  // The kind's numeric value appears in the fatal message.
  PF_EXPECT_FATAL(spawn_object(control, static_cast<SpawnKind>(42), 0, 0, {}), "Unknown spawn kind 42");
}

TEST(TitleSpawn, TwoSpritesOneMirroredAndAFrameAhead) {
  pawforge::SceneContents contents;
  pawforge::SceneControl<TitleScene> control;
  // Four frames, so starting at frame 1 stays inside the animation.
  control.scene_type.set = set_named({"idle"}, 4);

  // In these cases y is 168 and the size is 32 on each axis. A true Bool as the second prop
  // mirrors the sprite and starts it one frame ahead, while a Bool first prop gives z 0 and a
  // Number second prop acts as false.
  spawn_title_sprite(control, 96, {PropValue::Number(0), PropValue::Bool(false)});
  spawn_title_sprite(control, 288, {PropValue::Number(0), PropValue::Bool(true)});
  spawn_title_sprite(control, 10, {PropValue::Bool(true), PropValue::Number(1)});
  contents.apply_pending(control);

  const auto* bodies = contents.components().store<Body>();
  const auto* sprites = contents.components().store<Sprite>();
  ASSERT_NE(bodies, nullptr);
  ASSERT_NE(sprites, nullptr);
  ASSERT_EQ(bodies->items().size(), 3u);
  ASSERT_NE(contents.components().store<Drawable>(), nullptr);

  struct Expected {
    double x, z;
    std::uint32_t frame;
    float scale_x;
  };
  const Expected expected[] = {{96, 0, 0, 1.0f}, {288, 0, 1, -1.0f}, {10, 0, 0, 1.0f}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Items are in spawn order, matching expected by index.
    const auto& [body, entity] = bodies->items()[i];
    EXPECT_EQ(body.x, expected[i].x);
    EXPECT_EQ(body.y, 168.0);
    EXPECT_EQ(body.z, expected[i].z);
    EXPECT_EQ(body.vx, 0.0);
    EXPECT_EQ(body.size_x, 32.0);
    EXPECT_EQ(body.size_y, 32.0);
    EXPECT_EQ(body.size_z, 32.0);
    const Sprite* sprite = sprites->get(entity);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->set, control.scene_type.set);
    EXPECT_EQ(sprite->frame, expected[i].frame);
    EXPECT_EQ(sprite->timer, 0.0);
    EXPECT_EQ(sprite->scale_x, expected[i].scale_x);
    EXPECT_EQ(sprite->scale_y, 1.0f);
  }
}

}  // namespace
}  // namespace grovewheel
