#pragma once

// Scene-wide values, each held in its store's singleton slot and never
// attached to an entity (the camera system also follows Cameras on entities,
// though nothing here attaches one). Whoever needs one first creates it with
// these values.

#include "datapack/data_id.hpp"
#include "scene/component.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace grovewheel {

// Logic ticks in a second of the round's clock.
inline constexpr std::uint32_t TICKS_PER_SECOND = 60;
// The length of a round.
inline constexpr std::uint32_t ROUND_TICKS = 100 * TICKS_PER_SECOND;

// The play scene's round.
struct GameState : pawforge::ComponentOf<GameState> {
  std::uint32_t seeds = 120;  // seeds the skater may still toss
  std::uint32_t fruit = 0;    // the score
  std::uint32_t timer = ROUND_TICKS;  // ticks left in the round
  // Ticks since the round ended; the round is over exactly when it is not 0.
  std::uint32_t end_counter = 0;
};

inline bool round_over(const GameState& state) { return state.end_counter != 0; }

// The view: the world point drawn at the top-left corner of the base frame.
struct Camera : pawforge::ComponentOf<Camera> {
  double x = 0.0;  // target
  double y = 0.0;
  double cur_x = 0.0;  // current view position
  double cur_y = 0.0;
  double prev_x = 0.0;  // view position of the previous tick
  double prev_y = 0.0;
  double min_x = 0.0;  // bounds of the target
  double min_y = 0.0;
  double max_x = 1024.0;
  double max_y = 1024.0;
};

// The play scene's tile map; the tiles themselves are compiled in.
struct Tilemap : pawforge::ComponentOf<Tilemap> {
  pawforge::DataId sheet = 0;  // "tiles.png" of package "common"
};

// The title scene's pages.
struct TitleState : pawforge::ComponentOf<TitleState> {
  std::uint32_t counter = 120;
  std::uint32_t page = 0;  // 0 to 8
  // The typed part of a page in the left and the right box.
  std::optional<std::string> text_a;
  std::optional<std::string> text_b;
  // Which box the current page is typed into.
  bool typing_a = false;
  bool typing_b = false;
};

}  // namespace grovewheel
