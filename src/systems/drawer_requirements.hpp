#pragma once

// What a drawer reads must be there: every scene has logged at least one
// logic tick, which registers the stores and creates the singletons, before
// it is first drawn. A gap is a broken invariant.

#include "base/panic.hpp"
#include "scene/packed_component_store.hpp"
#include "scene/scene_components.hpp"

#include <source_location>
#include <string_view>

namespace grovewheel {

// Fatal when the scene has no store of T (`name` says which in the report).
template <class T>
const pawforge::PackedComponentStore<T>& required_store(
    const pawforge::SceneComponents& components, std::string_view name,
    std::source_location location = std::source_location::current()) {
  const pawforge::PackedComponentStore<T>* store = components.store<T>();
  if (store == nullptr) {
    pawforge::fatal(fmt::format("No {} store in the scene to draw from", name), location);
  }
  return *store;
}

// Fatal when the scene has no store of T or the store holds no singleton.
template <class T>
const T& required_singleton(const pawforge::SceneComponents& components, std::string_view name,
                            std::source_location location = std::source_location::current()) {
  const pawforge::PackedComponentStore<T>* store = components.store<T>();
  if (store == nullptr || !store->singleton()) {
    pawforge::fatal(fmt::format("No {} singleton in the scene to draw from", name), location);
  }
  return *store->singleton();
}

}  // namespace grovewheel
