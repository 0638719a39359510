#pragma once

// The image drawn for a sprite whose sheet has no texture yet: a PNG stored
// in the program, decoded like any sheet when the renderer starts.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pawforge::opengl {

inline constexpr std::size_t PLACEHOLDER_PNG_SIZE = 692;
extern const std::array<std::uint8_t, PLACEHOLDER_PNG_SIZE> PLACEHOLDER_PNG;

}  // namespace pawforge::opengl
