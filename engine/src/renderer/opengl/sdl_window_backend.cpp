/*
 * Carries out the window bridge on SDL: every call that passes the window to SDL borrows it for
 * just that call, and the destructor deletes the context this object owns.
 */
#include "renderer/opengl/sdl_window_backend.hpp"

#include "base/panic.hpp"

#include <SDL.h>

#include <string>

namespace pawforge::opengl {

SdlWindowBackend::SdlWindowBackend(WindowHandle window, void* context)
    : window_(std::move(window)), context_(context) {}

SdlWindowBackend::~SdlWindowBackend() { SDL_GL_DeleteContext(context_); }

void SdlWindowBackend::swap_buffers() const {
  const auto window = window_->borrow();
  SDL_GL_SwapWindow(window.get());
}

void* SdlWindowBackend::get_proc_address(std::string_view name) const {
  // SDL takes a C string, so an embedded NUL would cut the name short and look up a different
  // entry point; such names get null instead.
  if (name.find('\0') != std::string_view::npos) {
    return nullptr;
  }
  return SDL_GL_GetProcAddress(std::string(name).c_str());
}

std::pair<std::uint32_t, std::uint32_t> SdlWindowBackend::get_framebuffer_dimensions() const {
  const auto window = window_->borrow();
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window.get(), &width, &height);
  // Negative sizes are clamped to 0 before the unsigned cast.
  return {static_cast<std::uint32_t>(width < 0 ? 0 : width), static_cast<std::uint32_t>(height < 0 ? 0 : height)};
}

bool SdlWindowBackend::is_current() const { return SDL_GL_GetCurrentContext() == context_; }

void SdlWindowBackend::make_current() const {
  const auto window = window_->borrow();
  if (SDL_GL_MakeCurrent(window.get(), context_) != 0) {
    PF_FATAL("{}", SDL_GetError());
  }
}

}  // namespace pawforge::opengl
