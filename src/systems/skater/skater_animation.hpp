#pragma once

#include "systems/skater/skater_context.hpp"

namespace grovewheel {

// Pass (e): the animation a skater shows and the camera's lead on it.
void run_animation_and_camera_pass(SkaterContext& context);

}  // namespace grovewheel
