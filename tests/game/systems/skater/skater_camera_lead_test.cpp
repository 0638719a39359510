/*
 * Checks the skater's camera lead and the camera target written each tick. Look-ahead steps 2 per
 * tick toward +96 facing right or −96 facing left, and toward 0 during a bail. The target is x +
 * lead − 192 and y + z − 32 − 112; an absent Camera singleton is created with bounds 0 to 1024,
 * while an existing one keeps its other fields.
 */
#include "game/systems/skater/skater_scene.hpp"

#include <gtest/gtest.h>

namespace grovewheel::skater_test {
namespace {

TEST(LookAhead, LeadsInTheFacingDirectionUpToNinetySix) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  play.skater().speed_limit = 0.0;
  play.tick();
  // One tick gives 2; 47 more make 48 × 2 = 96, and further ticks hold it there.
  EXPECT_EQ(play.skater().look_ahead, 2.0);
  play.ticks(47);
  EXPECT_EQ(play.skater().look_ahead, 96.0);
  play.ticks(5);
  EXPECT_EQ(play.skater().look_ahead, 96.0);
  play.skater().facing_left = true;
  play.tick();
  // Turning left steps back by 2 from 96; 96 ticks would reach −96, so 200 ticks end clamped at
  // −96.
  EXPECT_EQ(play.skater().look_ahead, 94.0);
  play.ticks(200);
  EXPECT_EQ(play.skater().look_ahead, -96.0);
}

TEST(LookAhead, ShrinksTowardZeroDuringABail) {
  SkaterPlay play;
  play.spawn_skater(600, 240);
  play.skater().look_ahead = -7.0;
  play.skater().bail_timer = 1;
  play.tick();
  // −7 steps to −5, then −3 and −1, and the last step stops at 0 instead of crossing to +1.
  EXPECT_EQ(play.skater().look_ahead, -5.0);
  play.ticks(3);
  EXPECT_EQ(play.skater().look_ahead, 0.0);
}

TEST(CameraTarget, CreatedWhenAbsentAndCentredOnTheLeadingSkater) {
  SkaterPlay play;
  play.spawn_skater(600, 240, 60);
  play.skater().grounded = false;
  play.skater().speed_limit = 0.0;
  ASSERT_FALSE(play.camera().has_value());
  play.tick();
  ASSERT_TRUE(play.camera().has_value());
  const Camera& camera = *play.camera();
  EXPECT_EQ(camera.min_x, 0.0);
  EXPECT_EQ(camera.min_y, 0.0);
  EXPECT_EQ(camera.max_x, 1024.0);
  EXPECT_EQ(camera.max_y, 1024.0);
  // Lead 2, x 600; y 240 plus the height after a tick of gravity, 60.25.
  EXPECT_EQ(camera.x, 2.0 + 600.0 - 192.0);
  EXPECT_EQ(camera.y, 240.0 + 60.25 - 32.0 - 112.0);
}

TEST(CameraTarget, WrittenIntoAnExistingCamera) {
  SkaterPlay play;
  play.spawn_skater(1000, 200);
  play.skater().speed_limit = 0.0;
  play.skater().facing_left = true;
  Camera camera;
  camera.max_x = 1152;
  camera.cur_x = 33;
  play.camera() = camera;
  play.tick();
  EXPECT_EQ(play.camera()->x, -2.0 + 1000.0 - 192.0);
  // Lead −2 when facing left; y 200 + 80 − 32 − 112 = 136.
  EXPECT_EQ(play.camera()->y, 200.0 + 80.0 - 144.0);
  // Only x and y are written into an existing camera; max_x and cur_x survive the tick.
  EXPECT_EQ(play.camera()->max_x, 1152.0);
  EXPECT_EQ(play.camera()->cur_x, 33.0);
}

}  // namespace
}  // namespace grovewheel::skater_test
