/*
 * Runs a sprite renderer on OpenGL 3.2 core through an SDL window. create builds the window,
 * context, optional base-size target, buffers, programs, placeholder texture and prepared stores
 * in that order, stopping at the first error. Sprites and fills go into queue_; flush drains it,
 * uploading instances into one dynamic buffer and drawing each run as instanced copies of a unit
 * quad while caching the bound program, texture and instance pointers. Each frame is draw() then
 * present(); with upscale, runs draw into the base target and present copies it into an enlarged
 * target and then onto the window. recalculate_viewport is refused while a frame is open.
 */
#include "renderer/opengl/opengl_renderer.hpp"

#include "base/log.hpp"
#include "base/panic.hpp"
#include "datapack/span_read_seek.hpp"
#include "renderer/opengl/placeholder_png.hpp"
#include "renderer/opengl/sdl_window_backend.hpp"
#include "renderer/opengl/shaders.hpp"
#include "renderer/png_decoder.hpp"

#include <SDL.h>

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <utility>

namespace pawforge::opengl {

namespace {

constexpr const char* LOG_TARGET = "pawforge::renderer::opengl";

// GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX and GL_TEXTURE_FREE_MEMORY_ATI.
constexpr GLenum NVX_AVAILABLE_VIDEO_MEMORY = 0x9049;
constexpr GLenum ATI_TEXTURE_FREE_MEMORY = 0x87FC;

// Room for MAX_QUEUED_INSTANCES instances; upload writes each drained batch from offset 0, so a
// batch must stay within that count.
constexpr std::size_t INSTANCE_BUFFER_BYTES = sizeof(SpriteInstance) * MAX_QUEUED_INSTANCES;

// The detail follows the prefix, e.g. "Could not load shader: " plus the compiler log.
RendererError init_failed(std::string_view prefix, std::string_view text) {
  return RendererError{RendererError::InitFailed, std::string(prefix) + std::string(text)};
}

RendererError resource_load_failed(std::string_view prefix, std::string_view text) {
  return RendererError{RendererError::ResourceLoadFailed, std::string(prefix) + std::string(text)};
}

// SDL_GL_SetAttribute returns nonzero on failure, which is fatal here rather than a returned
// error; name only feeds the message.
void set_context_attribute(SDL_GLattr attribute, const char* name, int value) {
  if (SDL_GL_SetAttribute(attribute, value) != 0) {
    PF_FATAL("couldn't set attribute {}: {}", name, SDL_GetError());
  }
}

// Uses whichever memory extension the context reports, NVX first; with neither, nothing is logged.
// GetIntegerv may write more than one value, hence the array, but only the first is read.
void log_free_video_memory(const GlContext& context) {
  const GlCapabilities& caps = context.capabilities();
  std::array<GLint, 4> values{};
  if (caps.nvx_gpu_memory_info) {
    context.gl().GetIntegerv(NVX_AVAILABLE_VIDEO_MEMORY, values.data());
  } else if (caps.ati_meminfo) {
    context.gl().GetIntegerv(ATI_TEXTURE_FREE_MEMORY, values.data());
  } else {
    return;
  }
  // The first value is read as KiB, e.g. 3145728 becomes 3072 MiB.
  PF_LOG_INFO(LOG_TARGET, "VRAM: {} MiB free", kib_to_whole_mib(values[0]));
}

}  // namespace

// Integer division drops the remainder: 2047 KiB gives 1 MiB.
std::uint32_t kib_to_whole_mib(std::int32_t kib) { return static_cast<std::uint32_t>(kib) / 1024; }

// Each step needs the context, which needs the window, so the order is fixed. On an early return
// the locals are destroyed in reverse order, so GL objects already made go before the context they
// were made in.
std::expected<CreatedRenderer, RendererError> OpenGlRenderer::create(const WindowSettings& settings) {
  auto window = open_window(settings);
  if (!window.has_value()) {
    return std::unexpected(std::move(window.error()));
  }
  auto context = create_context(*window);
  if (!context.has_value()) {
    return std::unexpected(std::move(context.error()));
  }
  // context holds a shared_ptr, hence the double dereference.
  auto base_target = create_base_target(**context, settings);
  if (!base_target.has_value()) {
    return std::unexpected(std::move(base_target.error()));
  }
  auto buffers = create_buffers(**context);
  if (!buffers.has_value()) {
    return std::unexpected(std::move(buffers.error()));
  }
  log_driver(**context);
  auto programs = create_programs(**context);
  if (!programs.has_value()) {
    return std::unexpected(std::move(programs.error()));
  }
  auto placeholder = create_placeholder(**context);
  if (!placeholder.has_value()) {
    return std::unexpected(std::move(placeholder.error()));
  }
  // The stores get the shared_ptr itself, since their preparers keep the context.
  auto prepared = create_prepared_stores(*context, settings);
  if (!prepared.has_value()) {
    return std::unexpected(std::move(prepared.error()));
  }
  // Members copies the window handle here, before the return line moves it into CreatedRenderer;
  // both end up holding the window.
  std::unique_ptr<OpenGlRenderer> renderer(new OpenGlRenderer(Members{
      std::move(*context),
      *window,
      std::move(*base_target),
      std::move(*buffers),
      std::move(*programs),
      std::move(*placeholder),
      std::move(*prepared),
      settings.upscale,
  }));
  return CreatedRenderer{std::move(renderer), std::move(*window)};
}

std::expected<WindowHandle, RendererError> OpenGlRenderer::open_window(const WindowSettings& settings) {
  // These attributes are applied when the context is created, so they are set before the window
  // and context exist.
  set_context_attribute(SDL_GL_CONTEXT_PROFILE_MASK, "SDL_GL_CONTEXT_PROFILE_MASK", SDL_GL_CONTEXT_PROFILE_CORE);
  set_context_attribute(SDL_GL_CONTEXT_MAJOR_VERSION, "SDL_GL_CONTEXT_MAJOR_VERSION", 3);
  set_context_attribute(SDL_GL_CONTEXT_MINOR_VERSION, "SDL_GL_CONTEXT_MINOR_VERSION", 2);

  // Widened to 64 bits so base size times scale cannot overflow; e.g. 320 x 180 at scale 4 gives
  // 1280 x 720. A side above INT_MAX is rejected because SDL takes int.
  const std::uint64_t window_width = std::uint64_t{settings.base_width} * settings.scale;
  const std::uint64_t window_height = std::uint64_t{settings.base_height} * settings.scale;
  constexpr auto MAX_SIDE = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (window_width > MAX_SIDE || window_height > MAX_SIDE) {
    return std::unexpected(init_failed("Could not create game window: ", "the window size is out of range"));
  }
  SDL_Window* raw_window =
      SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(window_width),
                       static_cast<int>(window_height),
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (raw_window == nullptr) {
    return std::unexpected(init_failed("Could not create game window: ", SDL_GetError()));
  }
  // Shared, so the context backend and the caller both keep the window alive.
  return std::make_shared<SharedWindow>(raw_window);
}

std::expected<std::shared_ptr<GlContext>, RendererError> OpenGlRenderer::create_context(const WindowHandle& window) {
  SDL_GLContext raw_context = nullptr;
  {
    // The borrow is scoped to the creation call and ends before the window is handed to
    // SdlWindowBackend.
    const auto borrowed = window->borrow();
    raw_context = SDL_GL_CreateContext(borrowed.get());
  }
  if (raw_context == nullptr) {
    return std::unexpected(init_failed("Could not create game window: ", SDL_GetError()));
  }
  auto created = GlContext::create(std::make_shared<SdlWindowBackend>(window, raw_context));
  if (!created.has_value()) {
    return std::unexpected(init_failed("Could not create game window: ", created.error()));
  }
  return std::move(*created);
}

std::expected<std::optional<GlRenderTarget>, RendererError> OpenGlRenderer::create_base_target(
    const GlContext& context, const WindowSettings& settings) {
  // Without upscale there is no offscreen target; nullopt here is success, not an error.
  if (!settings.upscale) {
    return std::nullopt;
  }
  // Sized at the base resolution, not the window size.
  auto target = GlRenderTarget::create(context, settings.base_width, settings.base_height);
  if (!target.has_value()) {
    return std::unexpected(init_failed("Could not create framebuffer: ", target.error()));
  }
  // Only present's first pass samples it, always the same way.
  target->texture().set_sampling(context, GL_NEAREST, GL_NEAREST, GL_MIRRORED_REPEAT);
  return std::move(*target);
}

std::expected<OpenGlRenderer::Buffers, RendererError> OpenGlRenderer::create_buffers(const GlContext& context) {
  // Unit square corners (0,0), (1,0), (1,1), (0,1), two floats each, matching the attribute layout
  // the constructor sets for ATTRIBUTE_POSITION.
  constexpr std::array<float, 8> QUAD = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
  auto quad_vertices =
      GlBuffer::create(context, GL_ARRAY_BUFFER, sizeof QUAD, std::as_bytes(std::span(QUAD)), GL_STATIC_DRAW);
  if (!quad_vertices.has_value()) {
    return std::unexpected(init_failed("Could not create vertex buffer: ", quad_vertices.error()));
  }
  // Two triangles, 0-1-2 and 2-3-0, cover the square; 16-bit indices match the GL_UNSIGNED_SHORT
  // in every draw call.
  constexpr std::array<std::uint16_t, 6> INDICES = {0, 1, 2, 2, 3, 0};
  auto quad_indices = GlBuffer::create(context, GL_ELEMENT_ARRAY_BUFFER, sizeof INDICES,
                                       std::as_bytes(std::span(INDICES)), GL_STATIC_DRAW);
  if (!quad_indices.has_value()) {
    return std::unexpected(init_failed("Could not create index buffer: ", quad_indices.error()));
  }
  // No data: storage only, filled later by upload.
  auto instances = GlBuffer::create(context, GL_ARRAY_BUFFER, INSTANCE_BUFFER_BYTES, {}, GL_DYNAMIC_DRAW);
  if (!instances.has_value()) {
    return std::unexpected(init_failed("Could not create instance buffer: ", instances.error()));
  }
  // Exactly two records, one for each of present's upscale passes.
  auto passes = GlBuffer::create(context, GL_ARRAY_BUFFER, 2 * sizeof(SpriteInstance), {}, GL_DYNAMIC_DRAW);
  if (!passes.has_value()) {
    return std::unexpected(init_failed("Could not create instance buffer: ", passes.error()));
  }
  return Buffers{std::move(*quad_vertices), std::move(*quad_indices), std::move(*instances), std::move(*passes)};
}

void OpenGlRenderer::log_driver(const GlContext& context) {
  PF_LOG_INFO(LOG_TARGET, "Renderer: {} {}", context.get_string(GL_VENDOR), context.get_string(GL_RENDERER));
  PF_LOG_INFO(LOG_TARGET, "OpenGL version: {}", context.get_string(GL_VERSION));
  log_free_video_memory(context);
}

std::expected<OpenGlRenderer::Programs, RendererError> OpenGlRenderer::create_programs(const GlContext& context) {
  // Both built-ins share the vertex shader; the order here makes index 0 untextured and 1
  // textured, which draw_run and present rely on.
  auto untextured = GlProgram::create(context, VERTEX_SHADER, UNTEXTURED_FRAGMENT_SHADER);
  if (!untextured.has_value()) {
    return std::unexpected(init_failed("Could not load shader: ", untextured.error()));
  }
  auto textured = GlProgram::create(context, VERTEX_SHADER, TEXTURED_FRAGMENT_SHADER);
  if (!textured.has_value()) {
    return std::unexpected(init_failed("Could not load shader: ", textured.error()));
  }
  return Programs{std::move(*untextured), std::move(*textured)};
}

std::expected<GlTexture, RendererError> OpenGlRenderer::create_placeholder(const GlContext& context) {
  // The header must be read before decode and supplies the width and height that create_rgba needs
  // for the decoded pixels.
  SpanReadSeek placeholder_stream(PLACEHOLDER_PNG);
  PngDecoder decoder(placeholder_stream);
  auto header = decoder.read_header();
  if (!header.has_value()) {
    return std::unexpected(resource_load_failed("Failed to read PNG: ", header.error().message));
  }
  auto pixels = decoder.decode();
  if (!pixels.has_value()) {
    return std::unexpected(resource_load_failed("Failed to decode PNG: ", pixels.error().message));
  }
  auto placeholder = GlTexture::create_rgba(context, header->width, header->height, *pixels);
  if (!placeholder.has_value()) {
    return std::unexpected(init_failed("Could not upload texture: ", placeholder.error()));
  }
  placeholder->set_sampling(context, GL_LINEAR, GL_LINEAR, GL_MIRRORED_REPEAT);
  return std::move(*placeholder);
}

std::expected<OpenGlRenderer::PreparedStores, RendererError> OpenGlRenderer::create_prepared_stores(
    const std::shared_ptr<GlContext>& context, const WindowSettings& settings) {
  // Both preparers keep the context so they can make GL objects whenever a store syncs.
  auto sheet_handles = PreparedStore<Sheet, SheetTexture>::create(
      settings.sheet_store, std::make_unique<SheetPreparer>(context, settings.texture_filtering));
  if (!sheet_handles.has_value()) {
    return std::unexpected(
        resource_load_failed("Failed to create GPU sheet handle store: ", display_text(sheet_handles.error())));
  }
  auto shader_handles =
      PreparedStore<Shader, GlProgram>::create(settings.shader_store, std::make_unique<ShaderPreparer>(context));
  if (!shader_handles.has_value()) {
    return std::unexpected(
        resource_load_failed("Failed to create GPU shader handle store: ", display_text(shader_handles.error())));
  }
  return PreparedStores{std::move(*sheet_handles), std::move(*shader_handles)};
}

// vertex_array_ is made from gl_context_, so gl_context_ must be declared before it for this to
// run in the right order.
OpenGlRenderer::OpenGlRenderer(Members members)
    : gl_context_(std::move(members.gl_context)),
      window_(std::move(members.window)),
      buffers_(std::move(members.buffers)),
      vertex_array_(GlVertexArray::create(*gl_context_)),
      programs_{std::move(members.programs.untextured), std::move(members.programs.textured)},
      placeholder_(std::move(members.placeholder)),
      sheet_handles_(std::move(members.prepared.sheets)),
      shader_handles_(std::move(members.prepared.shaders)),
      upscale_(members.upscale),
      base_target_(std::move(members.base_target)) {
  // The quad's corners and indices are fixed; only the instance attributes
  // move, per run.
  const GlFunctions& gl = gl_context_->gl();
  // The vertex array records the element buffer binding and the attribute pointer, so both stay
  // set for every later bind of it.
  gl.BindVertexArray(vertex_array_.name());
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_.quad_indices.name());
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers_.quad_vertices.name());
  gl.EnableVertexAttribArray(ATTRIBUTE_POSITION);
  // Two tightly packed floats per corner, starting at offset 0 of quad_vertices, which is bound at
  // this call.
  gl.VertexAttribPointer(ATTRIBUTE_POSITION, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
}

// Makes the context current so the members' GL objects, destroyed after this body, are deleted in
// it.
OpenGlRenderer::~OpenGlRenderer() { gl_context_->make_current(); }

std::expected<void, PreparedStoreError> OpenGlRenderer::sync_sheet_store(DataStore<Sheet>& store) {
  return sheet_handles_.sync(store);
}

std::expected<void, PreparedStoreError> OpenGlRenderer::sync_shader_store(DataStore<Shader>& store) {
  return shader_handles_.sync(store);
}

void OpenGlRenderer::draw_sprite(const DrawSpriteInfo& info) {
  // Sprites are always drawn textured; flush is handed to the queue, which may call it from within
  // push.
  queue_.push(sprite_instance(info), BatchKey{info.sheet, info.shader, true}, [this] { flush(); });
}

// Corner (0,0) maps to (-1,1) and (1,1) to (2-1, -2+1) = (1,-1). Sheet 0 and untextured pick the
// untextured program unless the shader resolves.
void OpenGlRenderer::draw_fill(const DrawFillInfo& info) {
  // The unit quad onto the whole clip square, y downwards.
  queue_.push(
      full_view_instance({2.0f, 0.0f}, {0.0f, -2.0f}, {-1.0f, 1.0f}, info.red, info.green, info.blue, info.alpha),
      BatchKey{0, info.shader, false}, [this] { flush(); });
}

// flush_state_set_ is cleared so the first run of this drain sets the full GL state; errors are
// checked only if a run actually drew.
void OpenGlRenderer::flush() {
  gl_context_->make_current();
  flush_state_set_ = false;
  queue_.drain([this](std::span<const SpriteInstance> queued) { upload(queued); },
               [this](std::uint32_t first, std::uint32_t end, const BatchKey& key) { draw_run(first, end, key); });
  if (flush_state_set_) {
    check_draws();
  }
  gl_context_->gl().Flush();
}

void OpenGlRenderer::upload(std::span<const SpriteInstance> queued) {
  // Without a frame the runs are dropped undrawn: nothing to upload for.
  if (!frame_.has_value()) {
    return;
  }
  // Each drain overwrites from offset 0, so the run indices draw_run gets count from the start of
  // this batch.
  buffers_.instances.write(0, std::as_bytes(queued));
}

// Resets all state the sprite draws depend on, since present changes blending, scissor,
// framebuffer and program. Zeroing the cached program and texture makes draw_run rebind both.
void OpenGlRenderer::set_flush_state() {
  const GlFunctions& gl = gl_context_->gl();
  gl.BindVertexArray(vertex_array_.name());
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Enable(GL_BLEND);
  gl.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_STENCIL_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.Disable(GL_FRAMEBUFFER_SRGB);
  // With upscale, runs draw into the base target at base size without multisample, dither or
  // scissor; otherwise into the window's framebuffer at frame size.
  if (upscale_) {
    const GlTexture& base = base_target_->texture();
    gl.BindFramebuffer(GL_FRAMEBUFFER, base_target_->framebuffer());
    gl.Viewport(0, 0, static_cast<GLsizei>(base.width()), static_cast<GLsizei>(base.height()));
    gl.Disable(GL_MULTISAMPLE);
    gl.Disable(GL_DITHER);
    gl.Disable(GL_SCISSOR_TEST);
  } else {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, static_cast<GLsizei>(frame_->width()), static_cast<GLsizei>(frame_->height()));
    gl.Enable(GL_MULTISAMPLE);
    gl.Enable(GL_DITHER);
    if (const auto& scissor = viewport_.scissor) {
      gl.Enable(GL_SCISSOR_TEST);
      // Scissor coordinates are in GL's bottom-left origin.
      gl.Scissor(static_cast<GLint>(scissor->left), static_cast<GLint>(scissor->bottom),
                 static_cast<GLsizei>(scissor->width), static_cast<GLsizei>(scissor->height));
    } else {
      gl.Disable(GL_SCISSOR_TEST);
    }
  }
  bound_program_ = 0;
  bound_texture_ = 0;
  flush_state_set_ = true;
}

// Rebinds only when the buffer or first instance differs from the last call. The attribute
// pointers are offset so that instance 0 of the next draw is record first of the buffer.
void OpenGlRenderer::bind_instances(const GlBuffer& buffer, std::uint32_t first) {
  const GlFunctions& gl = gl_context_->gl();
  if (bound_instance_buffer_ == buffer.name() && bound_first_instance_ == first) {
    return;
  }
  // Per-instance attributes are required; without them drawing cannot go on, so this is fatal.
  if (!gl_context_->capabilities().instanced_attributes) {
    PF_FATAL("Failed to prepare instance buffer");
  }
  struct Attribute {
    GLuint location;
    GLint components;
    std::size_t offset;
  };
  static constexpr std::array<Attribute, 7> ATTRIBUTES = {{
      {ATTRIBUTE_TRANSFORM_COL1, 2, offsetof(SpriteInstance, transform_col1)},
      {ATTRIBUTE_TRANSFORM_COL2, 2, offsetof(SpriteInstance, transform_col2)},
      {ATTRIBUTE_TRANSFORM_COL3, 2, offsetof(SpriteInstance, transform_col3)},
      {ATTRIBUTE_TRANSFORM_OFFSET, 2, offsetof(SpriteInstance, transform_offset)},
      {ATTRIBUTE_TEX_COORDS, 4, offsetof(SpriteInstance, tex_coords)},
      {ATTRIBUTE_COLOR, 3, offsetof(SpriteInstance, color)},
      {ATTRIBUTE_ALPHA, 1, offsetof(SpriteInstance, alpha)},
  }};
  // Enabling and the divisor are vertex array state and need setting only once; the pointers
  // change with every buffer or first.
  const bool first_setup = !bound_first_instance_.has_value();
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer.name());
  // Widened before multiplying; e.g. first 10 starts at 10 * sizeof(SpriteInstance) bytes.
  const std::size_t base = std::size_t{first} * sizeof(SpriteInstance);
  for (const Attribute& attribute : ATTRIBUTES) {
    if (first_setup) {
      gl.EnableVertexAttribArray(attribute.location);
      // Divisor 1 advances these attributes once per instance instead of once per corner.
      gl.VertexAttribDivisor(attribute.location, 1);
    }
    gl.VertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                           reinterpret_cast<const void*>(base + attribute.offset));
  }
  bound_instance_buffer_ = buffer.name();
  bound_first_instance_ = first;
}

// An empty string from take_gl_error means no error is pending.
void OpenGlRenderer::check_draws() const {
  if (auto error = take_gl_error(gl_context_->gl()); !error.empty()) {
    PF_FATAL("Draw operation failed: {}", error);
  }
}

void OpenGlRenderer::draw_run(std::uint32_t first, std::uint32_t end, const BatchKey& key) {
  // Empty runs, and runs outside a frame, draw nothing.
  if (first >= end || !frame_.has_value()) {
    return;
  }
  if (!flush_state_set_) {
    set_flush_state();
  }
  const GlFunctions& gl = gl_context_->gl();

  // A custom shader from the store wins; otherwise the built-in is picked by key.textured.
  const GlProgram* program = shader_handles_.get(key.shader);
  if (program == nullptr) {
    program = &programs_[key.textured ? 1 : 0];
  }
  if (program->name() != bound_program_) {
    gl.UseProgram(program->name());
    if (program->texture_uniform() >= 0) {
      // The sampler reads unit 0, the unit set_flush_state made active.
      gl.Uniform1i(program->texture_uniform(), 0);
    }
    bound_program_ = program->name();
  }
  // Every texture carries its own sampler settings, set when it was made.
  const SheetTexture* sheet = sheet_handles_.get(key.sheet);
  // A sheet not (yet) in the store draws with the placeholder texture.
  const GLuint texture = sheet != nullptr ? sheet->texture.name() : placeholder_.name();
  if (texture != bound_texture_) {
    gl.BindTexture(GL_TEXTURE_2D, texture);
    bound_texture_ = texture;
  }

  bind_instances(buffers_.instances, first);
  // Six indices per quad, one instance per queued sprite: first 4, end 9 draws 5 sprites.
  gl.DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(end - first));
}

void OpenGlRenderer::recalculate_viewport(float base_width, float base_height) {
  // The viewport feeds the transform and scissor of an open frame, so changing it mid-frame is
  // refused.
  if (frame_.has_value()) {
    PF_LOG_WARN(LOG_TARGET, "Cannot recalculate viewport in the middle of drawing");
    return;
  }
  int width = 0;
  int height = 0;
  {
    const auto window = window_->borrow();
    SDL_GetWindowSize(window.get(), &width, &height);
  }
  const auto window_width = static_cast<float>(width);
  const auto window_height = static_cast<float>(height);
  // Only the upscale path records a factor, which ensure_upscale_target later compares with the
  // target it last made.
  if (upscale_) {
    viewport_ = upscale_viewport(window_width, window_height, base_width, base_height);
    upscale_factor_ = viewport_.upscale_factor;
  } else {
    viewport_ = normal_viewport(window_width, window_height, base_width, base_height);
  }
}

void OpenGlRenderer::draw() {
  if (frame_.has_value()) {
    // draw and present must alternate; a second draw without present is fatal.
    PF_FATAL("Cannot call draw() twice without a present()");
  }
  gl_context_->make_current();
  frame_ = GlFrame::open(*gl_context_);
  // With upscale the base target is cleared at its own size at frame start, since runs draw into
  // it rather than the window.
  if (upscale_) {
    const GlFunctions& gl = gl_context_->gl();
    const GlTexture& base = base_target_->texture();
    gl.BindFramebuffer(GL_FRAMEBUFFER, base_target_->framebuffer());
    gl.Viewport(0, 0, static_cast<GLsizei>(base.width()), static_cast<GLsizei>(base.height()));
    gl.Clear(GL_COLOR_BUFFER_BIT);
    base_transform_ = upscale_base_transform(base.width(), base.height());
  } else {
    base_transform_ = normal_base_transform(viewport_);
  }
}

// Rewrites the two pass records only when the view changed since the last write.
void OpenGlRenderer::write_pass_records() {
  const PassView view{viewport_.view_width, viewport_.view_height, viewport_.offset_x, viewport_.offset_y};
  if (written_pass_view_ == view) {
    return;
  }
  // Record 0 copies the base frame unflipped (the unit quad onto the whole
  // clip square, y upwards); record 1 places the enlarged frame in the
  // centred area of 1 / vw of the window's width and 1 / vh of its height.
  // They change only with the view, so they stay in their buffer across
  // frames; the CPU queue is not touched.
  const float vw = view.width;
  const float vh = view.height;
  // For record 1, e.g. vw 2 and offset_x 0.5: x scale 2/2 = 1 and offset 2*0.5/2 - 1 = -0.5, so
  // corners 0 and 1 land at -0.5 and 0.5.
  const std::array<SpriteInstance, 2> passes = {
      full_view_instance({2.0f, 0.0f}, {0.0f, 2.0f}, {-1.0f, -1.0f}, 1.0f, 1.0f, 1.0f, 1.0f),
      full_view_instance({2.0f / vw, 0.0f}, {0.0f, 2.0f / vh},
                         {2.0f * view.offset_x / vw - 1.0f, 2.0f * view.offset_y / vh - 1.0f}, 1.0f, 1.0f, 1.0f,
                         1.0f),
  };
  buffers_.passes.write(0, std::as_bytes(std::span(passes)));
  written_pass_view_ = view;
}

void OpenGlRenderer::ensure_upscale_target() {
  // The enlarged target is remade only when the factor changed; the factor is recorded first, and
  // a failure is fatal.
  if (upscale_factor_ == upscale_texture_factor_) {
    return;
  }
  upscale_texture_factor_ = upscale_factor_;
  const GlTexture& base = base_target_->texture();
  // Widened to 64 bits; e.g. a 320 x 180 base at factor 3 gives 960 x 540. Sides above the uint32
  // range are left as the preset error.
  const std::uint64_t width = std::uint64_t{base.width()} * upscale_factor_;
  const std::uint64_t height = std::uint64_t{base.height()} * upscale_factor_;
  constexpr std::uint64_t LARGEST = std::numeric_limits<std::uint32_t>::max();
  std::expected<GlRenderTarget, std::string> target =
      std::unexpected(std::string("the upscaled size is out of range"));
  if (width <= LARGEST && height <= LARGEST) {
    target = GlRenderTarget::create(*gl_context_, static_cast<std::uint32_t>(width),
                                    static_cast<std::uint32_t>(height));
  }
  if (!target.has_value()) {
    PF_FATAL("Could not create upscale framebuffer: {}", target.error());
  }
  // Only present's second pass samples it, always the same way.
  target->texture().set_sampling(*gl_context_, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
  // Move assignment releases the previous enlarged target.
  upscale_target_ = std::move(*target);
}

// Draws one quad from pass record record into framebuffer at width x height, sampling source on
// unit 0.
void OpenGlRenderer::upscale_pass(GLuint framebuffer, std::uint32_t width, std::uint32_t height,
                                  const GlTexture& source, std::uint32_t record) {
  const GlFunctions& gl = gl_context_->gl();
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl.Viewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  gl.BindTexture(GL_TEXTURE_2D, source.name());
  bind_instances(buffers_.passes, record);
  gl.DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, 1);
}

void OpenGlRenderer::present() {
  // Without an open frame there is nothing to present.
  if (!frame_.has_value()) {
    return;
  }
  gl_context_->make_current();
  if (upscale_) {
    write_pass_records();
    ensure_upscale_target();
    // What both passes share: the textured program, no blending (the source
    // replaces the target), no scissor.
    const GlFunctions& gl = gl_context_->gl();
    gl.BindVertexArray(vertex_array_.name());
    gl.UseProgram(programs_[1].name());
    gl.ActiveTexture(GL_TEXTURE0);
    gl.Uniform1i(programs_[1].texture_uniform(), 0);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_FRAMEBUFFER_SRGB);
    gl.Enable(GL_MULTISAMPLE);
    gl.Enable(GL_DITHER);
    const GlTexture& enlarged = upscale_target_->texture();
    // The base frame is first copied into the enlarged target with record 0; the second pass
    // samples that result, so the order cannot be swapped.
    upscale_pass(upscale_target_->framebuffer(), enlarged.width(), enlarged.height(), base_target_->texture(), 0);
    upscale_pass(0, frame_->width(), frame_->height(), enlarged, 1);
    check_draws();
  }
  // frame_ is emptied before finishing so the next draw() is accepted.
  const GlFrame frame = *std::exchange(frame_, std::nullopt);
  if (auto finished = frame.finish(*gl_context_); !finished.has_value()) {
    PF_FATAL("Draw finish failed: {}", finished.error());
  }
}

}  // namespace pawforge::opengl
