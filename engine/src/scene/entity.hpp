#pragma once

#include <cstdint>

namespace pawforge {

// Handle of one entity; it carries no data of its own. A handle whose
// generation is not the current one of its id is stale and names nothing.
struct Entity {
  // 0 for an id that was never freed; 1 more each time the id is freed.
  std::uint64_t generation = 0;
  // Index into the scene's entity table and into every store's index.
  std::uint32_t id = 0;

  friend bool operator==(const Entity&, const Entity&) = default;
};

}  // namespace pawforge
