#pragma once

// The quarter pipes: circles of radius 80 in the x-z plane centred at z 0 on
// LEFT_PIPE_X and RIGHT_PIPE_X (street.hpp). On a pipe the skater's place is
// ramp_angle on that circle: π/2 the bottom, 0 the left pipe's lip, π the
// right one's.

#include "objects/body.hpp"
#include "objects/object_components.hpp"

namespace grovewheel {

// After a free move: starts a pipe ride when the skater has moved into the
// curve of either pipe.
void enter_pipe_if_reached(Skater& skater, const Body& body);

// One tick on a pipe: riding the curve, flying over the lip, re-attaching
// and leaving at the bottom.
void ride_pipe(Skater& skater, Body& body);

}  // namespace grovewheel
