/*
 * Tests the two viewport computations for a 384 × 224 base against worked window sizes.
 * upscale_viewport picks an integer upscale factor and gives the view size and offset relative to
 * the base, with no scissor. normal_viewport scales the base to fit the window and gives a
 * letterbox scissor in window pixels, plus the view size and offset in base pixels. The base
 * transforms are checked at the clip-space corners they map to. saturate_to_u32 is checked at the
 * edges of its range.
 */
#include "renderer/opengl/viewport.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using pawforge::opengl::ScissorRect;
using pawforge::opengl::Viewport;

constexpr float BASE_W = 384.0f;
constexpr float BASE_H = 224.0f;

struct UpscaleCase {
  const char* name;
  float window_w, window_h;
  float view_w, view_h, off_x, off_y;
  std::uint32_t factor;
};

void PrintTo(const UpscaleCase& c, std::ostream* os) { *os << c.name; }

// Full HD: the ratios are 1920 / 384 = 5 and 1080 / 224 ≈ 4.82, and the factor is 5. At 960 × 672
// the smaller ratio is 2.5 and the factor is 3. The expected factors fit rounding the smaller
// ratio half away from zero, with a floor of 1 (see 200 × 100). view_w = (1920 / 1080) / (384 /
// 224) ≈ 1.037037, and the offset is half the excess, 0.0185185.
const UpscaleCase UPSCALE_CASES[] = {
    {"exact_double_768x448", 768, 448, 1.0f, 1.0f, 0.0f, 0.0f, 2},
    {"full_hd_1920x1080", 1920, 1080, 1.037037f, 1.0f, 0.0185185f, 0.0f, 5},
    {"taller_1024x768", 1024, 768, 1.0f, 1.2857143f, 0.0f, 0.1428571f, 3},
    {"half_rounds_away_960x672", 960, 672, 1.0f, 1.2f, 0.0f, 0.1f, 3},
    {"wider_1000x448", 1000, 448, 1.3020833f, 1.0f, 0.1510417f, 0.0f, 2},
    {"smaller_than_base_200x100", 200, 100, 1.1666667f, 1.0f, 0.0833333f, 0.0f, 1},
};

class UpscaleViewport : public ::testing::TestWithParam<UpscaleCase> {};

TEST_P(UpscaleViewport, MatchesWorkedExample) {
  const UpscaleCase& c = GetParam();
  const Viewport v = pawforge::opengl::upscale_viewport(c.window_w, c.window_h, BASE_W, BASE_H);
  EXPECT_NEAR(v.view_width, c.view_w, 1e-5f);
  EXPECT_NEAR(v.view_height, c.view_h, 1e-5f);
  EXPECT_NEAR(v.offset_x, c.off_x, 1e-5f);
  EXPECT_NEAR(v.offset_y, c.off_y, 1e-5f);
  EXPECT_EQ(v.upscale_factor, c.factor);
  EXPECT_EQ(v.scissor, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Windows, UpscaleViewport, ::testing::ValuesIn(UPSCALE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

struct NormalCase {
  const char* name;
  float window_w, window_h;
  ScissorRect scissor;
  float view_w, view_h, off_x, off_y;
};

void PrintTo(const NormalCase& c, std::ostream* os) { *os << c.name; }

// Full HD: the scale is 1080 / 224 ≈ 4.8214, the base width is 384 × 4.8214 ≈ 1851.43, truncated
// to 1851, and the left edge is (1920 − 1851.43) / 2 ≈ 34.3, giving 34. The view width is 1920 /
// 4.8214 ≈ 398.22 base pixels, and the offset is (398.22 − 384) / 2 ≈ 7.11. Taller: the scale is
// 1024 / 384, which gives height 597 and bottom 85.
const NormalCase NORMAL_CASES[] = {
    {"exact_double_768x448", 768, 448, {0, 0, 768, 448}, 384.0f, 224.0f, 0.0f, 0.0f},
    {"full_hd_1920x1080", 1920, 1080, {34, 0, 1851, 1080}, 398.2222f, 224.0f, 7.1111f, 0.0f},
    {"taller_1024x768", 1024, 768, {0, 85, 1024, 597}, 384.0f, 288.0f, 0.0f, 32.0f},
    {"wider_1000x448", 1000, 448, {116, 0, 768, 448}, 500.0f, 224.0f, 58.0f, 0.0f},
};

class NormalViewport : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalViewport, MatchesWorkedExample) {
  const NormalCase& c = GetParam();
  const Viewport v = pawforge::opengl::normal_viewport(c.window_w, c.window_h, BASE_W, BASE_H);
  ASSERT_TRUE(v.scissor.has_value());
  EXPECT_EQ(*v.scissor, c.scissor);
  EXPECT_NEAR(v.view_width, c.view_w, 1e-3f);
  EXPECT_NEAR(v.view_height, c.view_h, 1e-3f);
  EXPECT_NEAR(v.offset_x, c.off_x, 1e-3f);
  EXPECT_NEAR(v.offset_y, c.off_y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, NormalViewport, ::testing::ValuesIn(NORMAL_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NormalViewport, BaseTransformOfTheExactDouble) {
  const Viewport v = pawforge::opengl::normal_viewport(768, 448, BASE_W, BASE_H);
  const auto t = pawforge::opengl::normal_base_transform(v);
  // Stored column by column: x is scaled by 2 / 384 and y by −2 / 224, flipping it, then
  // translated by (−1, 1). So base (0, 0) lands at clip (−1, 1) and (384, 224) at (1, −1).
  const std::array<float, 9> expected = {2.0f / 384, 0, 0, 0, -2.0f / 224, 0, -1, 1, 1};
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_FLOAT_EQ(t.m[i], expected[i]) << "element " << i;
  }
}

TEST(NormalViewport, BasePixelsLandInsideTheLetterbox) {
  // 1000 x 448: the base area is window pixels 116..884, that is clip
  // -1 + 2 * 116 / 1000 to 1 - 2 * 116 / 1000.
  const auto t = pawforge::opengl::normal_base_transform(pawforge::opengl::normal_viewport(1000, 448, BASE_W, BASE_H));
  const auto top_left = t.apply(0.0f, 0.0f);
  const auto bottom_right = t.apply(BASE_W, BASE_H);
  EXPECT_NEAR(top_left[0], -0.768f, 1e-5f);
  EXPECT_NEAR(top_left[1], 1.0f, 1e-5f);
  EXPECT_NEAR(bottom_right[0], 0.768f, 1e-5f);
  EXPECT_NEAR(bottom_right[1], -1.0f, 1e-5f);
}

TEST(UpscaleViewport, BaseTransformMapsTheBaseTextureOntoClipSpace) {
  // Takes only the base size, since the upscaled base texture always fills clip space whatever the
  // window.
  const auto t = pawforge::opengl::upscale_base_transform(384, 224);
  const auto top_left = t.apply(0.0f, 0.0f);
  const auto bottom_right = t.apply(384.0f, 224.0f);
  EXPECT_FLOAT_EQ(top_left[0], -1.0f);
  EXPECT_FLOAT_EQ(top_left[1], 1.0f);
  EXPECT_FLOAT_EQ(bottom_right[0], 1.0f);
  EXPECT_FLOAT_EQ(bottom_right[1], -1.0f);
}

// A minimised or not yet mapped window reports 0 x 0: the view values may be
// infinite or undefined, but nothing may convert them to integers unchecked.
TEST(Viewport, ZeroSizedWindowFallsBackToFactorOne) {
  // For a zero side the bound casts to 0, so the scissor must not start beyond an empty window
  // edge.
  for (const auto& [w, h] : {std::pair{0.0f, 0.0f}, std::pair{0.0f, 448.0f}, std::pair{768.0f, 0.0f}}) {
    EXPECT_EQ(pawforge::opengl::upscale_viewport(w, h, BASE_W, BASE_H).upscale_factor, 1u) << w << "x" << h;
    const Viewport normal = pawforge::opengl::normal_viewport(w, h, BASE_W, BASE_H);
    ASSERT_TRUE(normal.scissor.has_value());
    EXPECT_LE(normal.scissor->left, static_cast<std::uint32_t>(w));
    EXPECT_LE(normal.scissor->bottom, static_cast<std::uint32_t>(h));
  }
}

struct SaturateCase {
  const char* name;
  float value;
  std::uint32_t expected;
};

void PrintTo(const SaturateCase& c, std::ostream* os) { *os << c.name; }

// 1851.4286 is the full HD letterbox width from NORMAL_CASES. Values below zero and NaN go to 0,
// and infinity or values past the range go to the u32 maximum.
const SaturateCase SATURATE_CASES[] = {
    {"truncates", 1851.4286f, 1851},
    {"negative", -3.5f, 0},
    {"nan", std::numeric_limits<float>::quiet_NaN(), 0},
    {"infinity", std::numeric_limits<float>::infinity(), 4294967295u},
    {"past_range", 5e9f, 4294967295u},
};

class SaturateToU32 : public ::testing::TestWithParam<SaturateCase> {};

TEST_P(SaturateToU32, NeverLeavesTheRange) {
  EXPECT_EQ(pawforge::opengl::saturate_to_u32(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SaturateToU32, ::testing::ValuesIn(SATURATE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
