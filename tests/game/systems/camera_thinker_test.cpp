/*
 * Tests update_cameras, which clamps each Camera's target x and y into its min/max box, writes the
 * clamped target back, and moves the current position to it while keeping the last current as
 * previous. With the second argument true, previous and current both jump to the target, so there
 * is no glide from stale values. The singleton Camera is created when absent, and cameras attached
 * to entities follow the same rules.
 */
#include "systems/camera_thinker.hpp"

#include "game/systems/scene_fixture.hpp"
#include "objects/singletons.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace grovewheel {
namespace {

class UpdateCameras : public grovewheel_test::SceneFixture {
 protected:
  // Creates a default singleton when missing, so tests can set fields before the first update.
  Camera& view() {
    std::optional<Camera>& camera = scene().store_mut<Camera>().singleton_mut();
    if (!camera) {
      camera.emplace();
    }
    return *camera;
  }
};

TEST_F(UpdateCameras, CreatesTheViewWhenAbsent) {
  update_cameras(scene(), true);
  const std::optional<Camera>& camera = scene().store_mut<Camera>().singleton_mut();
  ASSERT_TRUE(camera.has_value());
  EXPECT_EQ(camera->x, 0.0);
  EXPECT_EQ(camera->y, 0.0);
  EXPECT_EQ(camera->cur_x, 0.0);
  EXPECT_EQ(camera->prev_y, 0.0);
  EXPECT_EQ(camera->min_x, 0.0);
  EXPECT_EQ(camera->min_y, 0.0);
  // A new camera's box spans 0 to 1024 on both axes.
  EXPECT_EQ(camera->max_x, 1024.0);
  EXPECT_EQ(camera->max_y, 1024.0);
}

struct ClampCase {
  const char* name;
  double x, y;
  double min_x, min_y, max_x, max_y;
  double clamped_x, clamped_y;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// Rows read: target, min box corner, max box corner, expected result. A NaN target lands on the
// min, and when min exceeds max the max wins; for example, x 10 against min 500 and max 400 gives
// 400.
const ClampCase CLAMP_CASES[] = {
    {"inside", 300, 150, 0, 96, 1152, 224, 300, 150},
    {"beyond_max", 1200, 300, 0, 96, 1152, 224, 1152, 224},
    {"below_min", -40, 20, 0, 96, 1152, 224, 0, 96},
    {"nan_takes_min", NAN_VALUE, NAN_VALUE, 8, 96, 1152, 224, 8, 96},
    {"nan_with_min_above_max_takes_max", NAN_VALUE, NAN_VALUE, 500, 300, 400, 200, 400, 200},
    {"min_above_max_gives_max", 10, 1000, 500, 300, 400, 200, 400, 200},
};

class ClampTarget : public UpdateCameras, public ::testing::WithParamInterface<ClampCase> {};

// The clamped target is written back; on the first tick previous and current
// are both the clamped target.
TEST_P(ClampTarget, WritesTheClampedTargetBackWithoutGlide) {
  const ClampCase& c = GetParam();
  Camera& camera = view();
  camera.x = c.x;
  camera.y = c.y;
  camera.min_x = c.min_x;
  camera.min_y = c.min_y;
  camera.max_x = c.max_x;
  camera.max_y = c.max_y;
  // Stale current values that must not survive the first tick.
  camera.cur_x = -7;
  camera.cur_y = -9;

  update_cameras(scene(), true);

  const Camera& after = view();
  EXPECT_EQ(after.x, c.clamped_x);
  EXPECT_EQ(after.y, c.clamped_y);
  EXPECT_EQ(after.cur_x, c.clamped_x);
  EXPECT_EQ(after.cur_y, c.clamped_y);
  EXPECT_EQ(after.prev_x, c.clamped_x);
  EXPECT_EQ(after.prev_y, c.clamped_y);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampTarget, ::testing::ValuesIn(CLAMP_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UpdateCameras, LaterTicksKeepTheLastPositionAsPrevious) {
  view().x = 100;
  view().y = 200;
  update_cameras(scene(), true);
  view().x = 104;
  view().y = 190;
  // With false, previous takes the last current (100, 200) and current takes the new target.
  update_cameras(scene(), false);

  EXPECT_EQ(view().prev_x, 100.0);
  EXPECT_EQ(view().prev_y, 200.0);
  EXPECT_EQ(view().cur_x, 104.0);
  EXPECT_EQ(view().cur_y, 190.0);
}

TEST_F(UpdateCameras, CamerasOnEntitiesFollowTheSameRules) {
  Camera attached;
  // 2000 exceeds the default max of 1024; with false, previous keeps the stale current of 50.
  attached.x = 2000;
  attached.cur_x = 50;
  const pawforge::Entity entity = spawn(attached);

  update_cameras(scene(), false);

  const Camera* camera = get<Camera>(entity);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->x, 1024.0);
  EXPECT_EQ(camera->prev_x, 50.0);
  EXPECT_EQ(camera->cur_x, 1024.0);
}

}  // namespace
}  // namespace grovewheel
