/*
 * Tests tilemap::move_and_collide and tilemap::collide_axis against the fixed tile map. A Body is
 * built at a position with a velocity and a size, moved once, and then checked four ways: where it
 * ends, that its velocity is unchanged, which cells it hit in which order, and which directions
 * report blocked. The cases cover resting contact, faces that only touch, walls, rails, half
 * blocks, the map's edge and a kindless cell. Further tests check that axes resolve in order, that
 * collide_axis adds to a collision it is given, and that non-finite positions are ignored.
 */
#include "objects/tilemap_collision.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace grovewheel {

// Lets gtest print a hit in failure messages as its cell, kind and direction number. gtest finds
// it by argument-dependent lookup because it sits in the hit type's namespace.
void PrintTo(const TileHit& hit, std::ostream* os) {
  *os << "(" << hit.cell_x << ", " << hit.cell_y << ", " << hit.cell_z << ") kind " << hit.kind_id
      << " dir " << static_cast<int>(hit.direction);
}

namespace {

using D = HitDirection;

// One row of the table: the body before the move, where it should end, the hits expected in order,
// and the directions expected blocked. Every direction not listed must be unblocked.
struct MoveCase {
  const char* name;
  Body start;
  double end_x, end_y, end_z;
  std::vector<TileHit> hits;
  std::vector<HitDirection> blocked;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Fills in only position, velocity and size; any other Body fields keep their defaults.
Body body_at(double x, double y, double z, double vx, double vy, double vz, double sx, double sy,
             double sz) {
  Body body;
  body.x = x;
  body.y = y;
  body.z = z;
  body.vx = vx;
  body.vy = vy;
  body.vz = vz;
  body.size_x = sx;
  body.size_y = sy;
  body.size_z = sz;
  return body;
}

// Worked ends: resting 80 + 0.25 returns to 80; wall 50 − 4 = 46 is pushed to 48; touching 49 − 1
// = 48 stops on the face with no hit; rail 60 + 4 = 64 goes back to 62; half block 60 + 16 = 76
// goes back to 72; the ledge case runs 790 + 60 = 850 and ends at 800.
const MoveCase MOVE_CASES[] = {
    // The skater's box on the ground under gravity: back to z 80, one hit per
    // ground cell under it.
    {"resting_on_ground",
     body_at(256, 212, 80, 0, 0, 0.25, 32, 22, 32),
     256, 212, 80,
     {{7, 6, 3, 0, D::PosZ}, {8, 6, 3, 0, D::PosZ}},
     {D::PosZ}},
    // Rolling along the ground: the bottom face touches the ground's top face.
    {"touching_faces_do_not_hit",
     body_at(256, 212, 80, 3, 0, 0, 32, 22, 32),
     259, 212, 80, {}, {}},
    {"touching_a_wall_does_not_hit",
     body_at(49, 200, 80, -1, 0, 0, 32, 22, 32),
     48, 200, 80, {}, {}},
    // Inside the wall at the left end, but nothing moves.
    {"zero_velocity_is_never_pushed",
     body_at(40, 200, 80, 0, 0, 0, 32, 22, 32),
     40, 200, 80, {}, {}},
    {"wall_pushes_back_to_its_face",
     body_at(50, 200, 80, -4, 0, 0, 32, 22, 32),
     48, 200, 80,
     {{0, 5, 2, 0, D::NegX}, {0, 6, 2, 0, D::NegX}},
     {D::NegX}},
    // Overlapping two ledge blocks at once: back to the nearer one's face.
    {"pushed_back_to_the_farthest_face",
     body_at(790, 112, 80, 60, 0, 0, 64, 16, 16),
     800, 112, 80,
     {{26, 3, 2, 0, D::PosX}, {27, 3, 2, 0, D::PosX}},
     {D::PosX}},
    {"landing_on_the_rail",
     body_at(760, 200, 60, 0, 0, 4, 32, 22, 32),
     760, 200, 62,
     {{23, 6, 2, 1, D::PosZ}},
     {D::PosZ}},
    {"landing_on_the_rails_first_unit",
     body_at(600, 200, 60, 0, 0, 4, 32, 22, 32),
     600, 200, 62,
     {{19, 6, 2, 1, D::PosZ}},
     {D::PosZ}},
    {"landing_on_a_half_block",
     body_at(336, 112, 60, 0, 0, 16, 16, 16, 16),
     336, 112, 72,
     {{10, 3, 2, 0, D::PosZ}},
     {D::PosZ}},
    {"outside_the_map_reports_nothing",
     body_at(1600, 200, 80, 2, 0, 0.25, 32, 22, 32),
     1602, 200, 80.25, {}, {}},
    // The one cell of value 52 is drawn but has no kind.
    {"value_52_never_blocks",
     body_at(1392, 304, 92, 0, 0, 4, 8, 8, 8),
     1392, 304, 96, {}, {}},
};

class MoveAndCollide : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveAndCollide, EndsWhereExpected) {
  const MoveCase& c = GetParam();
  Body body = c.start;
  const TileCollision collision = tilemap::move_and_collide(body);

  EXPECT_EQ(body.x, c.end_x);
  EXPECT_EQ(body.y, c.end_y);
  EXPECT_EQ(body.z, c.end_z);
  // The velocity must come back unchanged: only the position is corrected.
  EXPECT_EQ(body.vx, c.start.vx);
  EXPECT_EQ(body.vy, c.start.vy);
  EXPECT_EQ(body.vz, c.start.vz);
  // Hits are compared as a whole vector, so both their order and their count must match.
  EXPECT_EQ(collision.hits, c.hits);
  // Every direction is checked, so an extra blocked flag fails as surely as a missing one.
  for (std::size_t d = 0; d < HIT_DIRECTION_COUNT; ++d) {
    const bool expected =
        std::find(c.blocked.begin(), c.blocked.end(), static_cast<HitDirection>(d)) != c.blocked.end();
    EXPECT_EQ(collision.blocked[d], expected) << "direction " << d;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveAndCollide, ::testing::ValuesIn(MOVE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// vz is set again before each tick, as gravity would set it. Each tick 80 + 0.25 must snap back to
// exactly 80.0, so error cannot build up. ASSERT stops at the first tick that drifts.
TEST(MoveAndCollide, RestingStaysPutTickAfterTick) {
  Body body = body_at(256, 212, 80, 0, 0, 0, 32, 22, 32);
  for (int tick = 0; tick < 100; ++tick) {
    body.vz = 0.25;
    const TileCollision collision = tilemap::move_and_collide(body);
    ASSERT_TRUE(collision.is_blocked(D::PosZ));
    ASSERT_EQ(body.z, 80.0);
  }
}

// Each axis sees the position corrected on the axes before it: falling onto
// the ground while running into the wall is stopped on both.
TEST(MoveAndCollide, AxesResolveInOrder) {
  // x goes 50 − 4 = 46 and is pushed to 48; z goes 79 + 2 = 81 and is pushed to 80. The first hit
  // is NegX and the last is PosZ, which shows that x is resolved before z.
  Body body = body_at(50, 200, 79, -4, 0, 2, 32, 22, 32);
  const TileCollision collision = tilemap::move_and_collide(body);
  EXPECT_EQ(body.x, 48.0);
  EXPECT_EQ(body.z, 80.0);
  EXPECT_TRUE(collision.is_blocked(D::NegX));
  EXPECT_TRUE(collision.is_blocked(D::PosZ));
  ASSERT_FALSE(collision.hits.empty());
  EXPECT_EQ(collision.hits.front().direction, D::NegX);
  EXPECT_EQ(collision.hits.back().direction, D::PosZ);
}

// collide_axis takes its direction as an argument, not from the velocity, so these bodies with no
// velocity are still pushed. Two ground cells and two wall cells add up to the 4 hits.
TEST(CollideAxis, AppendsToTheGivenCollision) {
  TileCollision collision;
  Body ground = body_at(256, 212, 80.5, 0, 0, 0, 32, 22, 32);
  tilemap::collide_axis(ground, D::PosZ, collision);
  Body wall = body_at(46, 200, 80, 0, 0, 0, 32, 22, 32);
  tilemap::collide_axis(wall, D::NegX, collision);
  EXPECT_EQ(collision.hits.size(), 4u);
  EXPECT_TRUE(collision.is_blocked(D::PosZ));
  EXPECT_TRUE(collision.is_blocked(D::NegX));
  EXPECT_EQ(ground.z, 80.0);
  EXPECT_EQ(wall.x, 48.0);
}

// Positions no cell index can hold are clamped before any conversion.
TEST(CollideAxis, NonFinitePositionsReportNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each of these x values must give no hits and leave z at 80.5. SCOPED_TRACE shows which value
  // failed.
  for (const double x : {nan, inf, -inf, 1e300, -1e300}) {
    SCOPED_TRACE(x);
    TileCollision collision;
    Body body = body_at(x, 212, 80.5, 0, 0, 0, 32, 22, 32);
    tilemap::collide_axis(body, D::PosZ, collision);
    EXPECT_TRUE(collision.hits.empty());
    EXPECT_EQ(body.z, 80.5);
  }
}

}  // namespace
}  // namespace grovewheel
