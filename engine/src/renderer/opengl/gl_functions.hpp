#pragma once

// The OpenGL entry points the renderer uses, looked up once per context
// through the context bridge. The list is an X-macro so that the table, its
// loader and the names stay in step.

#include <GL/glcorearb.h>

#include <functional>
#include <string>

namespace pawforge::opengl {

#define PAWFORGE_GL_FUNCTIONS(X)                                           \
  X(PFNGLGETSTRINGPROC, GetString)                                         \
  X(PFNGLGETSTRINGIPROC, GetStringi)                                       \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                     \
  X(PFNGLGETERRORPROC, GetError)                                           \
  X(PFNGLFLUSHPROC, Flush)                                                 \
  X(PFNGLENABLEPROC, Enable)                                               \
  X(PFNGLDISABLEPROC, Disable)                                             \
  X(PFNGLVIEWPORTPROC, Viewport)                                           \
  X(PFNGLSCISSORPROC, Scissor)                                             \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                       \
  X(PFNGLCLEARPROC, Clear)                                                 \
  X(PFNGLCOLORMASKPROC, ColorMask)                                         \
  X(PFNGLPOLYGONMODEPROC, PolygonMode)                                     \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, BlendEquationSeparate)                 \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                         \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                     \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                       \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                 \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                       \
  X(PFNGLBUFFERDATAPROC, BufferData)                                       \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                 \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                             \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                       \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                             \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)             \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                     \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                 \
  X(PFNGLCREATESHADERPROC, CreateShader)                                   \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                   \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                 \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                     \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                           \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                   \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                 \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                   \
  X(PFNGLDETACHSHADERPROC, DetachShader)                                   \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                       \
  X(PFNGLBINDFRAGDATALOCATIONPROC, BindFragDataLocation)                   \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                     \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                   \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                         \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                 \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                       \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                       \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                         \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                     \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                               \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                     \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                 \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                       \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                 \
  X(PFNGLTEXPARAMETERFPROC, TexParameterf)                                 \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                               \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                             \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                       \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                             \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                   \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)

// Per-instance attributes: core from 3.3, else GL_ARB_instanced_arrays.
// Whether either may be called is decided from the context's version and
// extension list, never from these addresses.
#define PAWFORGE_GL_OPTIONAL_FUNCTIONS(X)                  \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)     \
  X(PFNGLVERTEXATTRIBDIVISORARBPROC, VertexAttribDivisorARB)

struct GlFunctions {
#define PAWFORGE_GL_DECLARE(type, name) type name = nullptr;
  PAWFORGE_GL_FUNCTIONS(PAWFORGE_GL_DECLARE)
  PAWFORGE_GL_OPTIONAL_FUNCTIONS(PAWFORGE_GL_DECLARE)
#undef PAWFORGE_GL_DECLARE
};

// Resolves every entry point with `lookup` (given the full GL name, such as
// "glGetString"). Drivers may return a non-null address for names they do not
// have, so a successful load says nothing about optional features.
// Returns the first required name that resolved to null, or an empty text.
std::string load_gl_functions(GlFunctions& functions, const std::function<void*(const char*)>& lookup);

}  // namespace pawforge::opengl
