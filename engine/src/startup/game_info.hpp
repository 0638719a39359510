#pragma once

#include <cstdint>
#include <string>

namespace pawforge {

// The game's start-up configuration; together with the command line it is
// the engine's only input.
struct GameInfo {
  // Must not be empty; the logger also lets through records whose target
  // begins with it.
  std::string package_name;
  // The window title.
  std::string display_name;
  // Size of the base frame every drawer draws into, in pixels.
  std::uint32_t base_width = 0;
  std::uint32_t base_height = 0;
  // Initial window size as a whole multiple of the base size; clamped to 1..8.
  std::uint32_t default_scale = 1;
  bool texture_filtering = false;
  bool upscale = false;
  // Used when the command line says nothing about them.
  bool default_fullscreen = false;
  bool default_interpolate = false;
  // Kiosk mode whatever the command line says.
  bool kiosk = false;
};

}  // namespace pawforge
