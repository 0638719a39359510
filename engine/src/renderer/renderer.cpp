/*
 * Builds the renderer front end and carries out window requests on it. create either wraps a
 * NullRenderer with no window, or clamps the scale and lets the backend registry pick a backend,
 * keeping that backend, its window and the video handle. Each window call returns early when there
 * is no window, and otherwise holds an exclusive borrow of the shared window for the length of the
 * SDL call. A new base size reaches the backend's viewport at once.
 */
#include "renderer/renderer.hpp"

#include "base/log.hpp"
#include "renderer/null_renderer.hpp"
#include "renderer/renderer_backend.hpp"

#include <SDL.h>

#include <string>
#include <utility>

namespace pawforge {

namespace {

constexpr const char* LOG_TARGET = "pawforge::renderer";

}  // namespace

std::expected<Renderer, RendererError> Renderer::create(const std::optional<WindowSettings>& settings) {
  if (!settings.has_value()) {
    return Renderer(std::make_unique<NullRenderer>());
  }
  WindowSettings clamped = *settings;
  // Clamped before any backend sees it: a scale of 0 becomes 1 and 12 becomes 8.
  clamped.scale = clamp_window_scale(clamped.scale);
  auto created = choose_renderer_backend(renderer_backends(), clamped);
  if (!created.has_value()) {
    return std::unexpected(std::move(created.error()));
  }
  return Renderer(std::move(created->renderer), std::move(created->window), clamped.video, clamped.kiosk);
}

Renderer::Renderer(std::unique_ptr<GameRenderer> backend) : Renderer(std::move(backend), nullptr, nullptr, false) {}

Renderer::Renderer(std::unique_ptr<GameRenderer> backend, WindowHandle window, VideoHandle video, bool kiosk)
    : video_(std::move(video)), window_(std::move(window)), backend_(std::move(backend)), kiosk_(kiosk) {
  // Every constructor ends here, so the backend's viewport matches the base size fields (100 by
  // 100 by default) from the start.
  backend_->recalculate_viewport(base_width_, base_height_);
}

Renderer& Renderer::operator=(Renderer&& other) noexcept {
  // Assigning the backend first destroys the old backend before the old window and video handle
  // are replaced.
  backend_ = std::move(other.backend_);
  window_ = std::move(other.window_);
  video_ = std::move(other.video_);
  base_width_ = other.base_width_;
  base_height_ = other.base_height_;
  kiosk_ = other.kiosk_;
  return *this;
}

void Renderer::apply_fullscreen(SDL_Window* window, bool fullscreen) {
  // A failure is only logged; the window keeps whatever mode it had.
  if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    PF_LOG_WARN(LOG_TARGET, "Could not set fullscreen mode: {}", SDL_GetError());
  }
}

void Renderer::set_fullscreen(bool fullscreen) {
  if (window_ == nullptr) {
    return;
  }
  const auto window = window_->borrow_mut();
  apply_fullscreen(window.get(), kiosk_ || fullscreen);
}

void Renderer::toggle_fullscreen() {
  if (window_ == nullptr) {
    return;
  }
  const auto window = window_->borrow_mut();
  // Bit 0 is set for both exclusive and desktop fullscreen.
  const bool is_fullscreen = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  // Windowed goes fullscreen and fullscreen goes windowed, except in kiosk mode, where fullscreen
  // is applied again.
  apply_fullscreen(window.get(), !is_fullscreen || kiosk_);
}

void Renderer::set_window_title(std::string_view title) {
  if (window_ == nullptr) {
    return;
  }
  const auto window = window_->borrow_mut();
  // A nul byte would cut short the C string that SDL receives, so such a title is refused and the
  // old title stays.
  if (const auto nul = title.find('\0'); nul != std::string_view::npos) {
    PF_LOG_WARN(LOG_TARGET, "Window title error: nul byte found in provided data at position: {}", nul);
    return;
  }
  // The temporary string supplies the terminator a string_view may lack, and it lives until the
  // call returns.
  SDL_SetWindowTitle(window.get(), std::string(title).c_str());
}

void Renderer::set_base_size(std::uint32_t width, std::uint32_t height) {
  // Kept as floats for the viewport calculation, so 384 by 224 becomes 384.0f by 224.0f.
  base_width_ = static_cast<float>(width);
  base_height_ = static_cast<float>(height);
  backend_->recalculate_viewport(base_width_, base_height_);
}

}  // namespace pawforge
