#pragma once

// Move-only owners of GL objects. Each is deleted through the entry points of
// the context it was made in, which must still exist (and be current) then.

#include "renderer/opengl/gl_context.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace pawforge::opengl {

enum class GlObjectKind : std::uint8_t { Buffer, VertexArray, Shader, Program, Texture, Framebuffer };

class GlName {
 public:
  GlName() = default;
  GlName(const GlFunctions& gl, GlObjectKind kind, GLuint name) : gl_(&gl), kind_(kind), name_(name) {}
  GlName(GlName&& other) noexcept
      : gl_(other.gl_), kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}
  GlName& operator=(GlName other) noexcept {
    std::swap(gl_, other.gl_);
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
    return *this;
  }
  ~GlName();

  GLuint get() const { return name_; }

 private:
  const GlFunctions* gl_ = nullptr;
  GlObjectKind kind_ = GlObjectKind::Buffer;
  GLuint name_ = 0;
};

class GlBuffer {
 public:
  // A buffer of `size` bytes bound to `target`, filled from `data` when it is
  // not empty (it must then hold `size` bytes).
  static std::expected<GlBuffer, std::string> create(const GlContext& context, GLenum target, std::size_t size,
                                                     std::span<const std::byte> data, GLenum usage);

  // Writes `data` at byte `offset` into the buffer's storage, which stays
  // the same; the range must lie inside the buffer. A driver may wait for
  // draws that still read the buffer: writers spread over several buffers.
  void write(std::size_t offset, std::span<const std::byte> data) const;

  GLuint name() const { return name_.get(); }

 private:
  GlBuffer(const GlContext& context, GlName name, GLenum target)
      : gl_(&context.gl()), name_(std::move(name)), target_(target) {}

  const GlFunctions* gl_;
  GlName name_;
  GLenum target_;
};

// Attribute locations shared by every program, so that one vertex layout
// serves the built-in programs and custom ones alike.
enum AttributeLocation : GLuint {
  ATTRIBUTE_POSITION = 0,
  ATTRIBUTE_TRANSFORM_COL1 = 1,
  ATTRIBUTE_TRANSFORM_COL2 = 2,
  ATTRIBUTE_TRANSFORM_COL3 = 3,
  ATTRIBUTE_TRANSFORM_OFFSET = 4,
  ATTRIBUTE_TEX_COORDS = 5,
  ATTRIBUTE_COLOR = 6,
  ATTRIBUTE_ALPHA = 7,
};

class GlProgram {
 public:
  // Compiles both stages and links them; the error text is the compiler's or
  // the linker's log.
  static std::expected<GlProgram, std::string> create(const GlContext& context, std::string_view vertex_source,
                                                      std::string_view fragment_source);

  GLuint name() const { return name_.get(); }
  // Location of the sampler "t_texture", -1 when the program has none.
  GLint texture_uniform() const { return texture_uniform_; }

 private:
  GlProgram(GlName name, GLint texture_uniform) : name_(std::move(name)), texture_uniform_(texture_uniform) {}

  GlName name_;
  GLint texture_uniform_;
};

class GlTexture {
 public:
  // An RGBA8 texture from `rgba` (width x height x 4 bytes, rows top first),
  // with a generated mipmap chain.
  static std::expected<GlTexture, std::string> create_rgba(const GlContext& context, std::uint32_t width,
                                                           std::uint32_t height, std::span<const std::uint8_t> rgba);
  // An uninitialised RGBA8 texture with a single level, for drawing into.
  static std::expected<GlTexture, std::string> create_empty(const GlContext& context, std::uint32_t width,
                                                            std::uint32_t height);

  // Binds the texture to the active unit and sets how it is sampled: the
  // filters, one wrap mode for s, t and r, no depth comparison and, where
  // the driver has anisotropic filtering, a maximum anisotropy of 1. A
  // texture that is always sampled the same way gets this once, when it is
  // made.
  void set_sampling(const GlContext& context, GLenum minify, GLenum magnify, GLenum wrap) const;

  GLuint name() const { return name_.get(); }
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }

 private:
  GlTexture(GlName name, std::uint32_t width, std::uint32_t height)
      : name_(std::move(name)), width_(width), height_(height) {}

  GlName name_;
  std::uint32_t width_;
  std::uint32_t height_;
};

// A texture together with the framebuffer that draws into it.
class GlRenderTarget {
 public:
  static std::expected<GlRenderTarget, std::string> create(const GlContext& context, std::uint32_t width,
                                                           std::uint32_t height);

  const GlTexture& texture() const { return texture_; }
  GLuint framebuffer() const { return framebuffer_.get(); }

 private:
  GlRenderTarget(GlTexture texture, GlName framebuffer)
      : texture_(std::move(texture)), framebuffer_(std::move(framebuffer)) {}

  GlTexture texture_;
  GlName framebuffer_;
};

class GlVertexArray {
 public:
  static GlVertexArray create(const GlContext& context);
  GLuint name() const { return name_.get(); }

 private:
  explicit GlVertexArray(GlName name) : name_(std::move(name)) {}
  GlName name_;
};

}  // namespace pawforge::opengl
