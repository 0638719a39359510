// Each fatal path runs in a child that starts its own renderer: the death
// tests use the "threadsafe" style, which re-runs the test binary instead of
// forking a process that already holds a display connection and a context.

#include "gl_test_window.hpp"
#include "support/data_store_seam.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

using pawforge::DrawSpriteInfo;
using pawforge::DrawTransform;
using pawforge_test::GlTest;

class FatalPaths : public GlTest {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GlTest::SetUp();
  }
};

TEST_F(FatalPaths, DrawTwiceWithoutPresent) {
  PF_EXPECT_FATAL(
      {
        auto* renderer = start({});
        renderer->backend().draw();
        renderer->backend().draw();
      },
      "Cannot call draw\\(\\) twice without a present\\(\\)");
}

TEST_F(FatalPaths, TextureTooLargeToUpload) {
  PF_EXPECT_FATAL(
      {
        start({});
        // A sheet wider than any texture the driver takes.
        auto& store = stores_->sheet_store;
        pawforge_test::DataStoreSeam::put(
            store, 1, pawforge::Sheet{100000, 1, std::vector<std::uint8_t>(400000, 0xFF), false, true});
        (void)renderer_->backend().sync_sheet_store(store);
      },
      "Texture upload failed: ");
}

TEST_F(FatalPaths, ShaderThatDoesNotCompile) {
  PF_EXPECT_FATAL(
      {
        start({});
        auto& store = stores_->shader_store;
        pawforge_test::DataStoreSeam::put(store, 1, pawforge::Shader{"#version 140\nvoid main() { this is not GLSL }\n"});
        (void)renderer_->backend().sync_shader_store(store);
      },
      "Shader compilation failed: ");
}

TEST_F(FatalPaths, NoPerInstanceAttributes) {
  // A 3.2 context without GL_ARB_instanced_arrays starts, but cannot draw.
  PF_EXPECT_FATAL(
      {
        setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_instanced_arrays", 1);
        auto* renderer = start({});
        renderer->backend().draw();
        renderer->backend().draw_fill(pawforge::DrawFillInfo{});
        renderer->backend().flush();
      },
      "Failed to prepare instance buffer");
}

}  // namespace
