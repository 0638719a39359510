#include "scene/scene_components.hpp"

#include "gameloop/panic.hpp"

namespace pawforge {

SceneComponents::SceneComponents() { type_indices_.reserve(MAX_COMPONENT_TYPES); }

std::optional<std::uint32_t> SceneComponents::type_index(ComponentTypeId type) const {
  const auto found = type_indices_.find(type);
  if (found == type_indices_.end()) {
    return std::nullopt;
  }
  return found->second;
}

void SceneComponents::register_store(ComponentTypeId type, const StoreFactory& factory) {
  if (stores_.contains(type)) {
    return;
  }
  insert_store(type, factory.call());
}

const ComponentStore* SceneComponents::find_store(ComponentTypeId type) const {
  const auto found = stores_.find(type);
  return found != stores_.end() ? found->second.get() : nullptr;
}

ComponentStore* SceneComponents::find_store(ComponentTypeId type) {
  const auto found = stores_.find(type);
  return found != stores_.end() ? found->second.get() : nullptr;
}

void SceneComponents::ensure_room_for_type() const {
  if (types_.size() >= MAX_COMPONENT_TYPES) {
    PF_FATAL("Too many component types in this scene! Limit is {}", MAX_COMPONENT_TYPES);
  }
}

void SceneComponents::insert_store(ComponentTypeId type, std::unique_ptr<ComponentStore> store) {
  ensure_room_for_type();
  stores_.emplace(type, std::move(store));
  type_indices_.emplace(type, static_cast<std::uint32_t>(types_.size()));
  types_.push_back(type);
}

std::unique_ptr<ComponentStore> SceneComponents::exchange_store(ComponentTypeId type,
                                                                std::unique_ptr<ComponentStore> store) {
  return std::exchange(stores_.at(type), std::move(store));
}

}  // namespace pawforge
