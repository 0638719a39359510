#pragma once

// Runs one thinker on a scene's stores and queues the way a scene does:
// the queued changes are applied after every call. Keys are scripted per
// tick; each action is bound to a key of its own name.

#include "gameloop/game_control.hpp"
#include "gameloop/input.hpp"
#include "scene/scene_contents.hpp"
#include "scene/scene_control.hpp"
#include "scene/thinker_system.hpp"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace grovewheel_test {

class HeldKeys final : public pawforge::KeySource {
 public:
  bool is_down(std::string_view key_name) const override { return held.contains(std::string(key_name)); }
  std::set<std::string> held;
};

template <class T>
class ThinkerDriver {
 public:
  ThinkerDriver(pawforge::ThinkerSystem<T>& thinker, pawforge::GameControl& game) : thinker_(thinker), game_(game) {}

  void start() {
    thinker_.start(contents.components(), control, game_);
    contents.apply_pending(control);
  }

  // One tick: the keys in `keys.held` are read, then the thinker thinks.
  void think() {
    game_.input.update(keys);
    thinker_.think(contents.components(), control, game_);
    contents.apply_pending(control);
  }

  void think_times(int count) {
    for (int i = 0; i < count; ++i) {
      think();
    }
  }

  // One think per entry of `ticks`, holding that entry's keys, up to the
  // think that asks for a scene switch: its index, or -1 when none does.
  int think_until_switch(const std::vector<std::set<std::string>>& ticks) {
    for (std::size_t tick = 0; tick < ticks.size(); ++tick) {
      keys.held = ticks[tick];
      think();
      if (game_.scene_switch_requested) {
        return static_cast<int>(tick);
      }
    }
    return -1;
  }

  void end() {
    thinker_.end(contents.components(), control, game_);
    contents.apply_pending(control);
  }

  pawforge::SceneComponents& components() { return contents.components(); }

  pawforge::SceneContents contents;
  pawforge::SceneControl<T> control;
  HeldKeys keys;

 private:
  pawforge::ThinkerSystem<T>& thinker_;
  pawforge::GameControl& game_;
};

}  // namespace grovewheel_test
