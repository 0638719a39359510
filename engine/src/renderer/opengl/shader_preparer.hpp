#pragma once

// Builds a program from the built-in vertex shader and a custom fragment
// shader at the renderer's shader-store sync.

#include "datapack/data_preparer.hpp"
#include "renderer/opengl/gl_context.hpp"
#include "renderer/opengl/gl_objects.hpp"
#include "renderer/shader.hpp"

#include <memory>

namespace pawforge::opengl {

class ShaderPreparer final : public DataPreparer<Shader, GlProgram> {
 public:
  explicit ShaderPreparer(std::shared_ptr<GlContext> context) : context_(std::move(context)) {}

  // A source that does not compile or link is a fatal error "Shader
  // compilation failed".
  GlProgram prepare(Shader& shader, DataId id) override;
  void unprepare(GlProgram&, DataId) override {}

 private:
  std::shared_ptr<GlContext> context_;
};

}  // namespace pawforge::opengl
