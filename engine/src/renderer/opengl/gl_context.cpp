/*
 * Creates the OpenGL context object. It makes the window's context current, resolves every entry
 * point through the window backend, and reads the version, extensions, divisor support and maximum
 * texture size into the capabilities that later texture and attribute code consults. Creation
 * stops with an error text at the first missing required function, or when the version is below
 * 3.2. Afterwards, make_current and get_string serve callers, and take_gl_error drains the GL
 * error queue for the routines that make GL objects.
 */
#include "renderer/opengl/gl_context.hpp"

#include <fmt/core.h>

#include <string_view>

namespace pawforge::opengl {

std::expected<std::shared_ptr<GlContext>, std::string> GlContext::create(
    std::shared_ptr<SdlWindowBackend> backend) {
  // Built with new because the constructor is private, which make_shared cannot reach.
  std::shared_ptr<GlContext> context(new GlContext(std::move(backend)));
  // Made current first so that the lookups and every query below act on this context.
  context->backend_->make_current();
  const SdlWindowBackend& bridge = *context->backend_;
  const std::string missing =
      load_gl_functions(context->gl_, [&bridge](const char* name) { return bridge.get_proc_address(name); });
  if (!missing.empty()) {
    return std::unexpected(fmt::format("the OpenGL function {} is missing", missing));
  }
  const GlFunctions& gl = context->gl_;
  GlCapabilities& caps = context->capabilities_;
  gl.GetIntegerv(GL_MAJOR_VERSION, &caps.major_version);
  gl.GetIntegerv(GL_MINOR_VERSION, &caps.minor_version);
  // For example 3.1 fails here, while 3.2 and 4.0 pass.
  if (caps.major_version < 3 || (caps.major_version == 3 && caps.minor_version < 2)) {
    return std::unexpected(
        fmt::format("OpenGL 3.2 is needed, the context gives {}.{}", caps.major_version, caps.minor_version));
  }
  GLint extension_count = 0;
  gl.GetIntegerv(GL_NUM_EXTENSIONS, &extension_count);
  bool arb_instanced_arrays = false;
  // Extensions are read one at a time with the indexed query glGetStringi.
  for (GLint i = 0; i < extension_count; ++i) {
    const auto* text = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (text == nullptr) {
      continue;
    }
    const std::string_view extension(text);
    arb_instanced_arrays |= extension == "GL_ARB_instanced_arrays";
    caps.anisotropic_filtering |=
        extension == "GL_EXT_texture_filter_anisotropic" || extension == "GL_ARB_texture_filter_anisotropic";
    caps.nvx_gpu_memory_info |= extension == "GL_NVX_gpu_memory_info";
    caps.ati_meminfo |= extension == "GL_ATI_meminfo";
  }
  // Major is at least 3 here, so this is true from 3.3 on: 3.2 gives false, 3.3 and 4.1 give true.
  const bool core_divisor = caps.major_version > 3 || caps.minor_version >= 3;
  caps.instanced_attributes = core_divisor || arb_instanced_arrays;
  if (!core_divisor) {
    // Under 3.3 only the extension's entry point may be used.
    context->gl_.VertexAttribDivisor = arb_instanced_arrays ? gl.VertexAttribDivisorARB : nullptr;
  }
  gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &caps.max_texture_size);
  // Drops any error the queries left, so the next caller's check starts from an empty queue.
  take_gl_error(gl);
  return context;
}

void GlContext::make_current() const {
  if (!backend_->is_current()) {
    backend_->make_current();
  }
}

std::string GlContext::get_string(GLenum name) const {
  const auto* text = reinterpret_cast<const char*>(gl_.GetString(name));
  return text != nullptr ? std::string(text) : std::string();
}

std::string take_gl_error(const GlFunctions& gl) {
  std::string first;
  // Bounded: a lost context may report errors for ever.
  for (int i = 0; i < 16; ++i) {
    const GLenum error = gl.GetError();
    if (error == GL_NO_ERROR) {
      break;
    }
    // Only the first error is named; later ones are drained and dropped.
    if (first.empty()) {
      switch (error) {
        case GL_INVALID_ENUM: first = "GL_INVALID_ENUM"; break;
        case GL_INVALID_VALUE: first = "GL_INVALID_VALUE"; break;
        case GL_INVALID_OPERATION: first = "GL_INVALID_OPERATION"; break;
        case GL_INVALID_FRAMEBUFFER_OPERATION: first = "GL_INVALID_FRAMEBUFFER_OPERATION"; break;
        case GL_OUT_OF_MEMORY: first = "GL_OUT_OF_MEMORY"; break;
        default: first = fmt::format("GL error 0x{:04X}", error); break;
      }
    }
  }
  return first;
}

}  // namespace pawforge::opengl
