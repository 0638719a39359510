#pragma once

// The OpenGL 3.2 core backend. Sprite and fill requests become 64-byte
// instances in a fixed queue; a flush uploads the queued instances once and
// draws each run of equal (sheet, shader, textured) keys with one instanced
// call, in request order. The base frame is drawn either straight into the
// letterboxed window (normal mode) or into a base-size texture that present()
// enlarges by a whole factor and then scales into the window (upscale mode).

#include "datapack/prepared_store.hpp"
#include "renderer/game_renderer.hpp"
#include "renderer/opengl/gl_context.hpp"
#include "renderer/opengl/gl_frame.hpp"
#include "renderer/opengl/gl_objects.hpp"
#include "renderer/opengl/shader_preparer.hpp"
#include "renderer/opengl/sheet_preparer.hpp"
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
#include <span>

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
  struct Buffers {
    GlBuffer quad_vertices;
    GlBuffer quad_indices;
    // Every flush writes its instances here, from the first record, with
    // glBufferSubData. GL orders that write after the draws of earlier
    // flushes that read the buffer (a driver may copy or stall to keep that
    // order; the renderer never waits itself), so one buffer of 512 KiB
    // serves every flush.
    GlBuffer instances;
    // The two records of present's passes, which outlive frames.
    GlBuffer passes;
  };
  struct Programs {
    GlProgram untextured;
    GlProgram textured;
  };
  struct PreparedStores {
    PreparedStore<Sheet, SheetTexture> sheets;
    PreparedStore<Shader, GlProgram> shaders;
  };
  // What the steps of create() make, in the order they make it.
  struct Members {
    std::shared_ptr<GlContext> gl_context;
    WindowHandle window;
    std::optional<GlRenderTarget> base_target;
    Buffers buffers;
    Programs programs;
    GlTexture placeholder;
    PreparedStores prepared;
    bool upscale;
  };
  // The view that the pass records were last written for.
  struct PassView {
    float width, height, offset_x, offset_y;
    bool operator==(const PassView&) const = default;
  };

  static std::expected<WindowHandle, RendererError> open_window(const WindowSettings& settings);
  static std::expected<std::shared_ptr<GlContext>, RendererError> create_context(const WindowHandle& window);
  static std::expected<std::optional<GlRenderTarget>, RendererError> create_base_target(const GlContext& context,
                                                                                       const WindowSettings& settings);
  static std::expected<Buffers, RendererError> create_buffers(const GlContext& context);
  static void log_driver(const GlContext& context);
  static std::expected<Programs, RendererError> create_programs(const GlContext& context);
  static std::expected<GlTexture, RendererError> create_placeholder(const GlContext& context);
  static std::expected<PreparedStores, RendererError> create_prepared_stores(
      const std::shared_ptr<GlContext>& context, const WindowSettings& settings);

  explicit OpenGlRenderer(Members members);

  void upload(std::span<const SpriteInstance> queued);
  void draw_run(std::uint32_t first, std::uint32_t end, const BatchKey& key);
  // The state that no run of a flush changes, set before its first run.
  void set_flush_state();
  // Points the per-instance attributes at record `first` of `buffer`;
  // fatal without per-instance attribute support.
  void bind_instances(const GlBuffer& buffer, std::uint32_t first);
  void write_pass_records();
  void ensure_upscale_target();
  void upscale_pass(GLuint framebuffer, std::uint32_t width, std::uint32_t height, const GlTexture& source,
                    std::uint32_t record);
  // One check after a flush's draws or present's passes: fatal "Draw
  // operation failed" if the GL layer refused any of them.
  void check_draws() const;

  // Declared first so that it goes last: every GL object below needs it.
  std::shared_ptr<GlContext> gl_context_;
  WindowHandle window_;
  Buffers buffers_;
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
  // Whether the current flush has set its fixed state, and the program and
  // texture its runs last bound (0: none yet).
  bool flush_state_set_ = false;
  GLuint bound_program_ = 0;
  GLuint bound_texture_ = 0;
  // The buffer and record the per-instance attributes point at, once set up.
  GLuint bound_instance_buffer_ = 0;
  std::optional<std::uint32_t> bound_first_instance_;
  std::optional<PassView> written_pass_view_;
};

// Whole MiB of a free-memory figure given in KiB, the remainder dropped.
std::uint32_t kib_to_whole_mib(std::int32_t kib);

}  // namespace pawforge::opengl
