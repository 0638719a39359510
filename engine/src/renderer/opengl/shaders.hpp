#pragma once

// The GLSL 1.40 sources of the built-in programs. Every program uses the one
// vertex shader; custom shaders supply only a fragment stage.

#include <string_view>

namespace pawforge::opengl {

extern const std::string_view kVertexShader;
extern const std::string_view kUntexturedFragmentShader;
extern const std::string_view kTexturedFragmentShader;

}  // namespace pawforge::opengl
