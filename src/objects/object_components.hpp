#pragma once

// The components that give an object its part in the rules: the skater, the
// objects that fly, feed planting spots, and the can, bags and spots.

#include "datapack/data_id.hpp"
#include "scene/component.hpp"

#include <cstdint>
#include <optional>

namespace grovewheel {

// The skater's speed limit on the flat: where a round starts it and where a
// bail sets it back; the quarter pipes raise it.
inline constexpr double FLAT_SPEED_LIMIT = 4.0;

// The player's skater.
struct Skater : pawforge::ComponentOf<Skater> {
  double charge = 0.0;      // ticks the ollie action has been held
  double look_ahead = 0.0;  // camera lead along x, -96 to 96
  // Largest |vx| that pushing reaches; the quarter pipes raise it up to
  // their MAX_SPEED_LIMIT (systems/skater/skater_pipes.cpp).
  double speed_limit = FLAT_SPEED_LIMIT;
  double ramp_speed = 0.0;  // angular speed on a quarter pipe, radians per tick
  double ramp_angle = 0.0;  // angle on the quarter pipe's circle, 0 to π
  std::uint32_t bail_timer = 0;  // 0 when riding; counts the ticks of a bail
  std::uint32_t seed_run = 0;    // seeds tossed in the current toss run
  std::uint32_t seed_block = 0;  // ticks during which no seed may be tossed
  std::uint32_t fruit_hits = 0;  // fruit-bearing trees run into
  bool grounded = true;          // standing on ground, a tile or a quarter pipe
  bool pushing = false;          // pushed off this tick
  bool boardsliding = false;     // riding a rail this tick
  bool facing_left = false;
  bool on_ramp = false;    // on a quarter pipe, riding or in the air above it
  bool left_ramp = false;  // that quarter pipe is the one at the left end
};

// An object flying under gravity and bouncing off the tile map.
struct Tossed : pawforge::ComponentOf<Tossed> {
  double bounce = 0.0;    // share of the speed kept, reversed, on a collision's axis
  double friction = 0.0;  // share of the other two speeds lost in a collision
  std::int32_t life = 0;  // ticks left; blinks in the last 60, removed at 0
  float spin = 0.0f;      // added to the Sprite's rotation each tick
  pawforge::DataId impact_sound = 0;  // sound of a hard impact; 0 means none
  bool gravity = false;
};

// A seed or a water drop that feeds the planting spot it comes down on.
struct TreeFeed : pawforge::ComponentOf<TreeFeed> {
  bool is_water = false;
};

struct WateringCan : pawforge::ComponentOf<WateringCan> {
  // Where the can returns when put down.
  double home_x = 0.0;
  double home_y = 0.0;
  double home_z = 0.0;
  std::uint32_t water = 0;  // drops left to pour
  bool carried = false;
  bool facing_left = false;  // copied from the skater while carried
};

struct SeedBag : pawforge::ComponentOf<SeedBag> {
  std::optional<double> base_z;  // rest height, set on the bag system's first tick
  std::uint32_t frame = 0;       // bob phase counter
  // Ticks until the bag can be collected again and is shown; 0 = available.
  std::uint32_t hide_timer = 0;
};

// Seeds, and then drops of water, that take a planting spot to its next
// stage; water counts only once the spot has this many seeds.
inline constexpr std::uint32_t FEEDS_PER_STAGE = 4;

// A planting spot and the tree that grows on it.
struct Tree : pawforge::ComponentOf<Tree> {
  std::uint32_t seeds = 0;
  std::uint32_t water = 0;  // drops received once it has four seeds
  bool grown = false;
  bool has_fruit = false;
};

}  // namespace grovewheel
