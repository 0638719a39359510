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
    if (drawable == nullptr || frame == nullptr) {
      continue;
    }
    drawable->w = frame->w * sprite.scale_x;
    drawable->h = frame->h * sprite.scale_y;
    drawable->angle = frame->angle + sprite.rotation;
    drawable->sheet = frame->sheet;
    drawable->u = frame->u;
    drawable->v = frame->v;
    drawable->du = frame->du;
    drawable->dv = frame->dv;
    drawable->origin_x = frame->origin_x;
    drawable->origin_y = frame->origin_y;
  }
}

}  // namespace grovewheel
