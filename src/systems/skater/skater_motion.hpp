#pragma once

// The riding rules of pass (a) for one skater; the quarter pipes and the seed
// toss have their own files.

#include "systems/skater/skater_context.hpp"

namespace grovewheel {

// The height of a skater standing on the ground.
inline constexpr double GROUND_Z = 80.0;

// Pass (a): every skater's motion, from the ollie to the street's bounds.
void run_motion_pass(SkaterContext& context);

}  // namespace grovewheel
