#pragma once

#include "systems/skater/skater_context.hpp"

namespace grovewheel {

// Pass (b): a skater riding through a seed bag takes its seeds and hides it
// for a while.
void run_seed_bag_pass(SkaterContext& context);

}  // namespace grovewheel
