/*
 * Draws the title scene's sprites through the shared sprite pass and nothing else.
 */
#include "systems/title_sprite_drawer.hpp"

#include "renderer/renderer.hpp"
#include "systems/sprite_pass.hpp"

namespace grovewheel {

void TitleSpriteDrawer::draw(pawforge::SceneComponents& components, pawforge::Renderer& renderer,
                             const pawforge::DrawTransform& transform, float interpolation) {
  // The per-sprite callback stays empty: unlike the street drawer, nothing is drawn between
  // sprites here.
  sprite_pass(components, renderer.backend(), transform, interpolation,
              [](const Drawable&, const pawforge::DrawTransform&) {});
}

}  // namespace grovewheel
