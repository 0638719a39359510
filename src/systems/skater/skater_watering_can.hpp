#pragma once

#include "systems/skater/skater_context.hpp"

namespace grovewheel {

// Pass (c): a skater picks up the watering can, carries it, pours from it and
// puts it down.
void run_watering_can_pass(SkaterContext& context);

}  // namespace grovewheel
