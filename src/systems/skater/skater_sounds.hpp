#pragma once

#include "datapack/data_id.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace grovewheel {

// The skater's sounds of package "common", in the order the play scene's
// set-up looks them up.
enum class SkaterSound : std::uint8_t {
  Ollie,            // "ollie.wav"
  Bail,             // "bail.wav"
  SeedPack,         // "seedpack.wav"
  Water,            // "water.wav"
  GetFruit,         // "get_fruit.wav"
  HitTree1,         // "hit_tree_1.wav"
  HitTree2,         // "hit_tree_2.wav"
  HitTree3,         // "hit_tree_3.wav"
  Buzzer,           // "buzzer.wav"
  WhatAreYouDoing,  // "whatareyoudoing.wav"
};

inline constexpr std::size_t SKATER_SOUND_COUNT = 10;

// Indexed by SkaterSound.
using SkaterSounds = std::array<pawforge::DataId, SKATER_SOUND_COUNT>;

}  // namespace grovewheel
