#pragma once

// The ids of the skater's sounds, looked up in package "common".

#include "systems/skater/skater_sounds.hpp"

namespace pawforge {
struct GameControl;
}  // namespace pawforge

namespace grovewheel {

// A missing file is the lookup's fatal error.
SkaterSounds look_up_skater_sounds(pawforge::GameControl& control);

}  // namespace grovewheel
