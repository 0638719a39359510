#pragma once

// The engine object: built once per process from the game's GameInfo and the
// command line, then run.
//
//   pawforge::Gameloop gameloop(info, argc, argv);   // a failed start-up ends the process
//   gameloop.control().input.add_bind("start", "return");
//   gameloop.control().source_manager->add_source(std::make_unique<pawforge::FilesystemSource>("data"));
//   gameloop.control().next_scene = std::make_unique<pawforge::Scene<TitleScene>>();
//   gameloop.control().scene_switch_requested = true;
//   std::move(gameloop).run();

#include "gameloop/game_control.hpp"
#include "gameloop/gameloop_timing.hpp"
#include "startup/game_info.hpp"
#include "startup/sdl_handles.hpp"

#include <memory>

namespace pawforge {

class Gameloop {
 public:
  // Starts the process (start_process: the logger, the fatal report, the
  // command line, whose help box or option error ends the process with code
  // 1, and the banner), then builds the subsystems (build_subsystems: SDL,
  // the stores, audio and the renderer). A failure to build is the fatal
  // error "Startup failed: {}". `argv[0]` is the program's own name.
  Gameloop(const GameInfo& info, int argc, const char* const argv[]);

  Gameloop(const Gameloop&) = delete;
  Gameloop& operator=(const Gameloop&) = delete;
  ~Gameloop();

  // Between start-up and the run the game binds its actions, adds its
  // package source and hands over its first scene here.
  GameControl& control() { return *control_; }

  // Runs frames until the window is closed (outside kiosk mode), the process
  // gets SIGTERM or SIGINT (in any mode) or a system sets quit_requested;
  // returns after ending the current scene and releasing everything the loop
  // owned.
  void run() &&;

 private:
  // SDL handles first, then the control part, then the current scene.
  void release();

  std::shared_ptr<SdlContext> sdl_context_;
  std::shared_ptr<EventQueue> event_queue_;
  std::unique_ptr<GameControl> control_;
  std::unique_ptr<BaseScene> current_scene_;
  GameloopTiming timing_;
  bool kiosk_ = false;
};

}  // namespace pawforge
