/*
 * Tests how Scene<T> drives its systems: the scene type's start hook, each thinker's start, think
 * and end, the drawers, and the moment queued spawns and despawns take effect. RecordingScene's
 * hook installs two RecordingThinkers and one RecordingDrawer, and all of them append to the log
 * held by the scene type. Each test then compares the log lines with the expected order. The
 * fixture points static expectation pointers at its own game control, renderer and transform, so
 * that the systems can check they are handed those exact objects. A last test checks that the
 * placeholder scene warns once and has nothing in it.
 */
#include "scene/placeholder_scene.hpp"
#include "scene/scene.hpp"

#include "base/log.hpp"
#include "renderer/draw_transform.hpp"
#include "scene/test_components.hpp"
#include "support/captured_log.hpp"
#include "support/test_game_control.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pawforge::GameControl;
using pawforge::SceneComponents;
using scene_test::Body;

using Log = std::vector<std::string>;

// The scene type of these tests: its value is where the hook and the
// systems write what happened, in order.
struct RecordingScene {
  // Shared so that the drawer writes to the same log; the release test holds a weak_ptr to it to
  // see that every owner was destroyed.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  static void start(pawforge::Scene<RecordingScene>& scene, GameControl& control);
};

using Control = pawforge::SceneControl<RecordingScene>;

// Logs each call with the bodies it sees; the first thinker's start spawns a
// body and its think despawns one, so that the next system shows whether the
// change was applied in between.
class RecordingThinker : public pawforge::ThinkerSystem<RecordingScene> {
 public:
  // changes selects the thinker that spawns and despawns; scene is kept so that record can read
  // how many thinkers are listed while the systems run.
  RecordingThinker(std::string name, bool changes, pawforge::Scene<RecordingScene>* scene)
      : name_(std::move(name)), changes_(changes), scene_(scene) {}

  // Records before spawning, so a.start logs bodies=0, while b.start, run after the change is
  // applied, logs bodies=1.
  void start(SceneComponents& components, Control& control, GameControl&) override {
    record(components, control, "start");
    if (changes_) {
      control.builder().with(Body(1));
      control.spawn();
    }
  }

  void think(SceneComponents& components, Control& control, GameControl& game) override {
    record(components, control, "think");
    EXPECT_EQ(&game, expected_control);
    // On the first think a sees one body and despawns it; the despawn is applied before b.think,
    // which therefore logs bodies=0.
    if (changes_ && !components.store_mut<Body>().flush_removals().empty()) {
      control.despawn(components.store_mut<Body>().flush_removals().front().entity);
    }
  }

  void end(SceneComponents& components, Control& control, GameControl&) override {
    record(components, control, "end");
  }

  // Set by the fixture's constructor; think compares it with the GameControl it is actually
  // handed.
  static inline GameControl* expected_control = nullptr;

 private:
  void record(SceneComponents& components, Control& control, std::string_view step) {
    // Live bodies: rows whose entity still resolves.
    std::size_t count = 0;
    // store<Body> may return null when no Body store exists yet, and the count then stays 0; a row
    // counts only while get still resolves its entity.
    if (const auto* bodies = components.store<Body>()) {
      for (const auto& row : bodies->items()) {
        count += bodies->get(row.entity) != nullptr ? 1 : 0;
      }
    }
    // The scene's own list is taken out while its systems run.
    control.scene_type.log->push_back(name_ + "." + std::string(step) + " bodies=" + std::to_string(count) +
                                      " listed=" + std::to_string(scene_->thinkers().size()));
  }

  std::string name_;
  bool changes_;
  pawforge::Scene<RecordingScene>* scene_;
};

class RecordingDrawer : public pawforge::DrawerSystem {
 public:
  RecordingDrawer(std::shared_ptr<Log> log, pawforge::Scene<RecordingScene>* scene)
      : log_(std::move(log)), scene_(scene) {}

  void draw(SceneComponents&, pawforge::Renderer& renderer, const pawforge::DrawTransform& transform,
            float interpolation) override {
    // std::to_string prints six decimals, so the fixture's -0.25 is logged as -0.250000.
    log_->push_back("draw " + std::to_string(interpolation) + " listed=" + std::to_string(scene_->drawers().size()));
    EXPECT_EQ(&renderer, expected_renderer);
    EXPECT_EQ(&transform, expected_transform);
  }

  // Set by the fixture; draw checks that it receives these exact objects and not copies.
  static inline pawforge::Renderer* expected_renderer = nullptr;
  static inline const pawforge::DrawTransform* expected_transform = nullptr;

 private:
  std::shared_ptr<Log> log_;
  pawforge::Scene<RecordingScene>* scene_;
};

// Runs before any system is added, which is why it logs listed=0; the systems are pushed after the
// log line.
void RecordingScene::start(pawforge::Scene<RecordingScene>& scene, GameControl&) {
  scene.scene_type().log->push_back("hook listed=" + std::to_string(scene.thinkers().size()));
  scene.thinkers().push_back(std::make_unique<RecordingThinker>("a", true, &scene));
  scene.thinkers().push_back(std::make_unique<RecordingThinker>("b", false, &scene));
  scene.drawers().push_back(std::make_unique<RecordingDrawer>(scene.scene_type().log, &scene));
}

// The constructor re-points the systems' static expectations at this test's own game control and
// transform, because statics outlive each test.
class SceneDriving : public ::testing::Test {
 protected:
  SceneDriving() {
    RecordingThinker::expected_control = &game.control;
    RecordingDrawer::expected_renderer = &game.control.renderer;
    RecordingDrawer::expected_transform = &transform;
  }

  // Returns the lines so far and leaves the log empty, so each check sees only what happened since
  // the last take.
  Log take_log() { return std::exchange(*scene.scene_type().log, Log{}); }
  void think() { scene.think(game.control); }
  void draw() { scene.draw(game.control.renderer, transform, -0.25f); }
  void end() { scene.end(game.control); }

  pawforge_test::TestGameControl game = pawforge_test::make_test_game_control();
  const pawforge::DrawTransform transform = pawforge::DrawTransform::identity();
  pawforge::Scene<RecordingScene> scene;
};

TEST_F(SceneDriving, FirstThinkStartsEverythingAndAppliesChangesAfterEachSystem) {
  think();
  EXPECT_EQ(take_log(), (Log{"hook listed=0", "a.start bodies=0 listed=0", "b.start bodies=1 listed=0",
                             "a.think bodies=1 listed=0", "b.think bodies=0 listed=0"}));
  EXPECT_TRUE(scene.started());
  EXPECT_EQ(scene.thinkers().size(), 2u);  // back in place
  think();
  EXPECT_EQ(take_log(), (Log{"a.think bodies=0 listed=0", "b.think bodies=0 listed=0"}));
  EXPECT_EQ(scene.entity_count(), 0u);
}

// A spawn queued from outside between thinks is applied before a.think, which sees it and despawns
// it, so no entity remains.
TEST_F(SceneDriving, ChangesQueuedBetweenThinksApplyBeforeTheThinkers) {
  think();
  take_log();
  scene.control().builder().with(Body(5));
  scene.control().spawn();
  think();
  EXPECT_EQ(take_log(), (Log{"a.think bodies=1 listed=0", "b.think bodies=0 listed=0"}));
  EXPECT_EQ(scene.entity_count(), 0u);
}

// Drawers run only between the first think and end; before and after that, draw logs nothing.
TEST_F(SceneDriving, DrawRunsDrawersOnlyWhileRunning) {
  draw();
  EXPECT_TRUE(take_log().empty());
  think();
  take_log();
  draw();
  EXPECT_EQ(take_log(), (Log{"draw -0.250000 listed=0"}));
  EXPECT_EQ(scene.drawers().size(), 1u);
  end();
  take_log();
  draw();
  EXPECT_TRUE(take_log().empty());
}

// A second end, and a think once the scene is done, add nothing to the log.
TEST_F(SceneDriving, EndRunsEveryThinkersEndOnceThenTheSceneIsDone) {
  think();
  take_log();
  end();
  EXPECT_EQ(take_log(), (Log{"a.end bodies=0 listed=0", "b.end bodies=0 listed=0"}));
  EXPECT_TRUE(scene.done());
  end();
  think();
  EXPECT_TRUE(take_log().empty());
}

// An end before the start neither marks the scene done nor prevents the later start.
TEST_F(SceneDriving, EndBeforeTheFirstThinkDoesNothing) {
  end();
  EXPECT_TRUE(take_log().empty());
  EXPECT_FALSE(scene.done());
  think();
  EXPECT_EQ(take_log().front(), "hook listed=0");
}

// live_copies reads 2 with one Tracked in a component row and one in the singleton, and 0 once the
// scene's scope closes; the log, held by the scene type and the drawer, expires at the same point.
TEST_F(SceneDriving, ReleaseDestroysComponentsSingletonsAndSystems) {
  auto token = std::make_shared<int>();
  std::weak_ptr<Log> log;
  {
    pawforge::Scene<RecordingScene> released;
    released.think(game.control);
    log = released.scene_type().log;  // shared with the drawer
    released.control().builder().with(scene_test::Tracked(token));
    released.control().spawn();
    // Applies the queued spawn here, since no further think follows.
    released.apply_pending();
    released.components().store_mut<scene_test::Tracked>().singleton_mut().emplace(token);
    EXPECT_EQ(scene_test::live_copies(token), 2);
  }
  EXPECT_EQ(scene_test::live_copies(token), 0);
  EXPECT_TRUE(log.expired());
}

// Two thinks give a single warning line, and the scene has no entities, components or systems.
TEST(PlaceholderScene, WarnsOnceOnItsFirstThinkAndHasNoSystems) {
  auto game = pawforge_test::make_test_game_control();
  pawforge_test::CapturedLog& logger = pawforge_test::capture_log();
  pawforge::Scene<pawforge::PlaceholderScene> scene;
  EXPECT_EQ(scene.entity_count(), 0u);
  EXPECT_EQ(scene.component_count(), 0u);
  scene.think(game.control);
  scene.think(game.control);
  scene.draw(game.control.renderer, pawforge::DrawTransform::identity(), 0.0f);
  scene.end(game.control);
  EXPECT_EQ(logger.lines, (std::vector<pawforge_test::LogLine>{
                              {pawforge::log::Level::Warn, "pawforge::gameloop", "No scene loaded in gameloop!"}}));
  EXPECT_TRUE(scene.thinkers().empty());
  EXPECT_TRUE(scene.drawers().empty());
}

}  // namespace
