#pragma once

// The renderer front end the game loop owns and every drawer receives: the
// backend in use together with the window it created. It answers the
// window-level requests; fullscreen is never stored here but read from the
// window when toggled.

#include "renderer/game_renderer.hpp"
#include "renderer/renderer_error.hpp"
#include "renderer/shared_window.hpp"
#include "renderer/window_settings.hpp"

#include <expected>
#include <memory>
#include <optional>
#include <string_view>

namespace pawforge {

class Renderer {
 public:
  // Without settings: a headless front end over a NullRenderer. With
  // settings: the first backend of the registry that starts, its window, and
  // the video handle.
  static std::expected<Renderer, RendererError> create(const std::optional<WindowSettings>& settings);

  // A front end without a window over the given backend (tests, headless runs).
  explicit Renderer(std::unique_ptr<GameRenderer> backend);

  Renderer(Renderer&&) noexcept = default;
  // Releases what it held in the order of destruction: backend, window,
  // video.
  Renderer& operator=(Renderer&& other) noexcept;

  // Drawers issue their requests here; the game loop drives the frame here.
  GameRenderer& backend() { return *backend_; }
  const GameRenderer& backend() const { return *backend_; }

  // Desktop fullscreen when asked for or in kiosk mode, else windowed.
  void set_fullscreen(bool fullscreen);
  // Kiosk mode keeps the window fullscreen.
  void toggle_fullscreen();
  void set_window_title(std::string_view title);
  // Records the base size and recalculates the viewport with it.
  void set_base_size(std::uint32_t width, std::uint32_t height);

  float base_width() const { return base_width_; }
  float base_height() const { return base_height_; }
  bool has_window() const { return window_ != nullptr; }

 private:
  Renderer(std::unique_ptr<GameRenderer> backend, WindowHandle window, VideoHandle video, bool kiosk);

  void apply_fullscreen(SDL_Window* window, bool fullscreen);

  // Declared in reverse order of release: the backend (and its GL context)
  // goes first, then the window, then the video subsystem.
  VideoHandle video_;
  WindowHandle window_;
  std::unique_ptr<GameRenderer> backend_;
  float base_width_ = 100.0f;
  float base_height_ = 100.0f;
  bool kiosk_ = false;
};

}  // namespace pawforge
