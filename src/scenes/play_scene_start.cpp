/*
 * Sets up the play scene when it starts. It fills the PlayScene value with the animation sets and
 * the drop sound that spawn_object hands to new objects, then pushes the scene's thinkers and
 * drawers in list order. The sets must be filled before anything calls spawn_object, since each
 * Sprite receives a kind's set as it stands at spawn time.
 */
#include "objects/play_scene.hpp"

#include "gameloop/game_control.hpp"
#include "gameloop/resource_lookup.hpp"
#include "scenes/animation_sets.hpp"
#include "scenes/game_fonts.hpp"
#include "scenes/skater_sound_ids.hpp"
#include "systems/animation_thinker.hpp"
#include "systems/camera_thinker.hpp"
#include "systems/draw_order_thinker.hpp"
#include "systems/game_logic_thinker.hpp"
#include "systems/hud_drawer.hpp"
#include "systems/seed_bag_thinker.hpp"
#include "systems/skater/skater_sounds.hpp"
#include "systems/skater/skater_thinker.hpp"
#include "systems/tossed_thinker.hpp"
#include "systems/tree_feed_thinker.hpp"
#include "systems/tree_thinker.hpp"
#include "systems/watering_can_thinker.hpp"
#include "systems/world_drawer.hpp"

#include <memory>

namespace grovewheel {

void PlayScene::start(pawforge::Scene<PlayScene>& scene, pawforge::GameControl& control) {
  PlayScene& play = scene.scene_type();
  // Looks the sheet id up again on every call, once per set.
  const auto objects_sheet = [&control] { return pawforge::sheet_id(control, "common", "objects.png"); };
  play.skater_set = make_skater_set(objects_sheet());
  play.board_set = make_board_set(objects_sheet());
  play.seed_set = make_seed_set(objects_sheet());
  play.water_set = make_water_set(objects_sheet());
  play.bag_set = make_bag_set(objects_sheet());
  play.can_set = make_can_set(objects_sheet());
  play.tree_set = make_tree_set(objects_sheet());
  play.fruit_set = make_fruit_set(objects_sheet());
  // Of the kinds shown, only DroppedCan's toss reads this sound.
  play.dropcan_sound = pawforge::sound_id(control, "common", "dropcan.wav");

  const SkaterSounds skater_sounds = look_up_skater_sounds(control);
  const pawforge::DataId tree_fed = pawforge::sound_id(control, "common", "tree_fed.wav");

  // Pushed in this order: AnimationThinker, DrawOrderThinker and CameraThinker follow the per-kind
  // thinkers, and GameLogicThinker comes last.
  scene.thinkers().push_back(std::make_unique<SkaterThinker>(skater_sounds));
  scene.thinkers().push_back(std::make_unique<TossedThinker>());
  scene.thinkers().push_back(std::make_unique<TreeFeedThinker>());
  scene.thinkers().push_back(std::make_unique<TreeThinker>(tree_fed));
  scene.thinkers().push_back(std::make_unique<WateringCanThinker>());
  scene.thinkers().push_back(std::make_unique<SeedBagThinker>());
  scene.thinkers().push_back(std::make_unique<AnimationThinker<PlayScene>>());
  scene.thinkers().push_back(std::make_unique<DrawOrderThinker<PlayScene>>());
  scene.thinkers().push_back(std::make_unique<CameraThinker<PlayScene>>());
  scene.thinkers().push_back(std::make_unique<GameLogicThinker>());

  const pawforge::DataId objects = pawforge::sheet_id(control, "common", "objects.png");
  // The world drawer goes in before the HUD drawer, which gets both fonts and the sheet id.
  scene.drawers().push_back(std::make_unique<WorldDrawer>());
  scene.drawers().push_back(
      std::make_unique<HudDrawer>(make_letter_font(objects), make_digit_font(objects), objects));
}

}  // namespace grovewheel
