#pragma once

#include "systems/skater/skater_context.hpp"

namespace grovewheel {

// Pass (d): a skater harvests a grown tree it rides past and knocks down one
// it runs into.
void run_tree_pass(SkaterContext& context);

}  // namespace grovewheel
