// An LD_PRELOAD library that counts the GL calls of a program and the bytes
// it hands to GL for buffers and textures, frame by frame, and prints the
// steady-state figures per frame when the program ends:
//
//   gl-calls-per-frame <calls> bytes-uploaded-per-frame <bytes>
//
// Programs linked against libGL are caught by symbol name; the engine, which
// looks its entry points up through SDL_GL_GetProcAddress, is handed counting
// stand-ins from there. A frame ends at SDL_GL_SwapWindow; the first
// SKIPPED_FRAMES frames (start-up, warm-up) are not counted.

#include <dlfcn.h>

#include <GL/glcorearb.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Swaps left out of the figures; at the 60th swap the running totals are reset.
constexpr std::uint64_t SKIPPED_FRAMES = 60;

// Running totals since the last reset; calls is also bumped by every assembly stub through
// gl_counter_calls.
std::uint64_t calls = 0;
std::uint64_t bytes = 0;
// Swaps seen so far.
std::uint64_t frames = 0;
// Snapshot of the running totals at the latest counted swap, so calls made after the last swap,
// such as shutdown, are left out.
std::uint64_t counted_calls = 0;
std::uint64_t counted_bytes = 0;

// RTLD_NEXT finds the next definition after this library in lookup order, so the real SDL or GL
// function rather than the one defined here.
void* next_symbol(const char* name) { return dlsym(RTLD_NEXT, name); }

}  // namespace

// Each generic stand-in bumps the call count and jumps to the real entry
// point, leaving every argument register untouched.
extern "C" {
// Jump targets of the numbered stubs, 8 bytes per slot; only the first 80 slots have a stub.
__attribute__((visibility("hidden"))) void* gl_counter_real[128];
__attribute__((visibility("hidden"))) std::uint64_t* gl_counter_calls = &calls;
}

#define GL_COUNTER_STANDINS(X)                                                                              \
  X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18)    \
  X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35)     \
  X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(50) X(51) X(52)     \
  X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69)     \
  X(70) X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79)

// Stub i loads the counter's address into rax, increments it, and tail-jumps through slot i. It
// changes no argument register or stack, so the real function sees the caller's arguments and
// returns straight to the caller.
#define GL_COUNTER_ASM(i)                                              \
  asm(".text\n.globl gl_counter_standin_" #i "\n"                      \
      "gl_counter_standin_" #i ":\n"                                   \
      "  movq gl_counter_calls(%rip), %rax\n"                          \
      "  incq (%rax)\n"                                                \
      "  jmp *gl_counter_real+8*" #i "(%rip)\n");
GL_COUNTER_STANDINS(GL_COUNTER_ASM)

#define GL_COUNTER_DECLARE(i) extern "C" void gl_counter_standin_##i();
GL_COUNTER_STANDINS(GL_COUNTER_DECLARE)

namespace {

using Standin = void (*)();
#define GL_COUNTER_ENTRY(i) &gl_counter_standin_##i,
const Standin STANDINS[] = {GL_COUNTER_STANDINS(GL_COUNTER_ENTRY)};
// 80, one per X(n) in GL_COUNTER_STANDINS.
constexpr int STANDIN_COUNT = sizeof STANDINS / sizeof STANDINS[0];

struct Named {
  const char* name;
  int slot;
};
// Name-to-slot table; entries are only appended, and entry i always holds slot i.
Named named[STANDIN_COUNT];
int used = 0;

// The stand-in for `name`, bound to `real`; the same name keeps its slot.
void* standin_for(const char* name, void* real) {
  // A linear search: a name looked up again gets the stub it was given first, so all its calls add
  // to the same count.
  for (int i = 0; i < used; ++i) {
    if (std::strcmp(named[i].name, name) == 0) {
      return reinterpret_cast<void*>(STANDINS[named[i].slot]);
    }
  }
  // With all 80 slots taken, the real pointer goes back unwrapped and that entry point's calls go
  // uncounted.
  if (used == STANDIN_COUNT) {
    std::fprintf(stderr, "gl_call_counter: more than %d entry points\n", STANDIN_COUNT);
    return real;
  }
  // strdup keeps the name, since the caller's string need not outlive the lookup.
  named[used] = Named{strdup(name), used};
  gl_counter_real[used] = real;
  return reinterpret_cast<void*>(STANDINS[used++]);
}

// Real entry points of the four upload calls; set by counting() or, failing that, by the exported
// functions further down.
PFNGLBUFFERDATAPROC real_buffer_data = nullptr;
PFNGLBUFFERSUBDATAPROC real_buffer_sub_data = nullptr;
PFNGLTEXIMAGE2DPROC real_tex_image_2d = nullptr;
PFNGLTEXSUBIMAGE2DPROC real_tex_sub_image_2d = nullptr;

// Bytes passed to a texture upload: 4 channels for RGBA or BGRA, 3 for RGB, else 1, times 1 byte
// for GL_UNSIGNED_BYTE, else 4. A 16 x 16 RGBA byte image gives 16 * 16 * 4 * 1 = 1024. No pixels
// means nothing is uploaded, so 0.
std::uint64_t pixel_bytes(GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels) {
  if (pixels == nullptr) return 0;
  const std::uint64_t channels = format == GL_RGBA || format == GL_BGRA ? 4 : format == GL_RGB ? 3 : 1;
  const std::uint64_t size = type == GL_UNSIGNED_BYTE ? 1 : 4;
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * channels * size;
}

void APIENTRY counting_buffer_data(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  ++calls;
  // With no data the call only sizes storage, so no bytes are counted.
  if (data != nullptr) bytes += static_cast<std::uint64_t>(size);
  real_buffer_data(target, size, data, usage);
}
void APIENTRY counting_buffer_sub_data(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
  ++calls;
  bytes += static_cast<std::uint64_t>(size);
  real_buffer_sub_data(target, offset, size, data);
}
void APIENTRY counting_tex_image_2d(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
                                    GLint border, GLenum format, GLenum type, const void* pixels) {
  ++calls;
  bytes += pixel_bytes(width, height, format, type, pixels);
  real_tex_image_2d(target, level, internal, width, height, border, format, type, pixels);
}
void APIENTRY counting_tex_sub_image_2d(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                        GLenum format, GLenum type, const void* pixels) {
  ++calls;
  bytes += pixel_bytes(width, height, format, type, pixels);
  real_tex_sub_image_2d(target, level, x, y, width, height, format, type, pixels);
}

// The counting form of one entry point, or nullptr when `real` is.
void* counting(const char* name, void* real) {
  // Nullptr stays nullptr, so the program still sees that the entry point is missing.
  if (real == nullptr) return nullptr;
  // The four upload calls get typed wrappers that count bytes as well as calls; every other name
  // gets a numbered stub that counts only calls.
  if (std::strcmp(name, "glBufferData") == 0) {
    real_buffer_data = reinterpret_cast<PFNGLBUFFERDATAPROC>(real);
    return reinterpret_cast<void*>(&counting_buffer_data);
  }
  if (std::strcmp(name, "glBufferSubData") == 0) {
    real_buffer_sub_data = reinterpret_cast<PFNGLBUFFERSUBDATAPROC>(real);
    return reinterpret_cast<void*>(&counting_buffer_sub_data);
  }
  if (std::strcmp(name, "glTexImage2D") == 0) {
    real_tex_image_2d = reinterpret_cast<PFNGLTEXIMAGE2DPROC>(real);
    return reinterpret_cast<void*>(&counting_tex_image_2d);
  }
  if (std::strcmp(name, "glTexSubImage2D") == 0) {
    real_tex_sub_image_2d = reinterpret_cast<PFNGLTEXSUBIMAGE2DPROC>(real);
    return reinterpret_cast<void*>(&counting_tex_sub_image_2d);
  }
  return standin_for(name, real);
}

struct Report {
  ~Report() {
    // Example: 100 swaps give 40 counted frames, and the totals snapshotted at swap 100 cover
    // swaps 61 to 100.
    const std::uint64_t counted = frames > SKIPPED_FRAMES ? frames - SKIPPED_FRAMES : 0;
    if (counted == 0) {
      std::fprintf(stderr, "gl-calls-per-frame n/a bytes-uploaded-per-frame n/a\n");
      return;
    }
    // Runs when the static report is destroyed, at program exit; the output goes to stderr.
    std::fprintf(stderr, "gl-calls-per-frame %.1f bytes-uploaded-per-frame %.0f\n",
                 static_cast<double>(counted_calls) / static_cast<double>(counted),
                 static_cast<double>(counted_bytes) / static_cast<double>(counted));
  }
} report;

}  // namespace

extern "C" {

void* SDL_GL_GetProcAddress(const char* name) {
  // Resolved once, on the first lookup.
  static auto real = reinterpret_cast<void* (*)(const char*)>(next_symbol("SDL_GL_GetProcAddress"));
  return counting(name, real(name));
}

void SDL_GL_SwapWindow(void* window) {
  static auto real = reinterpret_cast<void (*)(void*)>(next_symbol("SDL_GL_SwapWindow"));
  ++frames;
  // At the last skipped swap the totals restart, so the next snapshot holds exactly one frame.
  if (frames == SKIPPED_FRAMES) {
    calls = 0;
    bytes = 0;
  } else if (frames > SKIPPED_FRAMES) {
    counted_calls = calls;
    counted_bytes = bytes;
  }
  // The frame is counted before the real swap runs, so the swap's own GL work is not in it.
  real(window);
}

}  // extern "C"

// Programs that call GL by name: each name below resolves to its stand-in.
#define GL_COUNTER_NAMED(X)                                                                                      \
  X(glActiveTexture) X(glAttachShader) X(glBindAttribLocation) X(glBindBuffer) X(glBindFramebuffer)             \
  X(glBindTexture) X(glBindVertexArray) X(glBlendFunc) X(glBlendFuncSeparate) X(glClear) X(glClearColor)        \
  X(glCompileShader) X(glCreateProgram) X(glCreateShader) X(glDisable) X(glDrawArrays)                          \
  X(glDrawElementsInstanced) X(glEnable) X(glEnableVertexAttribArray) X(glFramebufferTexture2D)                 \
  X(glGenBuffers) X(glGenFramebuffers) X(glGenTextures) X(glGenVertexArrays) X(glGetError)                      \
  X(glGetUniformLocation) X(glLinkProgram) X(glShaderSource) X(glTexParameteri) X(glUniform1i)                   \
  X(glUseProgram) X(glVertexAttribDivisor) X(glVertexAttribPointer) X(glViewport)

// Exports a symbol under the GL name itself, whose stub counts the call and jumps through
// gl_counter_named_<name>. That pointer stays null until ResolveNamed runs.
#define GL_COUNTER_BY_NAME(name)                                                          \
  asm(".text\n.globl " #name "\n" #name ":\n"                                             \
      "  movq gl_counter_calls(%rip), %rax\n"                                             \
      "  incq (%rax)\n"                                                                   \
      "  jmp *gl_counter_named_" #name "(%rip)\n");                                       \
  extern "C" __attribute__((visibility("hidden"))) void* gl_counter_named_##name;        \
  void* gl_counter_named_##name = nullptr;
GL_COUNTER_NAMED(GL_COUNTER_BY_NAME)

extern "C" {
void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  // Resolved on first use unless counting() already stored a pointer, then routed through the
  // counting wrapper so bytes are counted too.
  if (real_buffer_data == nullptr) real_buffer_data = reinterpret_cast<PFNGLBUFFERDATAPROC>(next_symbol("glBufferData"));
  counting_buffer_data(target, size, data, usage);
}
void glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
  if (real_buffer_sub_data == nullptr) {
    real_buffer_sub_data = reinterpret_cast<PFNGLBUFFERSUBDATAPROC>(next_symbol("glBufferSubData"));
  }
  counting_buffer_sub_data(target, offset, size, data);
}
void glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels) {
  if (real_tex_image_2d == nullptr) real_tex_image_2d = reinterpret_cast<PFNGLTEXIMAGE2DPROC>(next_symbol("glTexImage2D"));
  counting_tex_image_2d(target, level, internal, width, height, border, format, type, pixels);
}
}

namespace {
struct ResolveNamed {
  // A static object, so every named pointer is filled from the next library during static
  // initialisation.
  ResolveNamed() {
#define GL_COUNTER_RESOLVE(name) gl_counter_named_##name = next_symbol(#name);
    GL_COUNTER_NAMED(GL_COUNTER_RESOLVE)
  }
} resolve_named;
}  // namespace
