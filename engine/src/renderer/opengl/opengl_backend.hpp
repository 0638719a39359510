#pragma once

// The registry entry of the OpenGL renderer.

#include "renderer/renderer_backend.hpp"

namespace pawforge::opengl {

class OpenGlBackend final : public RendererBackend {
 public:
  std::string_view name() const override { return "opengl"; }
  std::expected<CreatedRenderer, RendererError> create(const WindowSettings& settings) const override;
};

}  // namespace pawforge::opengl
