/*
 * Fills the function table by expanding both X-macro lists: required names record the first one
 * that resolves to null, and optional names are stored whatever the lookup returns.
 */
#include "renderer/opengl/gl_functions.hpp"

namespace pawforge::opengl {

std::string load_gl_functions(GlFunctions& functions, const std::function<void*(const char*)>& lookup) {
  // Set once, at the first missing required name; later misses leave it unchanged.
  std::string missing;
#define PAWFORGE_GL_LOAD(type, name)                                      \
  functions.name = reinterpret_cast<type>(lookup("gl" #name));            \
  if (functions.name == nullptr && missing.empty()) missing = "gl" #name;
  PAWFORGE_GL_FUNCTIONS(PAWFORGE_GL_LOAD)
#undef PAWFORGE_GL_LOAD
#define PAWFORGE_GL_LOAD_OPTIONAL(type, name) functions.name = reinterpret_cast<type>(lookup("gl" #name));
  PAWFORGE_GL_OPTIONAL_FUNCTIONS(PAWFORGE_GL_LOAD_OPTIONAL)
#undef PAWFORGE_GL_LOAD_OPTIONAL
  return missing;
}

}  // namespace pawforge::opengl
