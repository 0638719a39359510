#include "game/systems/play_thinker_fixture.hpp"
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/spawners.hpp"
#include "objects/sprite.hpp"
#include "support/expect_fatal.hpp"
#include "systems/tossed_thinker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grovewheel {
namespace {

constexpr pawforge::DataId DROPCAN = 23;

class TossedObjects : public grovewheel_test::PlayThinkerFixture {
 protected:
  TossedObjects() {
    PlayScene& play = control.scene_type;
    play.board_set = grovewheel_test::animations_named({"idle", "flipped"});
    play.seed_set = grovewheel_test::animations_named({"idle"});
    play.water_set = grovewheel_test::animations_named({"idle"});
    play.can_set = grovewheel_test::animations_named({"idle", "held"});
    play.tree_set = grovewheel_test::animations_named({"tree_no_fruit", "none", "got_seed", "got_water", "tree"});
    play.fruit_set = grovewheel_test::animations_named({"idle"});
    play.dropcan_sound = DROPCAN;
    scene().store_mut<Tilemap>().singleton_mut().emplace();
  }

  // An object as the skater throws it: the kind's own box, bounce, friction,
  // life and sound.
  pawforge::Entity throw_object(SpawnKind kind, double x, double y, double z, double vx, double vy, double vz) {
    const PropValue props[] = {PropValue::Number(z), PropValue::Number(vx), PropValue::Number(vy),
                               PropValue::Number(vz)};
    spawn_object(control, kind, x, y, props);
    contents.apply_pending(control);
    return newest_entity();
  }

  TossedThinker thinker;
};

// One tick of one object near the ground (its top at z 96 from x 0 to 1536)
// or the wall at the left end of the street (x 0 to 32, z 0 to 96).
struct BounceCase {
  const char* name;
  SpawnKind kind;
  double x, y, z, vx, vy, vz;
  double after_x, after_y, after_z, after_vx, after_vy, after_vz;
  std::size_t sounds;
};
void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }

const BounceCase BOUNCE_CASES[] = {
    // Lands at vz 1.5: soft, bounces with half the speed, loses 20 % sideways.
    {"seed_lands_softly", SpawnKind::Seed, 200, 150, 94, 1, 0.5, 1.25, 201, 150.5, 94, 0.8, 0.4, -0.75, 0},
    {"water_drop_rubs_off_five_percent", SpawnKind::WaterDrop, 200, 150, 94, 1, 0, 1.25, 201, 150, 94, 0.95, 0,
     -0.75, 0},
    // Friction 0, and hard at 3.0 but it has no impact sound.
    {"board_keeps_its_speed", SpawnKind::Board, 200, 150, 92, 1, 0.5, 2.75, 201, 150.5, 92, 1, 0.5, -1.5, 0},
    {"can_lands_hard", SpawnKind::DroppedCan, 200, 150, 84, 1, 0.5, 3.0, 201, 150.5, 84, 0.8, 0.4, -1.625, 1},
    {"can_landing_at_exactly_two_is_soft", SpawnKind::DroppedCan, 200, 150, 84, 0, 0, 1.75, 200, 150, 84, 0, 0, -1.0,
     0},
    // Stopped at the wall's face x 32; gravity's 0.25 loses its 20 % too.
    {"can_hits_the_wall", SpawnKind::DroppedCan, 46, 150, 50, -3, 0, 0, 44, 150, 50.25, 1.5, 0, 0.2, 1},
    // Wall and ground in one tick: x first (vx 1.5, vz 2.4), then z on
    // what x left, still hard; one sound.
    // Hard on x, soft on z: one sound for the tick.
    {"can_hits_the_wall_hard_and_lands_softly", SpawnKind::DroppedCan, 46, 150, 83, -3, 0, 1.0, 44, 150, 84, 1.2, 0,
     -0.5, 1},
    {"can_hits_wall_and_ground_x_first", SpawnKind::DroppedCan, 46, 150, 82, -3, 0.5, 2.75, 44, 150.5, 84, 1.2, 0.32,
     -1.2, 1},
};

class TossedBounce : public TossedObjects, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(TossedBounce, MovesAndBouncesOffTheMap) {
  const BounceCase& c = GetParam();
  const pawforge::Entity object = throw_object(c.kind, c.x, c.y, c.z, c.vx, c.vy, c.vz);

  tick(thinker);

  const Body& body = *get<Body>(object);
  EXPECT_DOUBLE_EQ(body.x, c.after_x);
  EXPECT_DOUBLE_EQ(body.y, c.after_y);
  EXPECT_DOUBLE_EQ(body.z, c.after_z);
  EXPECT_DOUBLE_EQ(body.vx, c.after_vx);
  EXPECT_DOUBLE_EQ(body.vy, c.after_vy);
  EXPECT_DOUBLE_EQ(body.vz, c.after_vz);
  EXPECT_EQ(sounds_played(), std::vector<pawforge::DataId>(c.sounds, DROPCAN));
}

INSTANTIATE_TEST_SUITE_P(Cases, TossedBounce, ::testing::ValuesIn(BOUNCE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Thrown up at vz -4 from z 80, the can comes back down at vz 4.25 (tick 33)
// and then at 2.125 (tick 50): both hard. Every later landing is slower than
// 2 and silent.
TEST_F(TossedObjects, DroppedCanSoundsOnItsTwoHardLandingsOnly) {
  const pawforge::Entity can = throw_object(SpawnKind::DroppedCan, 200, 150, 80, 0, 0, -4);

  struct Landing {
    int tick;
    double vz;
    bool operator==(const Landing&) const = default;
  };
  std::vector<Landing> sounded;
  std::vector<double> bounces;
  double last_vz = -4;
  for (int t = 1; t <= 79; ++t) {
    const std::size_t before = sounds_played().size();
    tick(thinker);
    const double vz = get<Body>(can)->vz;
    if (sounds_played().size() != before) {
      sounded.push_back({t, vz});
    }
    if (last_vz > 0 && vz < 0) {
      bounces.push_back(vz);
    }
    last_vz = vz;
  }

  EXPECT_EQ(sounded, (std::vector<Landing>{{33, -2.125}, {50, -1.0625}}));
  ASSERT_GE(bounces.size(), 3u);
  EXPECT_EQ(bounces[2], -0.46875);
  EXPECT_EQ(sounds_played(), (std::vector<pawforge::DataId>{DROPCAN, DROPCAN}));
  EXPECT_DOUBLE_EQ(get<Body>(can)->z, 84.0);
}

TEST_F(TossedObjects, FlungTreeTurnsBySpinEveryTick) {
  const pawforge::Entity tree = throw_object(SpawnKind::FlungTree, 400, 150, 0, 3, 0, -2);

  tick(thinker);
  EXPECT_FLOAT_EQ(get<Sprite>(tree)->rotation, 0.03f);
  tick(thinker);
  EXPECT_FLOAT_EQ(get<Sprite>(tree)->rotation, 0.06f);
}

// Life 80: shown for 20 ticks, then only on even life, gone when it reaches 0.
TEST_F(TossedObjects, BlinksInItsLastSixtyTicksAndGoesAtZero) {
  const pawforge::Entity seed = throw_object(SpawnKind::Seed, 300, 150, 40, 0, 0, 0);

  for (int t = 1; t <= 79; ++t) {
    tick(thinker);
    const int life = 80 - t;
    ASSERT_EQ(get<Tossed>(seed)->life, life);
    EXPECT_EQ(get<Drawable>(seed)->visible, life > 60 || life % 2 == 0) << "tick " << t;
  }
  tick(thinker);
  EXPECT_EQ(get<Tossed>(seed), nullptr);
  EXPECT_EQ(get<Drawable>(seed), nullptr);
  EXPECT_EQ(get<Body>(seed), nullptr);
}

TEST_F(TossedObjects, ObjectWithoutBodySpriteOrDrawableNeitherMovesNorAges) {
  Tossed tossed;
  tossed.life = 80;
  tossed.gravity = true;
  Body body;
  body.z = 40;
  const Sprite sprite(grovewheel_test::animations_named({"idle"}));
  const pawforge::Entity no_drawable = spawn(tossed, body, sprite);
  const pawforge::Entity no_body = spawn(tossed, sprite, Drawable{});
  const pawforge::Entity no_sprite = spawn(tossed, body, Drawable{});

  tick(thinker);

  for (const pawforge::Entity entity : {no_drawable, no_body, no_sprite}) {
    EXPECT_EQ(get<Tossed>(entity)->life, 80) << "entity " << entity.id;
    if (const Body* kept = get<Body>(entity)) {
      EXPECT_EQ(kept->z, 40.0);
      EXPECT_EQ(kept->vz, 0.0);
    }
  }
}

TEST_F(TossedObjects, MissingTilemapIsFatal) {
  scene().store_mut<Tilemap>().singleton_mut().reset();
  PF_EXPECT_FATAL(tick(thinker), "No tilemap!");
}

}  // namespace
}  // namespace grovewheel
