#pragma once

// The riding rules of pass (a) for one skater; the quarter pipes and the seed
// toss have their own files.

#include "objects/body.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "systems/skater/skater_context.hpp"

namespace grovewheel {

// Largest |vx| before a wall makes the skater bail instead of turning round.
inline constexpr double WALL_BAIL_SPEED = 2.5;
// The skater's speed limit on the flat; the pipes raise it.
inline constexpr double DEFAULT_SPEED_LIMIT = 4.0;
// The height of a skater standing on the ground.
inline constexpr double GROUND_Z = 80.0;

// Pass (a): every skater's motion, from the ollie to the street's bounds.
void run_motion_pass(SkaterContext& context);

void move_skater(SkaterContext& context, Skater& skater, Body& body, const Sprite& sprite, GameState& state);

// The street's ends and lanes: past an end the skater stops and faces back in.
void keep_in_street(Skater& skater, Body& body);

}  // namespace grovewheel
