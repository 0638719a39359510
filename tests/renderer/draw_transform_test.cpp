/*
 * Checks DrawTransform's 3x3 matrix: column-by-column storage, which factor of a product acts
 * first, the direction of rotation, and the chain used to place a sprite. expect_point allows 1e-5
 * so that sin and cos rounding still passes.
 */
#include "renderer/draw_transform.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using pawforge::DrawTransform;

void expect_point(std::array<float, 2> actual, float x, float y) {
  EXPECT_NEAR(actual[0], x, 1e-5f);
  EXPECT_NEAR(actual[1], y, 1e-5f);
}

TEST(DrawTransform, IsStoredColumnByColumn) {
  const auto t = DrawTransform::translate(5.0f, 7.0f);
  // The translation sits in the third column, in elements 6 and 7.
  EXPECT_EQ(t.m, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 5, 7, 1}));
  EXPECT_EQ(DrawTransform::identity().m, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(DrawTransform, ProductAppliesTheRightFactorFirst) {
  const auto t = DrawTransform::translate(10.0f, 20.0f) * DrawTransform::scale(2.0f, 3.0f);
  // For translate*scale, (1,1) is scaled to (2,3) and then moved to (12,23); for scale*translate,
  // (1,1) is moved to (11,21) and then scaled to (22,63).
  expect_point(t.apply(1.0f, 1.0f), 12.0f, 23.0f);
  const auto s = DrawTransform::scale(2.0f, 3.0f) * DrawTransform::translate(10.0f, 20.0f);
  expect_point(s.apply(1.0f, 1.0f), 22.0f, 63.0f);
}

TEST(DrawTransform, RotateTurnsTowardsPositiveY) {
  const auto quarter = DrawTransform::rotate(std::numbers::pi_v<float> / 2.0f);
  expect_point(quarter.apply(1.0f, 0.0f), 0.0f, 1.0f);
  expect_point(quarter.apply(0.0f, 1.0f), -1.0f, 0.0f);
}

TEST(DrawTransform, SpriteChainPlacesTheQuadCorners) {
  // view x translate(sx, sy) x rotate(a) x scale(w, h), offset by the origin:
  // the origin point of the quad lands on (sx, sy).
  const auto t = DrawTransform::translate(-100.0f, 0.0f) * DrawTransform::translate(150.0f, 80.0f) *
                 DrawTransform::rotate(0.0f) * DrawTransform::scale(32.0f, 16.0f);
  // Scaling by (32,16) turns (-0.5,-1) into (-16,-16), and the two translations add (50,80),
  // giving (34,64); the corner (0.5,0) becomes (16,0) and then (66,80).
  expect_point(t.apply(0.0f - 0.5f, 0.0f - 1.0f), 34.0f, 64.0f);
  expect_point(t.apply(1.0f - 0.5f, 1.0f - 1.0f), 66.0f, 80.0f);
}

}  // namespace
