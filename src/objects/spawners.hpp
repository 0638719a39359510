#pragma once

// Queue the game's objects. Every object gets a Body, a Drawable and a
// Sprite after its kind's own components; it exists from the next
// application of the scene's queues, that is after the calling system
// returns.

#include "objects/play_scene.hpp"
#include "objects/prop_value.hpp"
#include "objects/spawn_kind.hpp"
#include "objects/title_scene.hpp"
#include "scene/scene_control.hpp"

#include <array>
#include <span>

namespace grovewheel {

// props by position: z, vx, vy, vz (a missing or Bool position counts as 0),
// then one extra read only by two kinds: FlungTree shows "tree" when it is
// Bool(true); WaterDrop is scaled by it (missing: 1, Bool: 0).
void spawn_object(pawforge::SceneControl<PlayScene>& control, SpawnKind kind, double x, double y,
                  std::span<const PropValue> props);

// One decorative title sprite at (x, 168) with props z (a Number, else 0)
// and mirrored (Bool(true)): a mirrored sprite also starts six ticks ahead.
void spawn_title_sprite(pawforge::SceneControl<TitleScene>& control, double x,
                        const std::array<PropValue, 2>& props);

}  // namespace grovewheel
