#pragma once

// The GLSL 1.40 sources of the built-in programs. Every program uses the one
// vertex shader; custom shaders supply only a fragment stage.

#include <string_view>

namespace pawforge::opengl {

extern const std::string_view VERTEX_SHADER;
extern const std::string_view UNTEXTURED_FRAGMENT_SHADER;
extern const std::string_view TEXTURED_FRAGMENT_SHADER;

}  // namespace pawforge::opengl
