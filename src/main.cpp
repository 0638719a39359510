/*
 * Starts Grovewheel: builds the engine loop from the game's fixed settings, binds the game's keys,
 * adds the data folder as a source, switches to the title scene and runs the loop.
 */
#include "datapack/filesystem_source.hpp"
#include "gameloop/gameloop.hpp"
#include "objects/title_scene.hpp"
#include "objects/view_size.hpp"
#include "scene/scene.hpp"
#include "scenes/key_bindings.hpp"
#include "startup/game_info.hpp"
#include "systems/scene_switch.hpp"

#include <memory>
#include <utility>

namespace {

pawforge::GameInfo game_info() {
  pawforge::GameInfo info;
  info.package_name = "grovewheel";
  info.display_name = "Grovewheel";
  info.base_width = grovewheel::VIEW_WIDTH;
  info.base_height = grovewheel::VIEW_HEIGHT;
  info.default_scale = 2;
  info.texture_filtering = false;
  info.upscale = true;
  info.default_fullscreen = false;
  info.default_interpolate = false;
  info.kiosk = false;
  return info;
}

}  // namespace

int main(int argc, char* argv[]) {
  pawforge::Gameloop gameloop(game_info(), argc, argv);
  // control comes from the loop, so the set-up below goes through it before run.
  pawforge::GameControl& control = gameloop.control();
  grovewheel::bind_game_keys(control.input);
  // Relative to the working directory: the game runs from the folder that holds data/.
  control.source_manager->add_source(std::make_unique<pawforge::FilesystemSource>("data"));
  grovewheel::switch_to(control, std::make_unique<pawforge::Scene<grovewheel::TitleScene>>());
  // run takes the loop as an rvalue, so neither it nor control is used after this line.
  std::move(gameloop).run();
  return 0;
}
