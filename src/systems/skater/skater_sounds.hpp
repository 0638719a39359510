#pragma once

#include "datapack/data_id.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace grovewheel {

// The skater's sounds, one row each: the name the rules play it by and its
// file in package "common". The enum, the file list and the count all come
// from these rows, so a sound is added, moved or removed here alone; the
// lookup test keeps its own copy of the pairs on purpose, so that a row whose
// name and file have come apart fails it.
#define GROVEWHEEL_SKATER_SOUNDS(ROW)        \
  ROW(Ollie, "ollie.wav")                    \
  ROW(Bail, "bail.wav")                      \
  ROW(SeedPack, "seedpack.wav")              \
  ROW(Water, "water.wav")                    \
  ROW(GetFruit, "get_fruit.wav")             \
  ROW(HitTree1, "hit_tree_1.wav")            \
  ROW(HitTree2, "hit_tree_2.wav")            \
  ROW(HitTree3, "hit_tree_3.wav")            \
  ROW(Buzzer, "buzzer.wav")                  \
  ROW(WhatAreYouDoing, "whatareyoudoing.wav")

#define GROVEWHEEL_SKATER_SOUND_NAME(name, file) name,
#define GROVEWHEEL_SKATER_SOUND_FILE(name, file) std::string_view(file),

enum class SkaterSound : std::uint8_t { GROVEWHEEL_SKATER_SOUNDS(GROVEWHEEL_SKATER_SOUND_NAME) };

// Indexed by SkaterSound.
inline constexpr std::array SKATER_SOUND_FILES{GROVEWHEEL_SKATER_SOUNDS(GROVEWHEEL_SKATER_SOUND_FILE)};

#undef GROVEWHEEL_SKATER_SOUND_FILE
#undef GROVEWHEEL_SKATER_SOUND_NAME
#undef GROVEWHEEL_SKATER_SOUNDS

inline constexpr std::size_t SKATER_SOUND_COUNT = SKATER_SOUND_FILES.size();

// The sound ids of a scene, indexed by SkaterSound.
using SkaterSounds = std::array<pawforge::DataId, SKATER_SOUND_COUNT>;

}  // namespace grovewheel
