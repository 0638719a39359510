/*
 * Keeps one registration per component type, holding its store and a dense index given in
 * registration order. A registration is reached by hash through registrations_ or by index through
 * by_index_. New types enter only through insert_store, which checks the type limit and then
 * appends to types_ and by_index_ together, so index k names both types_[k] and by_index_[k].
 * exchange_store swaps only the store pointer, which is how borrowing keeps a type's entry and
 * index.
 */
#include "scene/scene_components.hpp"

#include "base/panic.hpp"

namespace pawforge {

SceneComponents::SceneComponents() {
  registrations_.reserve(MAX_COMPONENT_TYPES);
  types_.reserve(MAX_COMPONENT_TYPES);
  by_index_.reserve(MAX_COMPONENT_TYPES);
}

void SceneComponents::register_store(ComponentTypeId type, const StoreFactory& factory) {
  // A registered type keeps its store, borrowed or not, and the factory is never called for it.
  if (find(type) != nullptr) {
    return;
  }
  insert_store(type, factory.call());
}

std::optional<std::uint32_t> SceneComponents::type_index(ComponentTypeId type) const {
  const Registration* registration = find(type);
  if (registration == nullptr) {
    return std::nullopt;
  }
  return registration->index;
}

SceneComponents::Registration* SceneComponents::find(ComponentTypeId type) {
  const auto found = registrations_.find(type);
  return found != registrations_.end() ? &found->second : nullptr;
}

const SceneComponents::Registration* SceneComponents::find(ComponentTypeId type) const {
  const auto found = registrations_.find(type);
  return found != registrations_.end() ? &found->second : nullptr;
}

ComponentStore* SceneComponents::find_store(ComponentTypeId type) {
  Registration* registration = find(type);
  return registration != nullptr ? registration->store.get() : nullptr;
}

const ComponentStore* SceneComponents::find_store(ComponentTypeId type) const {
  const Registration* registration = find(type);
  return registration != nullptr ? registration->store.get() : nullptr;
}

void SceneComponents::ensure_room_for_type() const {
  if (types_.size() >= MAX_COMPONENT_TYPES) {
    PF_FATAL("Too many component types in this scene! Limit is {}", MAX_COMPONENT_TYPES);
  }
}

SceneComponents::Registration& SceneComponents::insert_store(ComponentTypeId type,
                                                             std::unique_ptr<ComponentStore> store) {
  ensure_room_for_type();
  // The index is the count before insertion: the first type gets 0, the tenth gets 9.
  const auto index = static_cast<std::uint32_t>(types_.size());
  Registration& registration =
      registrations_.emplace(type, Registration{std::move(store), index}).first->second;
  types_.push_back(type);
  by_index_.push_back(&registration);
  return registration;
}

std::unique_ptr<ComponentStore> SceneComponents::exchange_store(ComponentTypeId type,
                                                                std::unique_ptr<ComponentStore> store) {
  // The type must be registered here; borrow_store registers it first and return_store checks it.
  return std::exchange(find(type)->store, std::move(store));
}

}  // namespace pawforge
