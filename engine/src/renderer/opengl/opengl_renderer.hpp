#pragma once

// The OpenGL 3.2 core backend. Sprite and fill requests become 64-byte
// instances in a fixed queue; a flush uploads the queue once and draws each
// run of equal (sheet, shader, textured) keys with one instanced call, in
// request order. The base frame is drawn either straight into the letterboxed
// window (normal mode) or into a base-size texture that present() enlarges by
// a whole factor and then scales into the window (upscale mode).

#include "datapack/prepared_store.hpp"
#include "renderer/game_renderer.hpp"
#include "renderer/opengl/gl_context.hpp"
#include "renderer/opengl/gl_frame.hpp"
#include "renderer/opengl/gl_objects.hpp"
#include "renderer/opengl/sheet_preparer.hpp"
#include "renderer/opengl/shader_preparer.hpp"
#include "renderer/opengl/sprite_batch.hpp"
#include "renderer/opengl/viewport.hpp"
#include "renderer/renderer_backend.hpp"
#include "renderer/shader.hpp"
#include "renderer/sheet.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>

namespace pawforge::opengl {

class OpenGlRenderer final : public GameRenderer {
 public:
  // Creates the window and its context, the buffers, programs, placeholder
  // texture and prepared stores, and logs the driver's names. Every failure
  // is returned, except a refused context attribute, which is fatal.
  static std::expected<CreatedRenderer, RendererError> create(const WindowSettings& settings);

  OpenGlRenderer(const OpenGlRenderer&) = delete;
  OpenGlRenderer& operator=(const OpenGlRenderer&) = delete;
  ~OpenGlRenderer() override;

  const DrawTransform& base_transform() const override { return base_transform_; }
  std::expected<void, PreparedStoreError> sync_sheet_store(DataStore<Sheet>& store) override;
  std::expected<void, PreparedStoreError> sync_shader_store(DataStore<Shader>& store) override;
  void draw_sprite(const DrawSpriteInfo& info) override;
  void draw_fill(const DrawFillInfo& info) override;
  // Ignored, with a warning, while a frame is open.
  void recalculate_viewport(float base_width, float base_height) override;
  void draw() override;
  void present() override;
  void flush() override;

 private:
  // Everything construction makes, in the order it is made.
  struct Members {
    std::shared_ptr<GlContext> gl_context;
    WindowHandle window;
    std::optional<GlRenderTarget> base_target;
    GlBuffer quad_vertices;
    GlBuffer quad_indices;
    GlBuffer instance_buffer;
    GlProgram untextured_program;
    GlProgram textured_program;
    GlTexture placeholder;
    PreparedStore<Sheet, SheetTexture> sheet_handles;
    PreparedStore<Shader, GlProgram> shader_handles;
    bool upscale;
  };

  explicit OpenGlRenderer(Members members);

  void draw_run(std::uint32_t first, std::uint32_t end, const BatchKey& key);
  // Points the per-instance attributes at instance `first` of the buffer;
  // fatal without per-instance attribute support.
  void bind_instances(std::uint32_t first);
  void draw_instances(std::uint32_t count) const;
  void set_sampler(GLenum minify, GLenum magnify, GLenum wrap) const;
  void upscale_pass(GLuint framebuffer, std::uint32_t width, std::uint32_t height, const GlTexture& source,
                    GLenum minify, GLenum magnify, GLenum wrap, std::uint32_t instance);

  // Declared first so that it goes last: every GL object below needs it.
  std::shared_ptr<GlContext> gl_context_;
  WindowHandle window_;
  GlBuffer quad_vertices_;
  GlBuffer quad_indices_;
  GlBuffer instance_buffer_;
  GlVertexArray vertex_array_;
  SpriteQueue queue_;
  // [0] untextured, [1] textured: indexed by the batch key's textured flag.
  std::array<GlProgram, 2> programs_;
  GlTexture placeholder_;
  PreparedStore<Sheet, SheetTexture> sheet_handles_;
  PreparedStore<Shader, GlProgram> shader_handles_;
  bool upscale_;
  std::optional<GlRenderTarget> base_target_;
  std::optional<GlRenderTarget> upscale_target_;
  std::uint32_t upscale_factor_ = 1;
  std::uint32_t upscale_texture_factor_ = 0;  // 0: no upscale texture yet
  Viewport viewport_;
  std::optional<GlFrame> frame_;
  DrawTransform base_transform_ = DrawTransform::identity();
  // The instance the per-instance attributes point at, once they are set up.
  std::optional<std::uint32_t> bound_first_instance_;
};

// Whole MiB of a free-memory figure given in KiB, the remainder dropped.
std::uint32_t kib_to_whole_mib(std::int32_t kib);

}  // namespace pawforge::opengl
