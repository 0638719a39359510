#pragma once

// The scene core only hands the game loop's control state and the renderer
// front end through to its systems, by reference, and never looks inside.
// These tests run without the game loop and the renderer: they hand through
// the address of a blank buffer, which the scene and the test systems only
// compare and never read.

#include "scene/context.hpp"

#include <cstddef>

namespace scene_test {

struct OpaqueContext {
  alignas(std::max_align_t) std::byte control_bytes[256]{};
  alignas(std::max_align_t) std::byte renderer_bytes[256]{};
  alignas(std::max_align_t) std::byte transform_bytes[64]{};

  pawforge::GameControl& control() { return *reinterpret_cast<pawforge::GameControl*>(control_bytes); }
  pawforge::Renderer& renderer() { return *reinterpret_cast<pawforge::Renderer*>(renderer_bytes); }
  const pawforge::DrawTransform& transform() {
    return *reinterpret_cast<const pawforge::DrawTransform*>(transform_bytes);
  }
};

}  // namespace scene_test
