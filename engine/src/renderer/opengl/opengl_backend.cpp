/*
 * Hands the window settings straight to OpenGlRenderer::create and returns its renderer or error
 * unchanged.
 */
#include "renderer/opengl/opengl_backend.hpp"

#include "renderer/opengl/opengl_renderer.hpp"

namespace pawforge::opengl {

std::expected<CreatedRenderer, RendererError> OpenGlBackend::create(const WindowSettings& settings) const {
  return OpenGlRenderer::create(settings);
}

}  // namespace pawforge::opengl
