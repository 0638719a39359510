#pragma once

// The frames of one run: events, logic ticks at the fixed rate, drawing,
// pacing, present, the profiling second and scene switches. It works on the
// parts the Gameloop owns and reads time from the clock it is given.

#include "gameloop/clock.hpp"
#include "gameloop/game_control.hpp"
#include "gameloop/gameloop_timing.hpp"

#include <memory>

namespace pawforge {

class MainLoop {
 public:
  MainLoop(GameControl& control, std::unique_ptr<BaseScene>& current_scene, GameloopTiming& timing, bool kiosk,
           Clock& clock);

  // "START GAMELOOP", frames until the loop ends, "END GAMELOOP" and the
  // current scene's end. Releasing the parts is the owner's business.
  void run();

  // One frame; false when the loop is to end (the quit flag, a close request
  // outside kiosk mode, or SIGTERM or SIGINT), in which case nothing else of
  // it ran.
  bool run_frame();

 private:
  // False on an event that ends the loop.
  bool poll_events();
  void run_logic_ticks();
  void draw_scene();
  void switch_scene();

  GameControl& control_;
  std::unique_ptr<BaseScene>& current_scene_;
  GameloopTiming& timing_;
  bool kiosk_;
  Clock& clock_;
};

}  // namespace pawforge
