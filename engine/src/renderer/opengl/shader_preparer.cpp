/*
 * Makes the shared context current before any GL object is created, then links the store's
 * fragment source with the fixed vertex shader.
 */
#include "renderer/opengl/shader_preparer.hpp"

#include "base/panic.hpp"
#include "renderer/opengl/shaders.hpp"

namespace pawforge::opengl {

GlProgram ShaderPreparer::prepare(Shader& shader, DataId) {
  context_->make_current();
  auto program = GlProgram::create(*context_, VERTEX_SHADER, shader.fragment_source);
  if (!program.has_value()) {
    PF_FATAL("Shader compilation failed: {}", program.error());
  }
  return std::move(*program);
}

}  // namespace pawforge::opengl
