/*
 * Lists the renderer backends to try, a fresh instance each, with the OpenGL backend as its one
 * entry.
 */
#include "renderer/opengl/opengl_backend.hpp"
#include "renderer/renderer_backend.hpp"

namespace pawforge {

std::vector<std::unique_ptr<RendererBackend>> renderer_backends() {
  std::vector<std::unique_ptr<RendererBackend>> backends;
  backends.push_back(std::make_unique<opengl::OpenGlBackend>());
  return backends;
}

}  // namespace pawforge
