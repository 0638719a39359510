/*
 * Tests a scene that runs animation, draw-order and camera thinkers together through its think
 * call. The fixture builds a looping two-frame animation set and pushes the three thinkers onto
 * the scene. It then spawns entities that carry a body, a drawable and a sprite. The draw order is
 * read back as the row order of the drawable store, and the camera is read from its singleton.
 */
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "scene/scene.hpp"
#include "support/test_game_control.hpp"
#include "systems/animation_thinker.hpp"
#include "systems/camera_thinker.hpp"
#include "systems/draw_order_thinker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace grovewheel {
namespace {

// A scene type whose systems the test puts in place itself.
struct ThinkerTestScene {
  static void start(pawforge::Scene<ThinkerTestScene>&, pawforge::GameControl&) {}
};

class WorldThinkers : public ::testing::Test {
 protected:
  WorldThinkers() {
    auto set = std::make_shared<AnimationSet>();
    Animation idle;
    idle.looping = true;
    idle.frames.resize(2);
    idle.frames[0].duration = 6;
    idle.frames[0].w = 32;
    idle.frames[1].duration = 6;
    idle.frames[1].w = 16;
    set->add("idle", idle);
    sprites = set;

    scene.thinkers().push_back(std::make_unique<AnimationThinker<ThinkerTestScene>>());
    scene.thinkers().push_back(std::make_unique<DrawOrderThinker<ThinkerTestScene>>());
    scene.thinkers().push_back(std::make_unique<CameraThinker<ThinkerTestScene>>());
  }

  pawforge::Entity spawn_at(double y) {
    Body body;
    body.y = y;
    scene.control().builder().with(body).with(Drawable{}).with(Sprite(sprites));
    scene.control().spawn();
    // The returned entity is taken from the last Body row, so this relies on the spawn having just
    // been applied and appended there.
    scene.apply_pending();
    return scene.components().store<Body>()->items().back().entity;
  }

  Camera& camera() { return *scene.components().store_mut<Camera>().singleton_mut(); }

  std::vector<std::uint32_t> draw_order() {
    std::vector<std::uint32_t> ids;
    for (const auto& row : scene.components().store<Drawable>()->items()) {
      ids.push_back(row.entity.id);
    }
    return ids;
  }

  pawforge_test::TestGameControl game = pawforge_test::make_test_game_control();
  std::shared_ptr<const AnimationSet> sprites;
  pawforge::Scene<ThinkerTestScene> scene;
};

TEST_F(WorldThinkers, AnimateSortAndFollowTickAfterTick) {
  const pawforge::Entity a = spawn_at(200);
  const pawforge::Entity b = spawn_at(100);
  const pawforge::Entity c = spawn_at(200);

  scene.think(game.control);
  // b, at y 100, comes first; a and c tie at 200 and keep their spawn order.
  EXPECT_EQ(draw_order(), (std::vector{b.id, a.id, c.id}));
  EXPECT_EQ(camera().prev_x, camera().cur_x);

  camera().x = 40;
  scene.think(game.control);
  // After x is set to 40, prev_x keeps the earlier cur_x of 0 while cur_x takes 40.
  EXPECT_EQ(camera().prev_x, 0.0);
  EXPECT_EQ(camera().cur_x, 40.0);

  std::vector<float> widths;
  for (int tick = 2; tick < 8; ++tick) {
    scene.think(game.control);
    EXPECT_EQ(draw_order(), (std::vector{b.id, a.id, c.id}));
    widths.push_back(scene.components().store<Drawable>()->get(a)->w);
  }
  // Counting the two earlier thinks as ticks 0 and 1, a six-tick first frame covers ticks 0 to 5
  // at width 32, and ticks 6 and 7 show the 16-wide frame.
  EXPECT_EQ(widths, (std::vector<float>{32, 32, 32, 32, 16, 16}));
}

// Each scene builds its own camera thinker: a new one starts without glide.
TEST_F(WorldThinkers, ANewCameraThinkerStartsWithoutGlide) {
  scene.think(game.control);
  camera().x = 300;
  scene.thinkers().push_back(std::make_unique<CameraThinker<ThinkerTestScene>>());
  scene.think(game.control);
  // Both read 300: the glide from 0 seen in the test above does not appear once the new thinker
  // has run.
  EXPECT_EQ(camera().prev_x, 300.0);
  EXPECT_EQ(camera().cur_x, 300.0);
}

}  // namespace
}  // namespace grovewheel
