#pragma once

// The camera's lead: the view runs ahead of a riding skater in the direction
// it faces and falls back onto it during a bail.

#include "objects/body.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"

namespace grovewheel {

// Moves the skater's look_ahead by one tick and aims the camera's target so
// that the skater, led by it, stands at the centre of the view, its drawn
// position 32 pixels below the middle.
void lead_camera(Skater& skater, const Body& body, Camera& camera);

}  // namespace grovewheel
