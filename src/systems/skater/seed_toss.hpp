#pragma once

#include "objects/body.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "systems/skater/skater_context.hpp"

namespace grovewheel {

// One tick of a toss run for a riding skater, from its position before the
// tick's move: a press of "seed" tosses one seed a tick while held and at
// least 20 in all, unless the seeds run out, the round ends or seed_block
// (the carried can) holds it back.
void seed_toss_step(SkaterContext& context, Skater& skater, const Body& body, const Sprite& sprite, GameState& state);

}  // namespace grovewheel
