/*
 * For each Sprite, advances its animation, then overwrites the entity's Drawable with the shown
 * frame, scaled and rotated by the sprite.
 */
#include "systems/animation_thinker.hpp"

#include "objects/drawable.hpp"
#include "objects/sprite.hpp"
#include "scene/borrowed_store.hpp"


namespace grovewheel {

void animate_sprites(pawforge::SceneComponents& components) {
  pawforge::BorrowedStore<Sprite> sprites(components);
  pawforge::BorrowedStore<Drawable> drawables(components);

  for (auto& [sprite, entity] : sprites->flush_removals()) {
    sprite.advance();
    Drawable* drawable = drawables->get_mut(entity);
    const AnimationFrame* frame = sprite.find_shown_frame();
    // The sprite has already advanced here, so a sprite without a Drawable or frame still
    // animates.
    if (drawable == nullptr || frame == nullptr) {
      continue;
    }
    Quad& quad = *drawable;
    // The frame replaces the whole quad every tick, so scale and rotation apply to the frame's own
    // size and angle and never compound.
    quad = *frame;
    quad.w *= sprite.scale_x;
    quad.h *= sprite.scale_y;
    quad.angle += sprite.rotation;
  }
}

}  // namespace grovewheel
