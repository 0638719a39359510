#include "systems/title_text_drawer.hpp"

#include "objects/singletons.hpp"
#include "objects/view_size.hpp"
#include "renderer/renderer.hpp"
#include "systems/drawer_requirements.hpp"

namespace grovewheel {

namespace {

using pawforge::DrawTransform;

// A centred picture: the transform's origin is its centre.
pawforge::DrawSpriteInfo centred(pawforge::DataId sheet, const DrawTransform& transform, float alpha) {
  return {.sheet = sheet, .transform = transform, .offset_x = -0.5f, .offset_y = -0.5f, .alpha = alpha};
}

// A translucent 128 × 128 box centred on (x, 96).
pawforge::DrawSpriteInfo text_box(pawforge::DataId objects, const DrawTransform& transform, float x) {
  pawforge::DrawSpriteInfo box =
      centred(objects, transform * DrawTransform::translate(x, 96.0f) * DrawTransform::scale(128.0f, 128.0f), 0.75f);
  box.texture_y = 0.625f;
  box.texture_width = 0.25f;
  box.texture_height = 0.25f;
  return box;
}

}  // namespace

void TitleTextDrawer::draw(pawforge::SceneComponents& components, pawforge::Renderer& renderer,
                           const DrawTransform& transform, float) {
  const TitleState& title = required_singleton<TitleState>(components, "TitleState");
  pawforge::GameRenderer& backend = renderer.backend();

  // The lower half of the tile sheet, 512 × 256 about the frame's centre:
  // larger than the frame on every side.
  pawforge::DrawSpriteInfo backdrop =
      centred(tiles_, transform * DrawTransform::translate(VIEW_WIDTH / 2.0f, VIEW_HEIGHT / 2.0f) * DrawTransform::scale(512.0f, 256.0f), 1.0f);
  backdrop.texture_y = 0.5f;
  backdrop.texture_height = 0.5f;
  backend.draw_sprite(backdrop);

  // Each text starts 8 pixels in from its box's left edge and 20 below its top.
  if (title.text_a) {
    backend.draw_sprite(text_box(objects_, transform, 96.0f));
    letters_.draw_text(*title.text_a, backend, transform * DrawTransform::translate(40.0f, 52.0f));
  }
  if (title.text_b) {
    backend.draw_sprite(text_box(objects_, transform, 288.0f));
    letters_.draw_text(*title.text_b, backend, transform * DrawTransform::translate(232.0f, 52.0f));
  }
}

}  // namespace grovewheel
