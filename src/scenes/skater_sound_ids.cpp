/*
 * Looks up one sound id per skater sound, entry i from file SKATER_SOUND_FILES[i] in package
 * "common".
 */
#include "scenes/skater_sound_ids.hpp"

#include "gameloop/resource_lookup.hpp"

#include <cstddef>

namespace grovewheel {

SkaterSounds look_up_skater_sounds(pawforge::GameControl& control) {
  SkaterSounds sounds{};
  for (std::size_t i = 0; i < SKATER_SOUND_COUNT; ++i) {
    sounds[i] = pawforge::sound_id(control, "common", SKATER_SOUND_FILES[i]);
  }
  return sounds;
}

}  // namespace grovewheel
