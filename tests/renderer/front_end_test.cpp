/*
 * Tests the renderer front end without a GPU: the headless renderer, viewport recalculation seen
 * through a recording backend, window scale clamping, RendererError texts, and
 * choose_renderer_backend over scripted backends. ScriptedBackend either fails with a set error or
 * returns a NullRenderer with no window, so that the order of choice and the log lines it writes
 * can be checked.
 */
#include "renderer/null_renderer.hpp"
#include "renderer/renderer.hpp"
#include "renderer/renderer_backend.hpp"

#include "datapack/source_manager.hpp"
#include "renderer_stores.hpp"
#include "support/captured_log.hpp"
#include "support/recording_renderer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using pawforge::CreatedRenderer;
using pawforge::Renderer;
using pawforge::RendererBackend;
using pawforge::RendererError;
using pawforge::WindowSettings;
using pawforge::log::Level;
using pawforge_test::LogLine;

TEST(HeadlessRenderer, AcceptsEveryRequestAndKeepsTheIdentity) {
  // With no window settings the renderer is created without a window.
  auto renderer = Renderer::create(std::nullopt);
  ASSERT_TRUE(renderer.has_value());
  EXPECT_FALSE(renderer->has_window());
  pawforge::GameRenderer& backend = renderer->backend();
  backend.draw();
  backend.draw_sprite(pawforge::DrawSpriteInfo{});
  backend.draw_fill(pawforge::DrawFillInfo{});
  backend.flush();
  backend.present();
  auto sources = std::make_shared<pawforge::SourceManager>();
  pawforge_test::RendererStores stores(sources);
  EXPECT_TRUE(backend.sync_sheet_store(stores.sheet_store).has_value());
  EXPECT_TRUE(backend.sync_shader_store(stores.shader_store).has_value());
  // Syncing with the headless renderer sets no link on the sheet store.
  EXPECT_EQ(stores.sheet_store.link(), nullptr);
  EXPECT_EQ(backend.base_transform(), pawforge::DrawTransform::identity());
  // Window requests without a window do nothing.
  renderer->set_fullscreen(true);
  renderer->toggle_fullscreen();
  renderer->set_window_title("title");
}

// The recording backend stores each viewport: one at creation with the 100 by 100 base, one after
// set_base_size.
TEST(RendererFrontEnd, RecalculatesTheViewportAtBirthAndOnEachBaseSize) {
  auto [renderer, record] = pawforge_test::make_recording_renderer();
  EXPECT_EQ(renderer.base_width(), 100.0f);
  EXPECT_EQ(renderer.base_height(), 100.0f);
  renderer.set_base_size(384, 224);
  EXPECT_EQ(renderer.base_width(), 384.0f);
  EXPECT_EQ(renderer.base_height(), 224.0f);
  EXPECT_EQ(record->viewports, (std::vector<std::pair<float, float>>{{100.0f, 100.0f}, {384.0f, 224.0f}}));
}

// One clamp_window_scale case: name labels the instantiated test, scale is the input and clamped
// is the expected result.
struct ScaleCase {
  const char* name;
  std::uint32_t scale;
  std::uint32_t clamped;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// Covers 0 below the range, both ends, and 9 and 12 above it: 0 becomes 1 and anything over 8
// becomes 8.
const ScaleCase SCALE_CASES[] = {
    {"zero", 0, 1}, {"one", 1, 1}, {"two", 2, 2}, {"eight", 8, 8}, {"nine", 9, 8}, {"twelve", 12, 8},
};

class WindowScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, IsClampedToOneThroughEight) {
  EXPECT_EQ(pawforge::clamp_window_scale(GetParam().scale), GetParam().clamped);
}

// Each instantiated test is named after its case, for example
// Scales/WindowScale.IsClampedToOneThroughEight/zero.
INSTANTIATE_TEST_SUITE_P(Scales, WindowScale, ::testing::ValuesIn(SCALE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// display_text puts a phrase for the error's kind before its detail text.
TEST(RendererError, DisplayTexts) {
  EXPECT_EQ(display_text(RendererError{RendererError::InitFailed, "No renderers available"}),
            "Renderer init failed: No renderers available");
  EXPECT_EQ(display_text(RendererError{RendererError::ResourceLoadFailed, "Failed to read PNG: x"}),
            "Resource load failed: Failed to read PNG: x");
}

// A backend whose create either fails with the given error or succeeds with a
// NullRenderer and no window.
class ScriptedBackend final : public RendererBackend {
 public:
  ScriptedBackend(std::string name, std::optional<RendererError> error)
      : name_(std::move(name)), error_(std::move(error)) {}
  std::string_view name() const override { return name_; }
  std::expected<CreatedRenderer, RendererError> create(const WindowSettings&) const override {
    if (error_.has_value()) {
      return std::unexpected(*error_);
    }
    return CreatedRenderer{std::make_unique<pawforge::NullRenderer>(), nullptr};
  }

 private:
  std::string name_;
  std::optional<RendererError> error_;
};

// settings_ refers to stores_'s sheet and shader stores, so stores_ must be declared, and thus
// constructed, before it.
class BackendChoice : public ::testing::Test {
 protected:
  std::shared_ptr<pawforge::SourceManager> sources_ = std::make_shared<pawforge::SourceManager>();
  pawforge_test::RendererStores stores_{sources_};
  WindowSettings settings_{384, 224, 2, nullptr, stores_.sheet_store, stores_.shader_store, false, false, false, true};
};

// With a single backend, its own error is returned unchanged, and the log holds one info line for
// the attempt and one warning for the failure.
TEST_F(BackendChoice, OneFailingBackendGivesItsOwnErrorAfterTwoLines) {
  auto& log = pawforge_test::capture_log();
  std::vector<std::unique_ptr<RendererBackend>> backends;
  backends.push_back(std::make_unique<ScriptedBackend>(
      "opengl", RendererError{RendererError::InitFailed, "Could not create game window: no display"}));
  const auto chosen = pawforge::choose_renderer_backend(backends, settings_);
  ASSERT_FALSE(chosen.has_value());
  EXPECT_EQ(display_text(chosen.error()), "Renderer init failed: Could not create game window: no display");
  EXPECT_EQ(log.lines,
            (std::vector<LogLine>{
                {Level::Info, "pawforge::renderer", "Trying renderer backend \"opengl\"..."},
                {Level::Warn, "pawforge::renderer",
                 "Renderer backend \"opengl\" failed: Renderer init failed: Could not create game window: no display"},
            }));
}

// An empty list gives an InitFailed error saying no renderers are available.
TEST_F(BackendChoice, NoBackendsMeansNoRenderersAvailable) {
  const auto chosen = pawforge::choose_renderer_backend({}, settings_);
  ASSERT_FALSE(chosen.has_value());
  EXPECT_EQ(display_text(chosen.error()), "Renderer init failed: No renderers available");
}

// The broken backend logs its attempt and its failure, and the working one logs its attempt and
// its use; exactly four entries show the third was never tried.
TEST_F(BackendChoice, TheFirstThatStartsIsKeptAndTheRestAreNotTried) {
  auto& log = pawforge_test::capture_log();
  std::vector<std::unique_ptr<RendererBackend>> backends;
  backends.push_back(std::make_unique<ScriptedBackend>("broken", RendererError{RendererError::InitFailed, "x"}));
  backends.push_back(std::make_unique<ScriptedBackend>("working", std::nullopt));
  backends.push_back(std::make_unique<ScriptedBackend>("unused", std::nullopt));
  const auto chosen = pawforge::choose_renderer_backend(backends, settings_);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_NE(chosen->renderer, nullptr);
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[2].message, "Trying renderer backend \"working\"...");
  EXPECT_EQ(log.lines[3].message, "Using renderer backend \"working\"");
}

// The registry must hold exactly one backend, named opengl.
TEST(RendererBackends, TheRegistryHoldsOnlyOpenGl) {
  const auto backends = pawforge::renderer_backends();
  ASSERT_EQ(backends.size(), 1u);
  EXPECT_EQ(backends[0]->name(), "opengl");
}

}  // namespace
