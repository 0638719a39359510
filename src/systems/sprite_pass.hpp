#pragma once

// The common body of the sprite drawers: every visible Drawable that has a
// Body, in store order (the depth order of the draw-order system), placed
// between the last two logic ticks by the interpolation value and seen from
// the interpolated camera. Positions are rounded to whole base pixels.

#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/singletons.hpp"
#include "renderer/draw_transform.hpp"
#include "renderer/game_renderer.hpp"
#include "scene/scene_components.hpp"
#include "systems/drawer_requirements.hpp"

namespace grovewheel {

// transform × translate(-camera), with the camera between its previous and
// its current position: interpolation 0 gives the current, -1 the previous.
pawforge::DrawTransform camera_view(const Camera& camera, const pawforge::DrawTransform& transform,
                                    float interpolation);

// One sprite for the drawable, its origin point on the body's interpolated
// position (x, y + z) in the view.
void draw_drawable(const Drawable& drawable, const Body& body, const pawforge::DrawTransform& view,
                   float interpolation, pawforge::GameRenderer& renderer);

// Runs the pass; `before_each(drawable, view)` is called for every Drawable
// that has a Body, before its visibility test, so a drawer can put other
// pictures between the sprites. Fatal when the Body or Drawable store or the
// Camera singleton is missing. Returns the view it drew with.
template <class BeforeEach>
pawforge::DrawTransform sprite_pass(const pawforge::SceneComponents& components, pawforge::GameRenderer& renderer,
                 const pawforge::DrawTransform& transform, float interpolation, BeforeEach before_each) {
  const auto& bodies = required_store<Body>(components, "Body");
  const auto& drawables = required_store<Drawable>(components, "Drawable");
  const pawforge::DrawTransform view =
      camera_view(required_singleton<Camera>(components, "Camera"), transform, interpolation);
  for (const auto& [drawable, entity] : drawables.items()) {
    const Body* body = bodies.get(entity);
    // Rows removed since the last compaction no longer resolve.
    if (body == nullptr || drawables.get(entity) != &drawable) {
      continue;
    }
    before_each(drawable, view);
    if (drawable.visible) {
      draw_drawable(drawable, *body, view, interpolation, renderer);
    }
  }
  return view;
}

}  // namespace grovewheel
