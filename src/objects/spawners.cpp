/*
 * Builds play-scene and title-scene objects through a scene control's spawn builder. spawn_object
 * turns props 0 to 3 into a Motion, and add_own_components adds the kind's own components and
 * reports its box and animation set. spawn_object then adds a Body of that box, a Drawable and a
 * Sprite on that set, adjusts the sprite for flung trees and water drops, and queues the object
 * with control.spawn(). spawn_title_sprite takes the same path with a fixed box and the title
 * scene's set.
 */
#include "objects/spawners.hpp"

#include "base/panic.hpp"
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/float_narrowing.hpp"
#include "objects/object_components.hpp"
#include "objects/sprite.hpp"

#include <cstddef>
#include <memory>
#include <utility>

namespace grovewheel {

namespace {

// Every tossed kind shares this life and bounce; only friction, spin and impact sound differ
// between kinds.
constexpr std::int32_t TOSSED_LIFE = 80;
constexpr double TOSSED_BOUNCE = 0.5;
constexpr double TITLE_SPRITE_Y = 168.0;
// Six advances of a mirrored sprite on make_title_set's six-tick frames bring timer to 6, which
// reaches the duration, so the sprite starts on frame 1 with timer 0.
constexpr int TITLE_MIRROR_LEAD_TICKS = 6;

// A position past the end, or one whose number() is null such as a Bool, reads as 0, so callers
// may pass fewer than four props.
double number_or_zero(std::span<const PropValue> props, std::size_t position) {
  if (position >= props.size()) {
    return 0.0;
  }
  const double* number = props[position].number();
  return number != nullptr ? *number : 0.0;
}

Tossed tossed(double friction, float spin = 0.0f, pawforge::DataId impact_sound = 0) {
  Tossed value;
  value.bounce = TOSSED_BOUNCE;
  value.friction = friction;
  value.life = TOSSED_LIFE;
  value.spin = spin;
  value.impact_sound = impact_sound;
  value.gravity = true;
  return value;
}

TreeFeed feed(bool is_water) {
  TreeFeed value;
  value.is_water = is_water;
  return value;
}

// x, y and z are the box's centre for tile collision, which extends size / 2 each way from them.
Body body(double x, double y, double z, double vx, double vy, double vz, double size_x, double size_y,
          double size_z) {
  Body value;
  value.x = x;
  value.y = y;
  value.z = z;
  value.vx = vx;
  value.vy = vy;
  value.vz = vz;
  value.size_x = size_x;
  value.size_y = size_y;
  value.size_z = size_z;
  return value;
}

// The box and animation set of a kind, once its own components are given.
struct KindShape {
  double size_x;
  double size_y;
  double size_z;
  std::shared_ptr<const AnimationSet> set;
};

struct Motion {
  double x, y, z, vx, vy, vz;
};

// Hands the kind's own components to the builder, in the kind's order.
KindShape add_own_components(pawforge::SpawnBuilder& builder, const PlayScene& scene, SpawnKind kind,
                             const Motion& motion) {
  // Each case adds its components, then returns its x, y, z box and its set; Tree, FlungTree and
  // KnockedFruit share the 32 × 32 × 64 box.
  switch (kind) {
    case SpawnKind::Skater:
      builder.with(Skater{});
      return {32, 22, 32, scene.skater_set};
    case SpawnKind::Board:
      builder.with(tossed(0.0));
      return {32, 8, 8, scene.board_set};
    case SpawnKind::SeedBag:
      builder.with(SeedBag{});
      return {24, 24, 24, scene.bag_set};
    case SpawnKind::Seed:
      builder.with(tossed(0.2)).with(feed(false));
      return {4, 4, 4, scene.seed_set};
    case SpawnKind::Tree:
      builder.with(Tree{});
      return {32, 32, 64, scene.tree_set};
    case SpawnKind::FlungTree:
      // Single precision on purpose: the spin is a sprite angle.
      builder.with(tossed(0.05, to_f32(motion.vx) * 0.01f));
      return {32, 32, 64, scene.tree_set};
    case SpawnKind::WateringCan: {
      WateringCan can;
      can.home_x = motion.x;
      can.home_y = motion.y;
      can.home_z = motion.z;
      builder.with(can);
      return {24, 24, 24, scene.can_set};
    }
    case SpawnKind::WaterDrop:
      builder.with(tossed(0.05)).with(feed(true));
      return {4, 4, 4, scene.water_set};
    // The only kind whose toss carries an impact sound, the scene's dropcan_sound.
    case SpawnKind::DroppedCan:
      builder.with(tossed(0.2, 0.0f, scene.dropcan_sound));
      return {24, 24, 24, scene.can_set};
    case SpawnKind::KnockedFruit:
      builder.with(tossed(0.05));
      return {32, 32, 64, scene.fruit_set};
  }
  PF_FATAL("Unknown spawn kind {}", static_cast<int>(kind));
}

// The extra property of a flung tree: whether it bore fruit.
bool extra_flag(std::span<const PropValue> props) {
  if (props.size() <= 4) {
    return false;
  }
  const bool* flag = props[4].boolean();
  return flag != nullptr && *flag;
}

// The extra property of a water drop: its size factor.
double extra_scale(std::span<const PropValue> props) {
  // A present non-Number yields scale 0, not the 1 of the missing case.
  if (props.size() <= 4) {
    return 1.0;
  }
  const double* number = props[4].number();
  return number != nullptr ? *number : 0.0;
}

}  // namespace

void spawn_object(pawforge::SceneControl<PlayScene>& control, SpawnKind kind, double x, double y,
                  std::span<const PropValue> props) {
  const Motion motion{x,
                      y,
                      number_or_zero(props, 0),
                      number_or_zero(props, 1),
                      number_or_zero(props, 2),
                      number_or_zero(props, 3)};
  pawforge::SpawnBuilder& builder = control.builder();
  // Own components go to the builder before Body, Drawable and Sprite, and shape.set is moved into
  // the Sprite below.
  KindShape shape = add_own_components(builder, control.scene_type, kind, motion);

  builder.with(body(motion.x, motion.y, motion.z, motion.vx, motion.vy, motion.vz, shape.size_x, shape.size_y,
                    shape.size_z));
  builder.with(Drawable{});
  Sprite sprite(std::move(shape.set));
  // A new tree sprite starts on animation 0, tree_no_fruit; Bool(true) at position 4 switches it
  // to "tree".
  if (kind == SpawnKind::FlungTree && extra_flag(props)) {
    sprite.set_animation("tree");
  }
  if (kind == SpawnKind::WaterDrop) {
    // Example: props {0, 0, 0, 0, 0.5} draw the drop at half size on both axes.
    const float scale = to_f32(extra_scale(props));
    sprite.scale_x = scale;
    sprite.scale_y = scale;
  }
  builder.with(std::move(sprite));
  control.spawn();
}

void spawn_title_sprite(pawforge::SceneControl<TitleScene>& control, double x,
                        const std::array<PropValue, 2>& props) {
  const double* z = props[0].number();
  pawforge::SpawnBuilder& builder = control.builder();
  // Title sprites get zero velocity and a 32-unit cube; only x and z vary.
  builder.with(body(x, TITLE_SPRITE_Y, z != nullptr ? *z : 0.0, 0, 0, 0, 32, 32, 32));
  builder.with(Drawable{});
  Sprite sprite(control.scene_type.set);
  const bool* mirrored = props[1].boolean();
  if (mirrored != nullptr && *mirrored) {
    for (int tick = 0; tick < TITLE_MIRROR_LEAD_TICKS; ++tick) {
      sprite.advance();
    }
    sprite.scale_x = -1.0f;
    sprite.scale_y = 1.0f;
  }
  builder.with(std::move(sprite));
  control.spawn();
}

}  // namespace grovewheel
