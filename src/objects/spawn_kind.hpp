#pragma once

#include <cstdint>

namespace grovewheel {

// The kinds of play-scene objects that spawn_object builds.
enum class SpawnKind : std::uint8_t {
  Skater = 0,
  Board = 1,
  SeedBag = 2,
  Seed = 3,
  Tree = 4,
  FlungTree = 5,
  WateringCan = 6,
  WaterDrop = 7,
  DroppedCan = 8,
  KnockedFruit = 9,
};

}  // namespace grovewheel
