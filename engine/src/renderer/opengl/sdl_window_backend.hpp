#pragma once

// The bridge through which the GL object layer uses the SDL window: buffer
// swaps, entry-point lookup, the drawable size and the current context. Each
// call that hands the window to SDL holds a shared borrow of it for that call.
// Releasing the last reference deletes the GL context.

#include "renderer/shared_window.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

namespace pawforge::opengl {

class SdlWindowBackend {
 public:
  // Takes ownership of `context`, made on `window`.
  SdlWindowBackend(WindowHandle window, void* context);
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;
  ~SdlWindowBackend();

  // Always succeeds.
  void swap_buffers() const;
  // Null for a name that contains a NUL byte.
  void* get_proc_address(std::string_view name) const;
  // The drawable size in pixels, which differs from the window size on
  // high-DPI displays.
  std::pair<std::uint32_t, std::uint32_t> get_framebuffer_dimensions() const;
  bool is_current() const;
  // A failure is fatal: nothing can be drawn without the context.
  void make_current() const;

 private:
  WindowHandle window_;
  void* context_;
};

}  // namespace pawforge::opengl
