#include "systems/sprite_pass.hpp"

#include "objects/float_narrowing.hpp"

#include <cmath>

namespace grovewheel {

namespace {

// The position `interpolation` ticks along the velocity, in single
// precision as the sprites are.
float interpolate(double position, double velocity, float interpolation) {
  return to_f32(velocity) * interpolation + to_f32(position);
}

}  // namespace

pawforge::DrawTransform camera_view(const Camera& camera, const pawforge::DrawTransform& transform,
                                    float interpolation) {
  // The step is taken in double precision before narrowing; std::round on a
  // float rounds half away from zero.
  const float x = std::round(interpolate(camera.x, camera.x - camera.prev_x, interpolation));
  const float y = std::round(interpolate(camera.y, camera.y - camera.prev_y, interpolation));
  return transform * pawforge::DrawTransform::translate(-x, -y);
}

void draw_drawable(const Drawable& drawable, const Body& body, const pawforge::DrawTransform& view,
                   float interpolation, pawforge::GameRenderer& renderer) {
  const float x = std::round(interpolate(body.x, body.vx, interpolation));
  const float y = std::round(interpolate(body.z, body.vz, interpolation) + interpolate(body.y, body.vy, interpolation));
  renderer.draw_sprite({
      .sheet = drawable.sheet,
      .transform = view * pawforge::DrawTransform::translate(x, y) * pawforge::DrawTransform::rotate(drawable.angle) *
                   pawforge::DrawTransform::scale(drawable.w, drawable.h),
      .offset_x = -drawable.origin_x,
      .offset_y = -drawable.origin_y,
      .texture_x = drawable.u,
      .texture_y = drawable.v,
      .texture_width = drawable.du,
      .texture_height = drawable.dv,
  });
}

}  // namespace grovewheel
