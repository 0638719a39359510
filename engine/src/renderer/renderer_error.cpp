/*
 * Turns a renderer error into the text used in logs.
 */
#include "renderer/renderer_error.hpp"

namespace pawforge {

std::string display_text(const RendererError& error) {
  switch (error.kind) {
    case RendererError::InitFailed:
      return "Renderer init failed: " + error.text;
    case RendererError::ResourceLoadFailed:
      return "Resource load failed: " + error.text;
  }
  // Reached only for a kind outside both enumerators; the bare text is returned.
  return error.text;
}

}  // namespace pawforge
