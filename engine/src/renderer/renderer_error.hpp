#pragma once

// Why a renderer backend could not be built.

#include <cstdint>
#include <string>

namespace pawforge {

struct RendererError {
  enum Kind : std::uint8_t {
    // Window, context, buffer, framebuffer, shader and texture-upload
    // failures, and "No renderers available".
    InitFailed = 0,
    // The built-in placeholder image cannot be read or decoded, or a prepared
    // store cannot be created.
    ResourceLoadFailed = 1,
  };

  Kind kind = InitFailed;
  std::string text;

  bool operator==(const RendererError&) const = default;
};

// "Renderer init failed: {text}" or "Resource load failed: {text}".
std::string display_text(const RendererError& error);

}  // namespace pawforge
