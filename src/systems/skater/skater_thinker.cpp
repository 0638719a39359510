#include "systems/skater/skater_thinker.hpp"

#include "systems/skater/skater_tick.hpp"

#include <utility>

namespace grovewheel {

SkaterThinker::SkaterThinker(const SkaterSounds& sounds, std::unique_ptr<RandomSource> random)
    : sounds_(sounds), random_(std::move(random)) {}

void SkaterThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
                          pawforge::GameControl& control) {
  SkaterTick tick{components, scene, control, sounds_, *random_};
  run_motion_pass(tick);
  run_seed_bag_pass(tick);
  run_watering_can_pass(tick);
  run_tree_pass(tick);
  run_looks_pass(tick);
}

}  // namespace grovewheel
