/*
 * Creates and frees the GL objects the renderer uses: buffers, shader programs, textures, render
 * targets and vertex arrays. Each factory wraps a fresh name in a GlName at once, so any early
 * return deletes the object by its kind, and moves the name into the result only on success.
 * Buffer and texture creation clear stale errors before their GL calls and check the queue after,
 * turning a GL error into the returned text. GlName calls through a pointer to the context's
 * function table, so every object here needs that context alive and its entry points loaded.
 */
#include "renderer/opengl/gl_objects.hpp"

#include <fmt/core.h>

#include <vector>

namespace pawforge::opengl {

GlName::~GlName() {
  // A name of zero owns nothing, as when the driver made no object, so nothing is deleted.
  if (name_ == 0) {
    return;
  }
  // Shaders and programs are deleted by name; the other kinds go through the array form with a
  // count of one.
  switch (kind_) {
    case GlObjectKind::Buffer: gl_->DeleteBuffers(1, &name_); break;
    case GlObjectKind::VertexArray: gl_->DeleteVertexArrays(1, &name_); break;
    case GlObjectKind::Shader: gl_->DeleteShader(name_); break;
    case GlObjectKind::Program: gl_->DeleteProgram(name_); break;
    case GlObjectKind::Texture: gl_->DeleteTextures(1, &name_); break;
    case GlObjectKind::Framebuffer: gl_->DeleteFramebuffers(1, &name_); break;
  }
}

std::expected<GlBuffer, std::string> GlBuffer::create(const GlContext& context, GLenum target, std::size_t size,
                                                      std::span<const std::byte> data, GLenum usage) {
  const GlFunctions& gl = context.gl();
  // Empty data means allocate without filling; otherwise the span must match exactly, so 64 bytes
  // for a 48-byte buffer are refused.
  if (!data.empty() && data.size() != size) {
    return std::unexpected(fmt::format("{} bytes of data for a buffer of {} bytes", data.size(), size));
  }
  // Drops errors left by earlier calls, so the check below reports only this buffer's.
  take_gl_error(gl);
  GLuint name = 0;
  gl.GenBuffers(1, &name);
  // Owned before binding, so a failed upload below still deletes the buffer.
  GlName owned(gl, GlObjectKind::Buffer, name);
  gl.BindBuffer(target, name);
  // A null pointer allocates the store without filling it, leaving it for write().
  gl.BufferData(target, static_cast<GLsizeiptr>(size), data.empty() ? nullptr : data.data(), usage);
  if (auto error = take_gl_error(gl); !error.empty()) {
    return std::unexpected(error);
  }
  return GlBuffer(context, std::move(owned), target);
}

void GlBuffer::write(std::size_t offset, std::span<const std::byte> data) const {
  // Binds first because BufferSubData acts on the buffer bound to the target; the caller keeps
  // offset plus size within the buffer.
  gl_->BindBuffer(target_, name_.get());
  gl_->BufferSubData(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(data.size()), data.data());
}

namespace {

std::string shader_log(const GlFunctions& gl, GLuint shader) {
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating null; at least one zeroed byte is allocated, so an
  // empty log still reads as an empty text.
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return std::string(log.data());
}

// Same as shader_log, for a program's link log.
std::string program_log(const GlFunctions& gl, GLuint program) {
  GLint length = 0;
  gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return std::string(log.data());
}

std::expected<GlName, std::string> compile(const GlFunctions& gl, GLenum stage, std::string_view source) {
  // Owned at once, so a failed compile deletes the shader on return.
  GlName shader(gl, GlObjectKind::Shader, gl.CreateShader(stage));
  if (shader.get() == 0) {
    return std::unexpected(std::string("the driver made no shader object"));
  }
  const GLchar* text = source.data();
  // The length is passed explicitly, so the source needs no terminating null.
  const auto length = static_cast<GLint>(source.size());
  gl.ShaderSource(shader.get(), 1, &text, &length);
  gl.CompileShader(shader.get());
  GLint compiled = GL_FALSE;
  gl.GetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    return std::unexpected(fmt::format("{} shader: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                                       shader_log(gl, shader.get())));
  }
  return shader;
}

}  // namespace

std::expected<GlProgram, std::string> GlProgram::create(const GlContext& context, std::string_view vertex_source,
                                                        std::string_view fragment_source) {
  const GlFunctions& gl = context.gl();
  // If the fragment stage then fails, the vertex shader made here is deleted by its GlName on
  // return.
  auto vertex = compile(gl, GL_VERTEX_SHADER, vertex_source);
  if (!vertex.has_value()) {
    return std::unexpected(std::move(vertex.error()));
  }
  auto fragment = compile(gl, GL_FRAGMENT_SHADER, fragment_source);
  if (!fragment.has_value()) {
    return std::unexpected(std::move(fragment.error()));
  }
  // A zero name means the driver made no program; both shaders are still deleted by their owners.
  GlName program(gl, GlObjectKind::Program, gl.CreateProgram());
  if (program.get() == 0) {
    return std::unexpected(std::string("the driver made no program object"));
  }
  gl.AttachShader(program.get(), vertex->get());
  gl.AttachShader(program.get(), fragment->get());
  // Attribute slots must be bound before linking to take effect, so every program built here puts
  // these names in the same slots.
  gl.BindAttribLocation(program.get(), ATTRIBUTE_POSITION, "a_position");
  gl.BindAttribLocation(program.get(), ATTRIBUTE_TRANSFORM_COL1, "a_transform_col1");
  gl.BindAttribLocation(program.get(), ATTRIBUTE_TRANSFORM_COL2, "a_transform_col2");
  gl.BindAttribLocation(program.get(), ATTRIBUTE_TRANSFORM_COL3, "a_transform_col3");
  gl.BindAttribLocation(program.get(), ATTRIBUTE_TRANSFORM_OFFSET, "a_transform_offset");
  gl.BindAttribLocation(program.get(), ATTRIBUTE_TEX_COORDS, "a_tex_coords");
  gl.BindAttribLocation(program.get(), ATTRIBUTE_COLOR, "a_color");
  gl.BindAttribLocation(program.get(), ATTRIBUTE_ALPHA, "a_alpha");
  // The fragment output TargetScreen goes to draw buffer 0, also fixed before linking.
  gl.BindFragDataLocation(program.get(), 0, "TargetScreen");
  gl.LinkProgram(program.get());
  // Detached after linking, so the shaders are deleted with their GlNames on return while the
  // linked program stays usable.
  gl.DetachShader(program.get(), vertex->get());
  gl.DetachShader(program.get(), fragment->get());
  GLint linked = GL_FALSE;
  gl.GetProgramiv(program.get(), GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    return std::unexpected("link: " + program_log(gl, program.get()));
  }
  // GL gives minus one when the program has no t_texture uniform.
  const GLint texture_uniform = gl.GetUniformLocation(program.get(), "t_texture");
  // Errors left by linking or the lookup are cleared unread; success was already judged by the
  // link status.
  take_gl_error(gl);
  return GlProgram(std::move(program), texture_uniform);
}

namespace {

std::expected<GlName, std::string> make_texture(const GlContext& context, std::uint32_t width, std::uint32_t height,
                                                const void* pixels, bool mipmaps) {
  const GlFunctions& gl = context.gl();
  // The limit read at context creation: with 16384, a 20000 x 10 image is refused and a 1 x 1
  // accepted.
  const auto max_size = static_cast<std::uint32_t>(context.capabilities().max_texture_size);
  if (width == 0 || height == 0 || width > max_size || height > max_size) {
    return std::unexpected(
        fmt::format("a texture of {} x {} pixels is outside 1..{} on either side", width, height, max_size));
  }
  take_gl_error(gl);
  GLuint name = 0;
  gl.GenTextures(1, &name);
  GlName texture(gl, GlObjectKind::Texture, name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  // Rows are read tightly packed, with no padding between them.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Null pixels allocate the texture without filling it, as for render targets.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                GL_UNSIGNED_BYTE, pixels);
  // Mipmapped textures get the full chain from level 0; the others are clamped to level 0, so they
  // are complete without further levels.
  if (mipmaps) {
    gl.GenerateMipmap(GL_TEXTURE_2D);
  } else {
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  if (auto error = take_gl_error(gl); !error.empty()) {
    return std::unexpected(error);
  }
  return texture;
}

}  // namespace

std::expected<GlTexture, std::string> GlTexture::create_rgba(const GlContext& context, std::uint32_t width,
                                                             std::uint32_t height,
                                                             std::span<const std::uint8_t> rgba) {
  // Widened to size_t before multiplying; 2 x 3 pixels need exactly 24 bytes, and 23 or 25 are
  // refused.
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    return std::unexpected(
        fmt::format("{} bytes of pixels for an RGBA image of {} x {}", rgba.size(), width, height));
  }
  // Uploaded with mipmaps, unlike the empty textures behind render targets.
  auto name = make_texture(context, width, height, rgba.data(), true);
  if (!name.has_value()) {
    return std::unexpected(std::move(name.error()));
  }
  return GlTexture(std::move(*name), width, height);
}

std::expected<GlTexture, std::string> GlTexture::create_empty(const GlContext& context, std::uint32_t width,
                                                              std::uint32_t height) {
  auto name = make_texture(context, width, height, nullptr, false);
  if (!name.has_value()) {
    return std::unexpected(std::move(name.error()));
  }
  return GlTexture(std::move(*name), width, height);
}

void GlTexture::set_sampling(const GlContext& context, GLenum minify, GLenum magnify, GLenum wrap) const {
  // GL_TEXTURE_MAX_ANISOTROPY, core only from 4.6.
  constexpr GLenum TEXTURE_MAX_ANISOTROPY = 0x84FE;
  const GlFunctions& gl = context.gl();
  // Bound first because every parameter call below acts on the texture bound to GL_TEXTURE_2D.
  gl.BindTexture(GL_TEXTURE_2D, name_.get());
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minify));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magnify));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
  // The R wrap and compare mode are set too, so no earlier value of either carries over.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, static_cast<GLint>(wrap));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  // Set only when an anisotropy extension was listed; elsewhere this parameter name is an invalid
  // enum.
  if (context.capabilities().anisotropic_filtering) {
    gl.TexParameterf(GL_TEXTURE_2D, TEXTURE_MAX_ANISOTROPY, 1.0f);
  }
}

std::expected<GlRenderTarget, std::string> GlRenderTarget::create(const GlContext& context, std::uint32_t width,
                                                                  std::uint32_t height) {
  // The colour texture comes first; if the framebuffer then fails, both are deleted on return.
  auto texture = GlTexture::create_empty(context, width, height);
  if (!texture.has_value()) {
    return std::unexpected(std::move(texture.error()));
  }
  const GlFunctions& gl = context.gl();
  GLuint name = 0;
  gl.GenFramebuffers(1, &name);
  GlName framebuffer(gl, GlObjectKind::Framebuffer, name);
  gl.BindFramebuffer(GL_FRAMEBUFFER, name);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->name(), 0);
  const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is judged, so the default framebuffer is bound again on every path.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    return std::unexpected(fmt::format("the framebuffer is incomplete (status 0x{:04X})", status));
  }
  if (auto error = take_gl_error(gl); !error.empty()) {
    return std::unexpected(error);
  }
  return GlRenderTarget(std::move(*texture), std::move(framebuffer));
}

// Unlike the other factories this returns no error; the name is owned as soon as it is made.
GlVertexArray GlVertexArray::create(const GlContext& context) {
  GLuint name = 0;
  context.gl().GenVertexArrays(1, &name);
  return GlVertexArray(GlName(context.gl(), GlObjectKind::VertexArray, name));
}

}  // namespace pawforge::opengl
