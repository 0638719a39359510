/*
 * Runs the OpenGL backend through whole frames in a real window and checks the pixels it presents.
 * The tests cover sprites from sheets, fills and their blending, bars around the base frame, the
 * upscaled path, overflow of the instance queue and reuse of instance records across flushes. Each
 * test starts a renderer through GlTest, writes sheet files into the temporary package folder,
 * syncs the stores into the backend, drives a frame and then reads back the presented buffer. The
 * Modes and RunsInOneFlush suites run every case with upscaling off and on. Other tests check
 * filtering markers, sync, custom shaders, viewport changes during a frame, start-up logging and
 * the refusals of linked or foreign stores.
 */
#include "renderer/opengl/opengl_renderer.hpp"

#include "gl_test_window.hpp"
#include "support/captured_log.hpp"
#include "support/data_store_seam.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using pawforge::DrawFillInfo;
using pawforge::DrawSpriteInfo;
using pawforge::DrawTransform;
using pawforge::log::Level;
using pawforge_test::GlTest;
using pawforge_test::Rgb;

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};

// 4 x 4 pixels: a red, green, blue and yellow 2 x 2 quadrant, clockwise from
// the top left.
std::vector<std::uint8_t> quadrant_sheet() {
  constexpr std::uint32_t R = 0xFF0000FF, G = 0x00FF00FF, B = 0x0000FFFF, Y = 0xFFFF00FF;
  // Rows are listed top first: the first two rows put red left and green right, and the last two
  // put yellow left and blue right, which gives the clockwise order in the comment above.
  return pawforge_test::encode_rgba_png(4, 4, {R, R, G, G, R, R, G, G, Y, Y, B, B, Y, Y, B, B});
}

// Only the sheet and the transform are set, and every other field keeps DrawSpriteInfo's default;
// tests that tint a white sheet zero the colour channels they do not want.
DrawSpriteInfo sprite(pawforge::DataId sheet, const DrawTransform& transform) {
  DrawSpriteInfo info;
  info.sheet = sheet;
  info.transform = transform;
  return info;
}

// draw opens the frame, the callback queues requests, flush submits what is queued and present
// swaps. screen() must come after present, because it reads the back buffer that the swap leaves
// in place.
void frame(pawforge::Renderer& renderer, const std::function<void(pawforge::GameRenderer&)>& draw_calls) {
  renderer.backend().draw();
  draw_calls(renderer.backend());
  renderer.backend().flush();
  renderer.backend().present();
}

// The bool parameter is the upscale option.
class Modes : public GlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Modes, SpriteFromASheetLandsOnItsBasePixels) {
  auto* renderer = start({.upscale = GetParam()});
  ASSERT_NE(renderer, nullptr);
  const auto sheet = add_sheet("common", "quads.png", quadrant_sheet());
  sync();
  frame(*renderer, [&](pawforge::GameRenderer& r) {
    // With default scale 2, translate(10, 20) and scale(4, 4) put the sheet on base pixels 10..13
    // and 20..23, which is window pixels 20..27 and 40..47; each 2 x 2 texel quadrant covers 4 x 4
    // window pixels, so red covers x 20..23 and y 40..43.
    r.draw_sprite(sprite(sheet, r.base_transform() * DrawTransform::translate(10, 20) * DrawTransform::scale(4, 4)));
  });
  // Base pixel (x, y) covers window pixels 2x..2x+1, 2y..2y+1.
  const auto shot = screen();
  EXPECT_EQ(shot->at(20, 40), (Rgb{255, 0, 0}));
  EXPECT_EQ(shot->at(27, 40), (Rgb{0, 255, 0}));
  EXPECT_EQ(shot->at(27, 47), (Rgb{0, 0, 255}));
  EXPECT_EQ(shot->at(20, 47), (Rgb{255, 255, 0}));
  // These three probes lie one pixel outside the square: left of it, above it and past its
  // bottom-right corner.
  EXPECT_EQ(shot->at(19, 40), BLACK);
  EXPECT_EQ(shot->at(20, 39), BLACK);
  EXPECT_EQ(shot->at(28, 48), BLACK);
}

TEST_P(Modes, FillBlendsOverTheScene) {
  auto* renderer = start({.upscale = GetParam()});
  ASSERT_NE(renderer, nullptr);
  frame(*renderer, [](pawforge::GameRenderer& r) {
    r.draw_fill(DrawFillInfo{1.0f, 1.0f, 1.0f, 1.0f, 0});
    // Half-alpha blue over opaque white gives red and green 255 * 0.5 = 127.5, which is near 128,
    // and blue 255 * 0.5 + 255 * 0.5 = 255. The probe (384, 224) is the centre of the 768 x 448
    // window.
    r.draw_fill(DrawFillInfo{0.0f, 0.0f, 1.0f, 0.5f, 0});
  });
  const Rgb blended = screen()->at(384, 224);
  EXPECT_NEAR(blended.r, 128, 1);
  EXPECT_NEAR(blended.g, 128, 1);
  EXPECT_EQ(blended.b, 255);
}

TEST_P(Modes, WiderWindowGetsBarsLeftAndRight) {
  // A 1000 x 448 window showing a 384 x 224 base frame: the base area is the
  // 768 pixels from x = 116.
  auto* renderer = start({.base_width = 500, .upscale = GetParam()});
  ASSERT_NE(renderer, nullptr);
  frame(*renderer, [](pawforge::GameRenderer& r) { r.draw_fill(DrawFillInfo{1.0f, 1.0f, 1.0f, 1.0f, 0}); });
  const auto shot = screen();
  EXPECT_EQ(shot->at(0, 224), BLACK);
  // The probes at 112 and 888 lie just outside the area's edges at 116 and 116 + 768 = 884, and
  // those at 120 and 879 lie just inside, so a bar that is off by a few pixels fails.
  EXPECT_EQ(shot->at(112, 224), BLACK);
  EXPECT_EQ(shot->at(120, 224), WHITE);
  EXPECT_EQ(shot->at(500, 0), WHITE);
  EXPECT_EQ(shot->at(879, 447), WHITE);
  EXPECT_EQ(shot->at(888, 224), BLACK);
  EXPECT_EQ(shot->at(999, 224), BLACK);
}

TEST_P(Modes, TallerWindowGetsBarsAboveAndBelow) {
  // 384 x 288 base units at scale 2: 768 x 576, the base area 448 rows from
  // y = 64.
  auto* renderer = start({.base_height = 288, .upscale = GetParam()});
  ASSERT_NE(renderer, nullptr);
  frame(*renderer, [](pawforge::GameRenderer& r) { r.draw_fill(DrawFillInfo{1.0f, 1.0f, 1.0f, 1.0f, 0}); });
  const auto shot = screen();
  // The area covers rows 64..511, so rows 20 and 560 fall in the bars and rows 70 and 505 fall
  // inside the area.
  EXPECT_EQ(shot->at(384, 20), BLACK);
  EXPECT_EQ(shot->at(384, 70), WHITE);
  EXPECT_EQ(shot->at(384, 505), WHITE);
  EXPECT_EQ(shot->at(384, 560), BLACK);
}

TEST_P(Modes, SpritesPastTheQueueRoomAreAllDrawn) {
  auto* renderer = start({.upscale = GetParam()});
  ASSERT_NE(renderer, nullptr);
  const auto white = add_sheet("common", "white.png", pawforge_test::encode_rgba_png(1, 1, {0xFFFFFFFF}));
  sync();
  frame(*renderer, [&](pawforge::GameRenderer& r) {
    DrawSpriteInfo red = sprite(white, r.base_transform() * DrawTransform::scale(4, 4));
    red.green = 0.0f;
    red.blue = 0.0f;
    // This exactly fills the queue, so no flush has happened yet when the green request arrives.
    for (std::uint32_t i = 0; i < pawforge::opengl::MAX_QUEUED_INSTANCES; ++i) {
      r.draw_sprite(red);
    }
    // The request past the room flushes the full queue before it is queued.
    DrawSpriteInfo green = sprite(white, r.base_transform() * DrawTransform::translate(100, 100) *
                                             DrawTransform::scale(4, 4));
    green.red = 0.0f;
    green.blue = 0.0f;
    r.draw_sprite(green);
  });
  const auto shot = screen();
  // The red squares cover base pixels 0..3, which is window 0..7; the green square starts at base
  // 100, which is window 200..207.
  EXPECT_EQ(shot->at(4, 4), (Rgb{255, 0, 0}));
  EXPECT_EQ(shot->at(204, 204), (Rgb{0, 255, 0}));
}

TEST_P(Modes, EveryFlushDrawsItsOwnSpritesFrameAfterFrame) {
  // Several flushes a frame, frame after frame: each writes its sprite over
  // the same instance record that the draws of the flushes before it read,
  // with another colour and place, and must still draw its own.
  auto* renderer = start({.upscale = GetParam()});
  ASSERT_NE(renderer, nullptr);
  const auto white = add_sheet("common", "white.png", pawforge_test::encode_rgba_png(1, 1, {0xFFFFFFFF}));
  sync();
  constexpr int FRAMES = 5;
  constexpr int FLUSHES_PER_FRAME = 3;
  // With 5 frames of 3 flushes the shade runs from 40 to 40 + 10 * 14 = 180; for example frame 1,
  // flush 2 gives 40 + 10 * 5 = 90, so every sprite in the run has a distinct red.
  const auto shade = [](int frame_number, int flush) { return 40 + 10 * (frame_number * FLUSHES_PER_FRAME + flush); };
  for (int f = 0; f < FRAMES; ++f) {
    pawforge::GameRenderer& r = renderer->backend();
    r.draw();
    for (int k = 0; k < FLUSHES_PER_FRAME; ++k) {
      // The x position moves by 8 base pixels each frame, so a draw that read a stale record would
      // leave its colour somewhere other than the probe.
      DrawSpriteInfo info = sprite(white, r.base_transform() *
                                              DrawTransform::translate(static_cast<float>(20 * k + 8 * f), 10) *
                                              DrawTransform::scale(4, 4));
      info.red = static_cast<float>(shade(f, k)) / 255.0f;
      info.green = 0.0f;
      info.blue = 0.0f;
      r.draw_sprite(info);
      r.flush();
    }
    r.present();
    const auto shot = screen();
    for (int k = 0; k < FLUSHES_PER_FRAME; ++k) {
      // Sprite k in frame f covers window x from 2 * (20k + 8f), plus 4 to land in its middle, and
      // rows 20..27 from base y 10. For example, frame 2 and flush 1 give base x 36 and probe x
      // 76.
      const Rgb drawn = shot->at(2 * (20 * k + 8 * f) + 4, 24);
      // The tolerance of 1 absorbs rounding in the round trip of shade / 255 through the float
      // channel.
      EXPECT_NEAR(drawn.r, shade(f, k), 1) << "frame " << f << ", flush " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Renderer, Modes, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "upscale" : "normal"); });

// One flush holding several runs: sprites of two sheets, and fills, each a
// run of its own. Every run's draw must read its own instance records, not
// those of the flush's first run.
enum class Piece { RedSheet, GreenSheet, BlueFill, HalfBlueFill };

struct Step {
  Piece piece;
  float x = 0.0f;  // a sprite's left edge in base pixels; its 8 x 8 square starts at y = 10
};

struct Probe {
  int x;  // base pixels
  int y;
  Rgb colour;
};

struct RunsCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Probe> probes;
};

void PrintTo(const RunsCase& c, std::ostream* os) { *os << c.name; }

// The probes are in base pixels, and an 8 x 8 square at x = 10 covers 10..17, so 14 is inside it.
// The blue fill covers the whole base area, which is why x = 44 reads blue. In fill_over_a_sprite,
// half blue over red gives red 127.5 and blue 127.5, and over black only the blue part remains.
const RunsCase RUNS_CASES[] = {
    {"two_sheets",
     {{Piece::RedSheet, 10}, {Piece::GreenSheet, 40}},
     {{14, 14, {255, 0, 0}}, {44, 14, {0, 255, 0}}, {74, 14, BLACK}}},
    {"sheets_back_and_forth",
     {{Piece::RedSheet, 10}, {Piece::GreenSheet, 40}, {Piece::RedSheet, 70}},
     {{14, 14, {255, 0, 0}}, {44, 14, {0, 255, 0}}, {74, 14, {255, 0, 0}}, {104, 14, BLACK}}},
    {"sprite_after_a_fill",
     {{Piece::BlueFill}, {Piece::RedSheet, 10}},
     {{14, 14, {255, 0, 0}}, {44, 14, {0, 0, 255}}}},
    {"fill_over_a_sprite",
     {{Piece::RedSheet, 10}, {Piece::HalfBlueFill}},
     {{14, 14, {127, 0, 128}}, {44, 14, {0, 0, 128}}}},
};

class RunsInOneFlush : public GlTest, public ::testing::WithParamInterface<std::tuple<RunsCase, bool>> {};

TEST_P(RunsInOneFlush, EveryRunDrawsItsOwnSprites) {
  const auto& [c, upscale] = GetParam();
  auto* renderer = start({.upscale = upscale});
  ASSERT_NE(renderer, nullptr);
  // Both sheets are on disk before the first lookup lists the package.
  pawforge_test::write_file(data_root() / "common" / "sheets" / "green.png",
                            pawforge_test::encode_rgba_png(1, 1, {0x00FF00FF}));
  // add_sheet makes the first lookup, so green.png is already on disk and gets listed with
  // red.png.
  const auto red = add_sheet("common", "red.png", pawforge_test::encode_rgba_png(1, 1, {0xFF0000FF}));
  const auto green = stores_->sheet_store.get_id("common", "green.png");
  ASSERT_TRUE(green.has_value());
  sync();
  frame(*renderer, [&](pawforge::GameRenderer& r) {
    for (const Step& step : c.steps) {
      const DrawTransform square = r.base_transform() * DrawTransform::translate(step.x, 10) * DrawTransform::scale(8, 8);
      switch (step.piece) {
        case Piece::RedSheet:
          r.draw_sprite(sprite(red, square));
          break;
        case Piece::GreenSheet:
          r.draw_sprite(sprite(*green, square));
          break;
        case Piece::BlueFill:
          r.draw_fill(DrawFillInfo{0.0f, 0.0f, 1.0f, 1.0f, 0});
          break;
        case Piece::HalfBlueFill:
          r.draw_fill(DrawFillInfo{0.0f, 0.0f, 1.0f, 0.5f, 0});
          break;
      }
    }
  });
  // Base pixel (x, y) covers window pixels 2x..2x+1, 2y..2y+1.
  const auto shot = screen();
  for (const Probe& probe : c.probes) {
    // The probes are doubled because the default scale is 2.
    const Rgb drawn = shot->at(2 * probe.x, 2 * probe.y);
    EXPECT_NEAR(drawn.r, probe.colour.r, 1) << "at " << probe.x << ", " << probe.y;
    EXPECT_NEAR(drawn.g, probe.colour.g, 1) << "at " << probe.x << ", " << probe.y;
    EXPECT_NEAR(drawn.b, probe.colour.b, 1) << "at " << probe.x << ", " << probe.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Renderer, RunsInOneFlush,
                         ::testing::Combine(::testing::ValuesIn(RUNS_CASES), ::testing::Values(false, true)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  (std::get<1>(p.param) ? "_upscale" : "_normal");
                         });

TEST_F(GlTest, UpscaledFrameFillsTheWholeWindow) {
  // The default 384 x 224 base at scale 2 makes a 768 x 448 window, so all four corner pixels must
  // be covered, with no bars.
  auto* renderer = start({.upscale = true});
  ASSERT_NE(renderer, nullptr);
  frame(*renderer, [](pawforge::GameRenderer& r) { r.draw_fill(DrawFillInfo{1.0f, 1.0f, 1.0f, 1.0f, 0}); });
  const auto shot = screen();
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{767, 0}, std::pair{0, 447}, std::pair{767, 447}}) {
    EXPECT_EQ(shot->at(x, y), WHITE) << x << ", " << y;
  }
}

TEST_F(GlTest, UpscaledFrameIsCentredInAFullHdWindow) {
  // 1920 x 1080: enlarged five times to 1920 x 1120, then drawn into the
  // centred area about 1851 pixels wide, from x = 34.
  auto* renderer = start({.base_width = 960, .base_height = 540, .upscale = true});
  ASSERT_NE(renderer, nullptr);
  frame(*renderer, [](pawforge::GameRenderer& r) { r.draw_fill(DrawFillInfo{1.0f, 1.0f, 1.0f, 1.0f, 0}); });
  const auto shot = screen();
  // The area ends near 34 + 1851 = 1885, so the probes at 30 and 1889 fall in the bars and those
  // at 38 and 1881 fall inside.
  EXPECT_EQ(shot->at(30, 540), BLACK);
  EXPECT_EQ(shot->at(38, 0), WHITE);
  EXPECT_EQ(shot->at(1881, 1079), WHITE);
  EXPECT_EQ(shot->at(1889, 540), BLACK);
}

TEST_F(GlTest, SheetWithoutTextureShowsThePlaceholderMirroredPastOne) {
  auto* renderer = start({.scale = 1});
  ASSERT_NE(renderer, nullptr);
  frame(*renderer, [](pawforge::GameRenderer& r) {
    // No sheet was added, so id 42 has no texture. At scale 1 the sprite covers window pixels
    // 0..255 by 0..127.
    DrawSpriteInfo info = sprite(42, r.base_transform() * DrawTransform::scale(256, 128));
    info.texture_width = 2.0f;  // the right half mirrors the left
    r.draw_sprite(info);
  });
  const auto shot = screen();
  // The tests judge the placeholder by loose colour ranges only.
  const auto pinkish = [](Rgb c) { return c.r >= 150 && c.b >= 100; };
  const auto purplish = [](Rgb c) { return c.r <= 100 && c.g <= 10; };
  EXPECT_TRUE(pinkish(shot->at(10, 10))) << ::testing::PrintToString(shot->at(10, 10));
  EXPECT_TRUE(purplish(shot->at(100, 10))) << ::testing::PrintToString(shot->at(100, 10));
  EXPECT_TRUE(purplish(shot->at(10, 100))) << ::testing::PrintToString(shot->at(10, 100));
  // Mirrored: u from 1 to 2 runs back over the image.
  EXPECT_TRUE(purplish(shot->at(155, 10))) << ::testing::PrintToString(shot->at(155, 10));
  EXPECT_TRUE(pinkish(shot->at(245, 10))) << ::testing::PrintToString(shot->at(245, 10));
  EXPECT_EQ(shot->at(300, 10), BLACK);
}

struct FilterCase {
  const char* name;
  bool default_filtering;
  std::vector<std::string> markers;
  bool linear;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// A .filtered or .unfiltered file next to the sheet overrides the renderer's default; when both
// are present the case expects unfiltered.
const FilterCase FILTER_CASES[] = {
    {"default_off", false, {}, false},
    {"default_on", true, {}, true},
    {"filtered_marker", false, {"edge.png.filtered"}, true},
    {"unfiltered_marker", true, {"edge.png.unfiltered"}, false},
    {"both_markers", true, {"edge.png.filtered", "edge.png.unfiltered"}, false},
};

class SheetFiltering : public GlTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SheetFiltering, FollowsMarkersOrTheDefault) {
  auto* renderer = start({.scale = 1, .texture_filtering = GetParam().default_filtering});
  ASSERT_NE(renderer, nullptr);
  for (const std::string& marker : GetParam().markers) {
    // The markers go on disk before add_sheet makes the first lookup of the package, just as
    // green.png does in RunsInOneFlush.
    add_marker("common", marker);
  }
  // Two texels, black then white, are drawn 128 pixels wide at scale 1, which puts their centres
  // at x = 32 and x = 96.
  const auto sheet = add_sheet("common", "edge.png", pawforge_test::encode_rgba_png(2, 1, {0x000000FF, 0xFFFFFFFF}));
  sync();
  frame(*renderer, [&](pawforge::GameRenderer& r) {
    r.draw_sprite(sprite(sheet, r.base_transform() * DrawTransform::scale(128, 8)));
  });
  // Nearest: a hard edge in the middle. Linear: a ramp between the texel
  // centres at x = 32 and x = 96.
  const Rgb quarter = screen()->at(48, 4);
  if (GetParam().linear) {
    EXPECT_GT(quarter.r, 20);
    EXPECT_LT(quarter.r, 120);
  } else {
    EXPECT_EQ(quarter, BLACK);
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetFiltering, ::testing::ValuesIn(FILTER_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlTest, SyncMovesThePixelsIntoTheTexture) {
  auto* renderer = start({});
  ASSERT_NE(renderer, nullptr);
  const auto sheet = add_sheet("common", "quads.png", quadrant_sheet());
  // A 4 x 4 RGBA image is 4 * 4 * 4 = 64 bytes while it is still in the store.
  ASSERT_EQ(stores_->sheet_store.slots()[sheet]->pixels.size(), 64u);
  sync();
  const pawforge::Sheet& kept = *stores_->sheet_store.slots()[sheet];
  // After sync the store keeps the size but no pixels.
  EXPECT_TRUE(kept.pixels.empty());
  EXPECT_EQ(kept.width, 4u);
  EXPECT_EQ(kept.height, 4u);
}

TEST_F(GlTest, CustomShaderFromTheShaderStoreDrawsTheRun) {
  auto* renderer = start({});
  ASSERT_NE(renderer, nullptr);
  // Nothing loads shaders from packages; a shader put into the store by hand
  // is prepared like any resource.
  auto& store = stores_->shader_store;
  // The shader is put in at id 1, and it swaps the channels, so a sprite tinted pure red must come
  // out pure blue.
  pawforge_test::DataStoreSeam::put(
      store, 1,
      pawforge::Shader{"#version 140\nin vec3 v_color;\nout vec4 TargetScreen;\nvoid main() { TargetScreen = "
                       "vec4(v_color.bgr, 1.0); }\n"});
  sync();
  frame(*renderer, [](pawforge::GameRenderer& r) {
    DrawSpriteInfo info = sprite(0, r.base_transform() * DrawTransform::scale(8, 8));
    info.shader = 1;
    info.red = 1.0f;
    info.green = 0.0f;
    info.blue = 0.0f;
    r.draw_sprite(info);
  });
  EXPECT_EQ(screen()->at(4, 4), (Rgb{0, 0, 255}));
}

TEST_F(GlTest, ViewportIsKeptWhileAFrameIsOpen) {
  auto* renderer = start({});
  ASSERT_NE(renderer, nullptr);
  // capture_log clears what it holds, so only lines logged from here on count.
  auto& log = pawforge_test::capture_log();
  renderer->backend().draw();
  const DrawTransform before = renderer->backend().base_transform();
  // The size changes while the frame is open, so the one warning is the only line expected, and
  // the next frame's base transform must match the old one.
  renderer->set_base_size(100, 100);
  renderer->backend().present();
  EXPECT_EQ(log.lines, (std::vector<pawforge_test::LogLine>{
                           {Level::Warn, "pawforge::renderer::opengl",
                            "Cannot recalculate viewport in the middle of drawing"}}));
  renderer->backend().draw();
  EXPECT_EQ(renderer->backend().base_transform(), before);
  renderer->backend().present();
}

TEST_F(GlTest, StartUpLogsTheBackendAndTheDriver) {
  auto& log = pawforge_test::capture_log();
  ASSERT_NE(start({}), nullptr);
  // At least the four lines read below: the attempt, the renderer string, the version and the
  // final choice.
  ASSERT_GE(log.lines.size(), 4u);
  EXPECT_EQ(log.lines.front(),
            (pawforge_test::LogLine{Level::Info, "pawforge::renderer", "Trying renderer backend \"opengl\"..."}));
  EXPECT_EQ(log.lines.back(),
            (pawforge_test::LogLine{Level::Info, "pawforge::renderer", "Using renderer backend \"opengl\""}));
  EXPECT_EQ(log.lines[1].target, "pawforge::renderer::opengl");
  // These prefixes expect Mesa's software rasteriser with a 3.2 context on the test display.
  EXPECT_TRUE(log.lines[1].message.starts_with("Renderer: Mesa")) << log.lines[1].message;
  EXPECT_TRUE(log.lines[2].message.starts_with("OpenGL version: 3.2")) << log.lines[2].message;
}

TEST_F(GlTest, LinkedSheetStoreRefusesTheRenderer) {
  // This preparer does nothing; it exists only to link the sheet store to a PreparedStore.
  class NoPreparer final : public pawforge::DataPreparer<pawforge::Sheet, int> {
    int prepare(pawforge::Sheet&, pawforge::DataId) override { return 0; }
    void unprepare(int&, pawforge::DataId) override {}
  };
  // taken must stay alive until Renderer::create runs, so that the link is still held when the
  // renderer tries to make its own.
  auto taken = pawforge::PreparedStore<pawforge::Sheet, int>::create(stores_->sheet_store,
                                                                     std::make_unique<NoPreparer>());
  ASSERT_TRUE(taken.has_value());
  const auto created = pawforge::Renderer::create(window_settings({}));
  ASSERT_FALSE(created.has_value());
  EXPECT_EQ(display_text(created.error()),
            "Resource load failed: Failed to create GPU sheet handle store: The provided DataStore is already "
            "associated with a PreparedStore.");
}

TEST_F(GlTest, SyncWithAnotherStoreIsRefused) {
  auto* renderer = start({});
  ASSERT_NE(renderer, nullptr);
  // This store reads the same sources but is a separate DataStore; the backend's handle store
  // stays linked to stores_->sheet_store, so syncing this one is refused.
  pawforge::DataStore<pawforge::Sheet> other(sources_);
  const auto synced = renderer->backend().sync_sheet_store(other);
  ASSERT_FALSE(synced.has_value());
  EXPECT_EQ(synced.error(), pawforge::PreparedStoreError::WrongDataStore);
}

}  // namespace
