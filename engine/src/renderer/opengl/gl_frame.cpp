/*
 * Opens a frame by resetting the default framebuffer's viewport, scissor and colour mask and
 * clearing it, and finishes it by swapping buffers, refusing when the context is not current.
 */
#include "renderer/opengl/gl_frame.hpp"

namespace pawforge::opengl {

GlFrame GlFrame::open(const GlContext& context) {
  const GlFunctions& gl = context.gl();
  const auto [width, height] = context.backend().get_framebuffer_dimensions();
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.Viewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  gl.Disable(GL_SCISSOR_TEST);
  // A colour mask left off by earlier drawing would otherwise stop the clear from writing.
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  return GlFrame(width, height);
}

std::expected<void, std::string> GlFrame::finish(const GlContext& context) const {
  if (!context.backend().is_current()) {
    return std::unexpected(std::string("the frame's context is not current"));
  }
  context.backend().swap_buffers();
  return {};
}

}  // namespace pawforge::opengl
