/*
 * Holds the store factories kept by with and add_component until the scene creates a type's store
 * and takes its factory.
 */
#include "scene/spawn_builder.hpp"

#include "scene/scene_components.hpp"

namespace pawforge {

SpawnBuilder::SpawnBuilder() { factories_.reserve(MAX_COMPONENT_TYPES); }

std::optional<StoreFactory> SpawnBuilder::take_factory(ComponentTypeId type) {
  const auto found = factories_.find(type);
  if (found == factories_.end()) {
    return std::nullopt;
  }
  // Copied out before erase removes the entry.
  const StoreFactory factory = found->second;
  factories_.erase(found);
  return factory;
}

}  // namespace pawforge
