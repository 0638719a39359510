#pragma once

// One frame of the window's default framebuffer, from the renderer's draw()
// to its present().

#include "renderer/opengl/gl_context.hpp"

#include <cstdint>
#include <expected>
#include <string>

namespace pawforge::opengl {

class GlFrame {
 public:
  // Binds the default framebuffer at the drawable size and clears all of it
  // to opaque black, whatever the scissor.
  static GlFrame open(const GlContext& context);

  // Shows the frame by swapping the window's buffers.
  std::expected<void, std::string> finish(const GlContext& context) const;

  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }

 private:
  GlFrame(std::uint32_t width, std::uint32_t height) : width_(width), height_(height) {}

  std::uint32_t width_;
  std::uint32_t height_;
};

}  // namespace pawforge::opengl
