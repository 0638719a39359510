// Comparison: only what the engine's design does, with nothing around it:
// one instance buffer of 64-byte records, one instanced draw per 8192 sprites
// into a 384 x 224 framebuffer, then the frame enlarged by a whole factor
// (nearest) and drawn onto the 768 x 448 window (linear). Built a second time
// with BARE_SINGLE_PASS, the frame goes onto the window in one pass (linear)
// instead. Built a third time with BARE_ENGINE_PROGRAMS, it draws with the
// engine's own built-in programs (their colour and offset attributes) and
// enlarges with the engine's sampling (a trilinear minify filter on the
// single level), so that the engine's cost splits into what its programs and
// passes take and what the engine adds around them. Prints one line of
// figures (see renderer_sprite_field.hpp).

#include "renderer_sprite_field.hpp"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>

#ifdef BARE_ENGINE_PROGRAMS
#include "renderer/opengl/shaders.hpp"
#endif

#include <algorithm>
#include <iterator>

namespace {

#ifdef BARE_SINGLE_PASS
constexpr bool TWO_PASSES = false;
constexpr const char* NAME = "bare1";
#elif defined(BARE_ENGINE_PROGRAMS)
constexpr bool TWO_PASSES = true;
constexpr const char* NAME = "barep";
#else
constexpr bool TWO_PASSES = true;
constexpr const char* NAME = "bare";
#endif

#ifdef BARE_ENGINE_PROGRAMS
const char* const VERTEX = pawforge::opengl::VERTEX_SHADER.data();
const char* const FRAGMENT = pawforge::opengl::TEXTURED_FRAGMENT_SHADER.data();
const char* const ATTRIBUTES[] = {"a_position",         "a_transform_col1", "a_transform_col2", "a_transform_col3",
                                  "a_transform_offset", "a_tex_coords",     "a_color",          "a_alpha"};
// Byte offset and float count of each per-instance attribute.
const int INSTANCE_OFFSETS[] = {0, 8, 16, 24, 32, 48, 60}, INSTANCE_SIZES[] = {2, 2, 2, 2, 4, 3, 1};
constexpr bool ENGINE_SAMPLING = true;
#else
const char* const VERTEX = R"(#version 140
in vec2 a_position; in vec2 a_c1; in vec2 a_c2; in vec2 a_c3; in vec4 a_uv; in float a_alpha;
out vec2 v_uv; out float v_alpha;
void main() {
  v_uv = a_position * a_uv.zw + a_uv.xy; v_alpha = a_alpha;
  gl_Position = vec4((mat3(vec3(a_c1, 0.0), vec3(a_c2, 0.0), vec3(a_c3, 1.0)) * vec3(a_position, 1.0)).xy, 0.0, 1.0);
})";
const char* const FRAGMENT = R"(#version 140
uniform sampler2D t; in vec2 v_uv; in float v_alpha; out vec4 o;
void main() { o = texture(t, v_uv) * vec4(1.0, 1.0, 1.0, v_alpha); })";
const char* const ATTRIBUTES[] = {"a_position", "a_c1", "a_c2", "a_c3", "a_uv", "a_alpha"};
const int INSTANCE_OFFSETS[] = {0, 8, 16, 32, 60}, INSTANCE_SIZES[] = {2, 2, 2, 4, 1};
constexpr bool ENGINE_SAMPLING = false;
#endif
constexpr int INSTANCE_ATTRIBUTES = static_cast<int>(std::size(INSTANCE_OFFSETS));

struct Instance {
  float c1[2], c2[2], c3[2], offset[2], uv[4], color[3], alpha;
};

GLuint texture(int w, int h, const void* pixels, GLenum filter) {
  GLuint name;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
  return name;
}

GLuint framebuffer(GLuint colour) {
  GLuint name;
  glGenFramebuffers(1, &name);
  glBindFramebuffer(GL_FRAMEBUFFER, name);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  return name;
}

// Points the instance attributes at record `first` and draws `count` quads.
void draw(GLuint instances, int first, int count) {
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  for (int i = 0; i < INSTANCE_ATTRIBUTES; ++i) {
    glVertexAttribPointer(static_cast<GLuint>(1 + i), INSTANCE_SIZES[i], GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(first * sizeof(Instance) + INSTANCE_OFFSETS[i]));
  }
  glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace renderer_bench;
  const auto arguments = parse_arguments(argc, argv);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
  const int window_w = BASE_WIDTH * WINDOW_SCALE, window_h = BASE_HEIGHT * WINDOW_SCALE;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_w, window_h,
                                        SDL_WINDOW_OPENGL);
  if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  GLuint program = glCreateProgram();
  for (const auto& [stage, source] : {std::pair{GL_VERTEX_SHADER, VERTEX}, std::pair{GL_FRAGMENT_SHADER, FRAGMENT}}) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }
  for (GLuint i = 0; i < std::size(ATTRIBUTES); ++i) glBindAttribLocation(program, i, ATTRIBUTES[i]);
  glLinkProgram(program);
  glUseProgram(program);

  GLuint vao, buffers[3];
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(3, buffers);
  const float quad[] = {0, 0, 1, 0, 1, 1, 0, 1};
  const GLushort indices[] = {0, 1, 2, 2, 3, 0};
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  constexpr int BATCH = 8192;
  glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
  glBufferData(GL_ARRAY_BUFFER, BATCH * sizeof(Instance), nullptr, GL_DYNAMIC_DRAW);
  for (GLuint i = 1; i <= INSTANCE_ATTRIBUTES; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }

  const auto pixels = sprite_pixels();
  const GLuint sprite = texture(16, 16, pixels.data(), GL_NEAREST);
  const GLuint base = texture(BASE_WIDTH, BASE_HEIGHT, nullptr, TWO_PASSES ? GL_NEAREST : GL_LINEAR);
  const GLuint enlarged = texture(BASE_WIDTH * WINDOW_SCALE, BASE_HEIGHT * WINDOW_SCALE, nullptr, GL_LINEAR);
  if (ENGINE_SAMPLING) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  const GLuint base_fb = framebuffer(base), enlarged_fb = framebuffer(enlarged);
  // Present's two quads live in records 0 and 1 of a buffer of their own.
  const Instance passes[] = {{{2, 0}, {0, 2}, {-1, -1}, {}, {0, 0, 1, 1}, {1, 1, 1}, 1},
                             {{2, 0}, {0, 2}, {-1, -1}, {}, {0, 0, 1, 1}, {1, 1, 1}, 1}};
  GLuint pass_buffer;
  glGenBuffers(1, &pass_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, pass_buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof passes, passes, GL_STATIC_DRAW);

  SpriteField field(arguments.sprites);
  std::vector<Instance> batch(BATCH);
  RunTimer timer;
  for (int frame = -WARM_UP_FRAMES; frame < arguments.frames; ++frame) {
    if (frame == 0) timer.start();
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    }
    field.step();
    glBindFramebuffer(GL_FRAMEBUFFER, base_fb);
    glViewport(0, 0, BASE_WIDTH, BASE_HEIGHT);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, sprite);
    const auto& sprites = field.sprites();
    for (std::size_t first = 0; first < sprites.size(); first += BATCH) {
      const std::size_t count = std::min<std::size_t>(BATCH, sprites.size() - first);
      for (std::size_t i = 0; i < count; ++i) {
        const MovingSprite& s = sprites[first + i];
        batch[i] = {{SPRITE_SIZE * 2 / BASE_WIDTH, 0}, {0, -SPRITE_SIZE * 2 / BASE_HEIGHT},
                    {s.x * 2 / BASE_WIDTH - 1, 1 - s.y * 2 / BASE_HEIGHT}, {}, {0, 0, 1, 1}, {1, 1, 1}, 1};
      }
      // The whole array in one write, to fresh storage: no wait for the
      // draws that still read the previous batch.
      glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
      glBufferData(GL_ARRAY_BUFFER, BATCH * sizeof(Instance), batch.data(), GL_DYNAMIC_DRAW);
      draw(buffers[2], 0, static_cast<int>(count));
    }
    glDisable(GL_BLEND);
    if (TWO_PASSES) {
      glBindFramebuffer(GL_FRAMEBUFFER, enlarged_fb);
      glViewport(0, 0, window_w, window_h);
      glBindTexture(GL_TEXTURE_2D, base);
      draw(pass_buffer, 0, 1);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glBindTexture(GL_TEXTURE_2D, enlarged);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, window_w, window_h);
      glBindTexture(GL_TEXTURE_2D, base);
    }
    draw(pass_buffer, 1, 1);
    SDL_GL_SwapWindow(window);
  }
  timer.report(NAME, arguments.sprites, arguments.frames);
  SDL_Quit();
  return 0;
}
