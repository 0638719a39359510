// The last pass of a skater's tick: the animation it shows, mirrored for its
// facing and tilted along a pipe, then the camera's lead (its own file).

#include "systems/skater/skater_animation.hpp"

#include "objects/body.hpp"
#include "objects/float_narrowing.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "scene/borrowed_store.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/skater/skater_camera_lead.hpp"
#include "systems/skater/skater_context.hpp"

#include <numbers>
#include <string_view>

namespace grovewheel {

namespace {

std::string_view riding_animation(const Skater& skater, const Body& body) {
  if (skater.grounded && skater.boardsliding) {
    return "boardslide";
  }
  if (skater.grounded && skater.charge > 0.0) {
    return "crouch";
  }
  if (skater.grounded && skater.pushing) {
    return "push";
  }
  if (skater.grounded || skater.on_ramp) {
    return "idle";
  }
  return body.vz < 0.0 ? "ollie" : "ollie_fall";
}

void animate_skater(const Skater& skater, const Body& body, Sprite& sprite) {
  if (skater.bail_timer != 0) {
    sprite.set_animation(skater.grounded ? "bail_land" : "bail");
  } else {
    sprite.set_animation(riding_animation(skater, body));
  }
  sprite.scale_x = skater.facing_left ? -1.0f : 1.0f;
  sprite.scale_y = 1.0f;
  // Upright at the bottom of a pipe, along the curve elsewhere on it.
  sprite.rotation = skater.on_ramp ? static_cast<float>(std::numbers::pi / 2) - to_f32(skater.ramp_angle) : 0.0f;
}

}  // namespace

void run_animation_and_camera_pass(SkaterContext& context) {
  pawforge::BorrowedStore<Skater> skaters(context.components);
  pawforge::BorrowedStore<Body> bodies(context.components);
  pawforge::BorrowedStore<Sprite> sprites(context.components);
  pawforge::BorrowedStore<Camera> cameras(context.components);
  Camera& camera = pawforge::singleton_or_default(*cameras);
  for (auto& [skater, entity] : skaters->flush_removals()) {
    const Body* body = bodies->get(entity);
    Sprite* sprite = sprites->get_mut(entity);
    if (body == nullptr || sprite == nullptr) {
      continue;
    }
    animate_skater(skater, *body, *sprite);
    lead_camera(skater, *body, camera);
  }
}

}  // namespace grovewheel
