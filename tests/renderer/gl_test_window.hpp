#pragma once

// What the GL tests share: SDL video on the test display, stores over a
// temporary package folder, a renderer with a real window, and the pixels of
// the frame it last presented.

#include "datapack/filesystem_source.hpp"
#include "datapack/source_manager.hpp"
#include "png_fixture.hpp"
#include "renderer/renderer.hpp"
#include "renderer_stores.hpp"
#include "support/temporary_folder.hpp"
#include "support/test_display.hpp"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pawforge_test {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

inline void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

struct RendererOptions {
  std::uint32_t base_width = 384;
  std::uint32_t base_height = 224;
  std::uint32_t scale = 2;
  bool upscale = false;
  bool texture_filtering = false;
  bool kiosk = false;
};

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    use_test_display();
    // Asked for by name: without a driver named, SDL falls back to its
    // off-screen driver when the X server cannot be reached, and the test
    // would pass drawing through EGL instead of into a window.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "x11", 1), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << "X video on " << std::getenv("DISPLAY") << ": " << SDL_GetError();
    video_ = std::shared_ptr<void>(nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_VIDEO); });
  }

  void TearDown() override {
    renderer_.reset();
    stores_.reset();
    video_.reset();
    data_folder_.reset();
  }

  // Creates the renderer (once per test) and sets the given base size, as
  // start-up does; nullptr (and a failure) when it cannot start.
  pawforge::Renderer* start(const RendererOptions& options, std::uint32_t base_width = 384,
                            std::uint32_t base_height = 224) {
    auto created = pawforge::Renderer::create(window_settings(options));
    if (!created.has_value()) {
      ADD_FAILURE() << display_text(created.error());
      return nullptr;
    }
    renderer_.emplace(std::move(*created));
    renderer_->set_base_size(base_width, base_height);
    return &*renderer_;
  }

  pawforge::WindowSettings window_settings(const RendererOptions& options) {
    return pawforge::WindowSettings{options.base_width, options.base_height, options.scale, video_, stores_->sheet_store,
                                    stores_->shader_store, options.texture_filtering, false, options.kiosk, options.upscale};
  }

  // The package folder, made on first use: the fatal-path children, which
  // never reach TearDown, leave nothing behind.
  const std::filesystem::path& data_root() {
    if (!data_folder_.has_value()) {
      data_folder_.emplace("pawforge-renderer");
      sources_->add_source(std::make_unique<pawforge::FilesystemSource>(data_folder_->path().string()));
    }
    return data_folder_->path();
  }

  // Writes <package>/sheets/<name> and looks its id up.
  pawforge::DataId add_sheet(const std::string& package, const std::string& name,
                             const std::vector<std::uint8_t>& png) {
    write_file(data_root() / package / "sheets" / name, png);
    auto id = stores_->sheet_store.get_id(package, name);
    EXPECT_TRUE(id.has_value());
    return id.value_or(0);
  }

  void add_marker(const std::string& package, const std::string& file) {
    write_file(data_root() / package / "sheets" / file, {});
  }

  void sync() {
    ASSERT_TRUE(renderer_->backend().sync_sheet_store(stores_->sheet_store).has_value());
    ASSERT_TRUE(renderer_->backend().sync_shader_store(stores_->shader_store).has_value());
  }

  // The window the renderer's context draws into.
  static SDL_Window* window() { return SDL_GL_GetCurrentWindow(); }

  // The frame last presented, (0, 0) at the top left. Mesa's software
  // rasteriser keeps the back buffer through a swap (it copies it to the
  // window), so reading it right after present() gives exactly the frame
  // shown; unlike reading the window through X, other tests' windows
  // covering this one cannot change it.
  struct Screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom first, as GL reads them
    Rgb at(int x, int y) const {
      const std::size_t offset = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
      return Rgb{rgba[offset], rgba[offset + 1], rgba[offset + 2]};
    }
  };

  static std::unique_ptr<Screen> screen() {
    auto shot = std::make_unique<Screen>();
    SDL_GL_GetDrawableSize(window(), &shot->width, &shot->height);
    shot->rgba.resize(static_cast<std::size_t>(shot->width) * shot->height * 4);
    const auto bind_framebuffer =
        reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    const auto read_buffer = reinterpret_cast<PFNGLREADBUFFERPROC>(SDL_GL_GetProcAddress("glReadBuffer"));
    const auto pixel_store = reinterpret_cast<PFNGLPIXELSTOREIPROC>(SDL_GL_GetProcAddress("glPixelStorei"));
    const auto read_pixels = reinterpret_cast<PFNGLREADPIXELSPROC>(SDL_GL_GetProcAddress("glReadPixels"));
    bind_framebuffer(GL_FRAMEBUFFER, 0);
    read_buffer(GL_BACK);
    pixel_store(GL_PACK_ALIGNMENT, 1);
    read_pixels(0, 0, shot->width, shot->height, GL_RGBA, GL_UNSIGNED_BYTE, shot->rgba.data());
    return shot;
  }

  std::shared_ptr<void> video_;
  std::optional<TemporaryFolder> data_folder_;
  std::shared_ptr<pawforge::SourceManager> sources_ = std::make_shared<pawforge::SourceManager>();
  std::optional<RendererStores> stores_{std::in_place, sources_};
  std::optional<pawforge::Renderer> renderer_;
};

}  // namespace pawforge_test
