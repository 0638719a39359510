#include "systems/camera_thinker.hpp"

#include "objects/singletons.hpp"
#include "scene/singleton_or_default.hpp"

#include <cmath>

namespace grovewheel {

namespace {

void follow(Camera& camera, bool first) {
  camera.x = clamp_target(camera.x, camera.min_x, camera.max_x);
  camera.y = clamp_target(camera.y, camera.min_y, camera.max_y);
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

// fmax and fmin drop a NaN operand, so a NaN target becomes the min bound.
double clamp_target(double target, double min, double max) { return std::fmin(std::fmax(target, min), max); }

void update_cameras(pawforge::SceneComponents& components, bool first) {
  auto& cameras = components.store_mut<Camera>();
  follow(pawforge::singleton_or_default(cameras), first);
  for (auto& [camera, entity] : cameras.flush_removals()) {
    follow(camera, first);
  }
}

}  // namespace grovewheel
