#pragma once

// What the game loop hands a renderer backend to create its window.

#include "datapack/data_store.hpp"
#include "renderer/shader.hpp"
#include "renderer/sheet.hpp"

#include <cstdint>
#include <memory>

namespace pawforge {

// Shared ownership of the started SDL video subsystem; the renderer only keeps
// it alive for as long as its window exists.
using VideoHandle = std::shared_ptr<void>;

struct WindowSettings {
  std::uint32_t base_width = 0;   // base frame, pixels (game: 384)
  std::uint32_t base_height = 0;  // base frame, pixels (game: 224)
  std::uint32_t scale = 1;        // window = base size x scale; clamped to 1..8 by the front end
  VideoHandle video;
  // The backend links its sheet and shader prepared stores to these two of
  // the game loop's resource stores.
  DataStore<Sheet>& sheet_store;
  DataStore<Shader>& shader_store;
  // Filtering of sheets that carry no marker file of their own.
  bool texture_filtering = false;
  bool fullscreen = false;
  bool kiosk = false;  // always fullscreen
  // Draw into a base-size frame and scale it up by a whole factor at present.
  bool upscale = false;
};

// 0 becomes 1 and anything above 8 becomes 8.
constexpr std::uint32_t clamp_window_scale(std::uint32_t scale) {
  return scale < 1 ? 1 : (scale > 8 ? 8 : scale);
}

}  // namespace pawforge
