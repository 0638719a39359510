/*
 * Rides the skater into both half-pipes, parametrized on the right pipe (centre 1408) and the left
 * one (centre 128). While riding, the skater sits on a radius-80 circle around the centre: x =
 * centre − 80 cos(angle), z = 80 sin(angle), so angle pi/2 is the street at z 80 and the lip is at
 * z 0. The tests check that entry turns horizontal speed into angular ramp_speed and that full
 * speed flies straight up over the lip and reattaches. They also check that slower rides raise the
 * speed limit while climbing until the pull brings the skater back, that the limit stops at 6, and
 * that a bail count waits on the pipe.
 */
#include "game/systems/skater/skater_scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace grovewheel::skater_test {
namespace {

constexpr double PI = std::numbers::pi;

// centre is the x of the pipe's circle, and lip_angle is the angle at its top: pi on the right, 0
// on the left.
struct PipeCase {
  const char* name;
  double centre;
  double start_x;
  // +1 riding toward the right pipe, -1 toward the left one.
  double direction;
  double lip_angle;
};
void PrintTo(const PipeCase& c, std::ostream* os) { *os << c.name; }

// The right start is 8 short of the centre; two ticks at 6 end at 1412, past it.
const PipeCase PIPES[] = {
    {"right", 1408, 1400, 1.0, PI},
    {"left", 128, 136, -1.0, 0.0},
};

// Copies of the skater and body taken before a tick, so the loops can compare each tick with the
// one before.
struct Snapshot {
  Skater skater;
  Body body;
};

class PipeRide : public ::testing::TestWithParam<PipeCase> {
 protected:
  // A skater at full speed two ticks before the pipe: x ± 6 + 6 is past the
  // centre.
  void start_at_full_speed(double speed) {
    const PipeCase& c = GetParam();
    play.spawn_skater(c.start_x, 180);
    // Moving at the limit, so pushing adds nothing to vx before entry.
    play.body().vx = c.direction * speed;
    play.skater().speed_limit = speed;
    play.skater().facing_left = c.direction < 0;
  }

  // Rides on until the skater is on the pipe.
  void ride_into_pipe() {
    // At most four ticks, stopping as soon as the skater is on the pipe.
    for (int tick = 0; tick < 4 && !play.skater().on_ramp; ++tick) {
      play.tick();
    }
    ASSERT_TRUE(play.skater().on_ramp);
  }

  Snapshot snapshot() { return {play.skater(), play.body()}; }

  SkaterPlay play;
};

TEST_P(PipeRide, EntersOnTheCurveWithTheSpeedAlongIt) {
  const PipeCase& c = GetParam();
  start_at_full_speed(6.0);
  play.tick();
  EXPECT_FALSE(play.skater().on_ramp);
  play.tick();
  // Right: 1400 + 12 = 1412; left: 136 − 12 = 124.
  const double x = c.start_x + 12 * c.direction;
  ASSERT_TRUE(play.skater().on_ramp);
  EXPECT_EQ(play.skater().left_ramp, c.direction < 0);
  EXPECT_TRUE(play.skater().grounded);
  EXPECT_EQ(play.body().x, x);
  EXPECT_EQ(play.body().z, 80.0);
  // Right: atan2(80, −4), just past pi/2; left: atan2(80, 4), just under it.
  const double angle = std::atan2(80.0, c.centre - x);
  const double heading = std::atan2(0.0, -6.0 * c.direction);
  EXPECT_DOUBLE_EQ(play.skater().ramp_angle, angle);
  // The velocity's component along the curve divided by the radius: on the right, 6 × sin(angle) /
  // 80 ≈ 6 × 0.99875 / 80 ≈ 0.0749.
  EXPECT_DOUBLE_EQ(play.skater().ramp_speed, 6.0 * std::sin(heading - angle) / 80.0);
  // Rising away from the bottom: positive on the right pipe, negative on the left.
  EXPECT_GT(play.skater().ramp_speed * c.direction, 0.07);
  EXPECT_EQ(play.sprite().rotation, static_cast<float>(PI / 2) - static_cast<float>(angle));
}

TEST_P(PipeRide, FullSpeedFliesOverTheLipFallsBackAndLeaves) {
  const PipeCase& c = GetParam();
  start_at_full_speed(6.0);
  ride_into_pipe();

  int riding_ticks = 0;
  int flight_ticks = 0;
  bool flew = false;
  bool reattached = false;
  double lip_x = 0.0;
  // Each tick falls into one case: leaving at the bottom, launching over the lip, flying,
  // reattaching, or riding the curve.
  for (int tick = 0; tick < 1000 && play.skater().on_ramp; ++tick) {
    const Snapshot before = snapshot();
    play.tick();
    const Skater& skater = play.skater();
    const Body& body = play.body();
    EXPECT_LE(skater.speed_limit, 6.0);
    EXPECT_EQ(skater.charge, 0.0);
    if (!skater.on_ramp) {
      // Leaving at the bottom, back toward the street.
      EXPECT_TRUE(reattached);
      EXPECT_LT(skater.ramp_speed * c.direction, 0.0);
      EXPECT_LE((body.x - c.centre) * c.direction, 0.0);
      EXPECT_EQ(body.z, 80.0);
      // Leaving converts the angular speed back to vx over the radius 80.
      EXPECT_EQ(body.vx, 80.0 * skater.ramp_speed);
      EXPECT_EQ(skater.facing_left, c.direction > 0);
      break;
    }
    if (before.skater.grounded && !skater.grounded) {
      // Over the lip: straight up at the angular speed the lip was reached with.
      flew = true;
      EXPECT_EQ(skater.ramp_angle, c.lip_angle);
      EXPECT_EQ(skater.ramp_speed, 0.0);
      // The launch speed is the tangential speed 80 × |ramp_speed| pointed upward.
      EXPECT_EQ(body.vz, -80.0 * std::abs(before.skater.ramp_speed));
      EXPECT_LT(body.vz, -3.0);
      lip_x = body.x;
      continue;
    }
    if (!skater.grounded) {
      ++flight_ticks;
      EXPECT_EQ(body.x, lip_x);
      // In flight x stays at the lip while gravity adds 0.25 to vz and vz then moves z.
      EXPECT_EQ(body.vz, before.body.vz + 0.25);
      EXPECT_EQ(body.z, before.body.z + body.vz);
      EXPECT_EQ(play.sprite().rotation, static_cast<float>(PI / 2) - static_cast<float>(c.lip_angle));
      continue;
    }
    if (!before.skater.grounded) {
      // Back on the curve at the lip, riding down from this tick on.
      reattached = true;
      // The vz after this tick's gravity is downward, and it is turned into angular speed along
      // the curve, minus one tick of pull.
      const double vz = before.body.vz + 0.25;
      EXPECT_GT(vz, 0.0);
      EXPECT_EQ(skater.ramp_angle, c.lip_angle);
      // At the lip sin is 0 on both pipes, so the pull is the full 0.003125.
      const double pull = (1.0 - std::sin(c.lip_angle)) * 0.003125;
      EXPECT_DOUBLE_EQ(skater.ramp_speed, vz / (-80.0 * c.direction) - c.direction * pull);
      EXPECT_EQ(skater.facing_left, c.direction > 0);
    }
    ++riding_ticks;
    EXPECT_DOUBLE_EQ(body.x, c.centre - 80.0 * std::cos(skater.ramp_angle));
    EXPECT_NEAR(body.z, 80.0 * std::sin(skater.ramp_angle), 1e-12);
    EXPECT_EQ(body.vz, 0.0);
  }
  EXPECT_TRUE(flew);
  EXPECT_TRUE(reattached);
  // The flight and riding counts check that each phase took more than a moment.
  EXPECT_GT(flight_ticks, 20);
  EXPECT_GT(riding_ticks, 10);
  EXPECT_FALSE(play.skater().on_ramp);
}

// At speed 4 the skater never reaches the lip. Climbing ticks raise the limit by 0.15 ×
// |ramp_speed|, capped at 6, under 0.9 of the pull; descending ticks keep the limit and take the
// full pull.
TEST_P(PipeRide, ClimbingRaisesTheSpeedLimitAndThePullBringsTheSkaterBack) {
  const PipeCase& c = GetParam();
  start_at_full_speed(4.0);
  ride_into_pipe();
  bool climbed = false;
  for (int tick = 0; tick < 1000 && play.skater().on_ramp; ++tick) {
    const Snapshot before = snapshot();
    play.tick();
    const Skater& skater = play.skater();
    // Too slow for the lip.
    ASSERT_TRUE(skater.grounded);
    if (!skater.on_ramp) {
      break;
    }
    // A tick counts as climbing only when the speed points away from the bottom both before and
    // after it, so the turning tick is checked by neither branch.
    const bool climbing = skater.ramp_speed * c.direction > 0 && before.skater.ramp_speed * c.direction > 0;
    const double pull = (1.0 - std::sin(skater.ramp_angle)) * 0.003125;
    if (climbing) {
      climbed = true;
      EXPECT_DOUBLE_EQ(skater.speed_limit,
                       std::min(before.skater.speed_limit + 0.15 * std::abs(before.skater.ramp_speed), 6.0));
      EXPECT_DOUBLE_EQ(skater.ramp_speed, before.skater.ramp_speed - c.direction * 0.9 * pull);
    } else if (before.skater.ramp_speed * c.direction < 0) {
      EXPECT_EQ(skater.speed_limit, before.skater.speed_limit);
      EXPECT_DOUBLE_EQ(skater.ramp_speed, before.skater.ramp_speed - c.direction * pull);
    }
  }
  EXPECT_TRUE(climbed);
  EXPECT_FALSE(play.skater().on_ramp);
  // The climb left the limit above 4.05, and the skater exits the other way faster than 3.5.
  EXPECT_GT(play.skater().speed_limit, 4.05);
  EXPECT_LT(play.body().vx * c.direction, -3.5);
}

// Entry ramp_speed is about 5.99 × 0.99875 / 80 ≈ 0.0748; adding 0.15 × 0.0748 ≈ 0.011 gives
// 6.001, cut to 6.
TEST_P(PipeRide, SpeedLimitGrowsNoFurtherThanSix) {
  start_at_full_speed(5.99);
  ride_into_pipe();
  play.tick();
  EXPECT_EQ(play.skater().speed_limit, 6.0);
}

INSTANTIATE_TEST_SUITE_P(Ends, PipeRide, ::testing::ValuesIn(PIPES),
                         [](const auto& p) { return std::string(p.param.name); });

// Starting at 1400 with vx 4, three ticks reach 1412 on the pipe; there the bail timer stays
// frozen and held ollie builds no charge.
TEST(PipeBail, CounterWaitsOnThePipe) {
  SkaterPlay play;
  play.spawn_skater(1400, 180);
  play.body().vx = 4.0;
  play.ticks(3);
  ASSERT_TRUE(play.skater().on_ramp);
  play.skater().bail_timer = 50;
  play.ticks(5, {"ollie"});
  EXPECT_EQ(play.skater().bail_timer, 50u);
  EXPECT_EQ(play.skater().charge, 0.0);
}

}  // namespace
}  // namespace grovewheel::skater_test
