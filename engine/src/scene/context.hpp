#pragma once

// What the scene hands through to its systems without looking inside: the
// game loop's control state, the renderer front end and the base transform.
// Only references to them pass through the scene core.

namespace pawforge {

struct GameControl;
class Renderer;
struct DrawTransform;

}  // namespace pawforge
