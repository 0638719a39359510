#pragma once

#include "scene/packed_component_store.hpp"
#include "scene/scene_components.hpp"

#include <concepts>
#include <optional>
#include <source_location>

namespace pawforge {

// A store's singleton, created from `make()` when the store holds none:
// whoever needs a scene-wide value first creates it.
//
//   GameState& round = singleton_or_default<GameState>(components);
//   Tilemap& map = singleton_or_make(components.store_mut<Tilemap>(), [&] {
//     Tilemap made;
//     made.sheet = tiles;  // looked up only when the map is made
//     return made;
//   });
template <class T, std::invocable Make>
T& singleton_or_make(PackedComponentStore<T>& store, Make&& make) {
  std::optional<T>& slot = store.singleton_mut();
  if (!slot) {
    slot.emplace(make());
  }
  return *slot;
}

// The same, created with T's default values.
template <class T>
T& singleton_or_default(PackedComponentStore<T>& store) {
  return singleton_or_make(store, [] { return T(); });
}

// The singleton of the scene's store of T, registering the store when absent.
template <class T>
T& singleton_or_default(SceneComponents& components,
                        std::source_location location = std::source_location::current()) {
  return singleton_or_default(components.store_mut<T>(location));
}

}  // namespace pawforge
