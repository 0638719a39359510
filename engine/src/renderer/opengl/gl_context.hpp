#pragma once

// The GL object layer's context: the entry points, looked up through the
// bridge, and what the context can do. Shared by the renderer and its two
// preparers; every GL object made here must go before it does.

#include "renderer/opengl/gl_functions.hpp"
#include "renderer/opengl/sdl_window_backend.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <string>

namespace pawforge::opengl {

struct GlCapabilities {
  int major_version = 0;
  int minor_version = 0;
  // Per-instance attributes: OpenGL 3.3, or GL_ARB_instanced_arrays.
  bool instanced_attributes = false;
  bool anisotropic_filtering = false;
  bool nvx_gpu_memory_info = false;
  bool ati_meminfo = false;
  std::int32_t max_texture_size = 0;
};

class GlContext {
 public:
  // Makes the context current, loads the entry points and reads the version
  // and extensions; needs OpenGL 3.2 or later.
  static std::expected<std::shared_ptr<GlContext>, std::string> create(std::shared_ptr<SdlWindowBackend> backend);

  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  const GlFunctions& gl() const { return gl_; }
  const GlCapabilities& capabilities() const { return capabilities_; }
  const SdlWindowBackend& backend() const { return *backend_; }

  // Makes this context current unless it already is.
  void make_current() const;
  // A glGetString text, empty when the driver gives none.
  std::string get_string(GLenum name) const;

 private:
  explicit GlContext(std::shared_ptr<SdlWindowBackend> backend) : backend_(std::move(backend)) {}

  std::shared_ptr<SdlWindowBackend> backend_;
  GlFunctions gl_;
  GlCapabilities capabilities_;
};

// Reads and clears every pending GL error; the text of the first, or an
// empty text when there was none.
std::string take_gl_error(const GlFunctions& gl);

}  // namespace pawforge::opengl
