/*
 * Clamps each camera's target into its bounds, then moves its view: current becomes previous and
 * the target becomes current. The singleton camera goes first, then each camera on an entity.
 */
#include "systems/camera_thinker.hpp"

#include "objects/singletons.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/clamp_between.hpp"

namespace grovewheel {

namespace {

void follow(Camera& camera, bool first) {
  camera.x = clamp_between(camera.x, camera.min_x, camera.max_x);
  camera.y = clamp_between(camera.y, camera.min_y, camera.max_y);
  // Copying the target into current before the shift makes previous equal current, so there is
  // nothing to interpolate on the first tick.
  if (first) {
    camera.cur_x = camera.x;
    camera.cur_y = camera.y;
  }
  camera.prev_x = camera.cur_x;
  camera.prev_y = camera.cur_y;
  camera.cur_x = camera.x;
  camera.cur_y = camera.y;
}

}  // namespace

void update_cameras(pawforge::SceneComponents& components, bool first) {
  auto& cameras = components.store_mut<Camera>();
  follow(pawforge::singleton_or_default(cameras), first);
  for (auto& [camera, entity] : cameras.flush_removals()) {
    follow(camera, first);
  }
}

}  // namespace grovewheel
