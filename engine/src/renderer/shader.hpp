#pragma once

// A custom fragment shader, built into a program with the renderer's vertex
// shader when the shader store syncs. Nothing loads shaders from packages:
// the shader store is linked and synced but stays empty, so every draw uses
// a built-in program.

#include <string>

namespace pawforge {

struct Shader {
  std::string fragment_source;
};

}  // namespace pawforge
