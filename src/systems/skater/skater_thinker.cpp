/*
 * Keeps the sounds and the random source between ticks. On each think, it wraps the scene's
 * components and controls in one SkaterContext, shared by five passes run in order: motion, seed
 * bags, watering can, trees, then animation and camera. Every later pass sees the bodies as moved
 * this tick.
 */
#include "systems/skater/skater_thinker.hpp"

#include "systems/skater/skater_animation.hpp"
#include "systems/skater/skater_context.hpp"
#include "systems/skater/skater_motion.hpp"
#include "systems/skater/skater_seed_bags.hpp"
#include "systems/skater/skater_trees.hpp"
#include "systems/skater/skater_watering_can.hpp"

#include <utility>

namespace grovewheel {

SkaterThinker::SkaterThinker(const SkaterSounds& sounds, std::unique_ptr<RandomSource> random)
    : sounds_(sounds), random_(std::move(random)) {}

void SkaterThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
                          pawforge::GameControl& control) {
  SkaterContext context{components, scene, control, sounds_, *random_};
  run_motion_pass(context);
  run_seed_bag_pass(context);
  run_watering_can_pass(context);
  run_tree_pass(context);
  run_animation_and_camera_pass(context);
}

}  // namespace grovewheel
