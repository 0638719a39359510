/*
 * Checks the renderer's SDL window handling through the GlTest fixture, whose start takes window
 * options and returns the renderer or null, and whose window() gives the SDL window. Each test
 * asserts that start succeeded before touching the renderer. The tests cover window size from a
 * base size and scale, titles with an embedded nul byte being refused with a logged warning, and
 * fullscreen setting and toggling, including kiosk mode, which keeps the window fullscreen.
 */
#include "gl_test_window.hpp"
#include "support/captured_log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using pawforge::log::Level;
using pawforge_test::GlTest;

// Masks only the SDL_WINDOW_FULLSCREEN bit, which SDL2's desktop fullscreen flag also carries, so
// both exclusive and desktop fullscreen count.
bool is_fullscreen() { return (SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN) != 0; }

struct ScaleCase {
  const char* name;
  std::uint32_t scale;
  int width;
  int height;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// The expected sizes show the scale rules: scale 0 keeps the 100 by 50 base, 3 triples it, and 12
// stops at eight times, giving 800 by 400.
const ScaleCase SCALE_CASES[] = {
    {"zero_gives_the_base_size", 0, 100, 50},
    {"three", 3, 300, 150},
    {"twelve_gives_eight_times", 12, 800, 400},
};

class WindowScale : public GlTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WindowScale, SizesTheWindowFromTheBase) {
  ASSERT_NE(start({.base_width = 100, .base_height = 50, .scale = GetParam().scale}), nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window(), &width, &height);
  EXPECT_EQ(width, GetParam().width);
  EXPECT_EQ(height, GetParam().height);
  EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_RESIZABLE, 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowScale, ::testing::ValuesIn(SCALE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlTest, TitleIsSetAndOneWithANulByteIsRefused) {
  auto* renderer = start({});
  ASSERT_NE(renderer, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window()), "");
  auto& log = pawforge_test::capture_log();
  // The explicit length 11 is needed: built from the literal alone, the string would stop at the
  // nul and become "G", and the nul at index 1 would never reach the renderer.
  renderer->set_window_title(std::string("G\0rovewheel", 11));
  EXPECT_STREQ(SDL_GetWindowTitle(window()), "");
  EXPECT_EQ(log.lines, (std::vector<pawforge_test::LogLine>{
                           {Level::Warn, "pawforge::renderer",
                            "Window title error: nul byte found in provided data at position: 1"}}));
  renderer->set_window_title("Grovewheel");
  EXPECT_STREQ(SDL_GetWindowTitle(window()), "Grovewheel");
}

TEST_F(GlTest, FullscreenTogglesBackAndForth) {
  auto* renderer = start({});
  ASSERT_NE(renderer, nullptr);
  renderer->set_fullscreen(false);
  EXPECT_FALSE(is_fullscreen());
  renderer->toggle_fullscreen();
  EXPECT_EQ(SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  renderer->toggle_fullscreen();
  EXPECT_FALSE(is_fullscreen());
  renderer->set_fullscreen(true);
  EXPECT_TRUE(is_fullscreen());
}

// The window is put into exclusive fullscreen directly through SDL, not through the renderer, so
// toggling must work out the current mode from the window's own flags.
TEST_F(GlTest, ExclusiveFullscreenTogglesToWindowed) {
  auto* renderer = start({});
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(SDL_SetWindowFullscreen(window(), SDL_WINDOW_FULLSCREEN), 0) << SDL_GetError();
  renderer->toggle_fullscreen();
  EXPECT_FALSE(is_fullscreen());
}

TEST_F(GlTest, KioskModeStaysFullscreen) {
  auto* renderer = start({.kiosk = true});
  ASSERT_NE(renderer, nullptr);
  renderer->set_fullscreen(false);
  EXPECT_TRUE(is_fullscreen());
  renderer->toggle_fullscreen();
  EXPECT_TRUE(is_fullscreen());
}

}  // namespace
