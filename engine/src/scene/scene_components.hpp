#pragma once

#include "scene/component_store.hpp"
#include "scene/component_type_id.hpp"
#include "scene/missing_value.hpp"
#include "scene/null_component_store.hpp"
#include "scene/packed_component_store.hpp"
#include "scene/store_factory.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <vector>

namespace pawforge {

class SceneContents;

// The most component types one scene can register.
inline constexpr std::uint32_t MAX_COMPONENT_TYPES = 1024;

// The scene's stores, one per registered component type; what thinkers and
// drawers receive as the scene itself.
//
// A system that needs one store uses it in place (store_mut, or store for
// drawers); a system that needs several at once borrows them and returns
// every one before its call ends, most simply through BorrowedStore
// (scene/borrowed_store.hpp), which returns each at the end of its scope.
class SceneComponents {
 public:
  SceneComponents();

  // Makes sure the scene has a store for T; type indices are given in order
  // of registration.
  template <class T>
  void register_type() {
    register_store(component_type_id<T>(), StoreFactory::of<T>());
  }

  // The same by type id: when the scene has no store for `type`, registers
  // it with a store made by `factory`.
  void register_store(ComponentTypeId type, const StoreFactory& factory);

  // The store of T in place, read-only, without registering; nullptr when
  // the scene has none or it is borrowed at the time.
  template <class T>
  const PackedComponentStore<T>* store() const {
    const ComponentStore* entry = find_store(component_type_id<T>());
    return entry != nullptr ? entry->downcast<PackedComponentStore<T>>() : nullptr;
  }

  // The store of T in place, registering T first when needed. Fatal while
  // the store is borrowed.
  template <class T>
  PackedComponentStore<T>& store_mut(std::source_location location = std::source_location::current()) {
    register_type<T>();
    auto* typed = find_store(component_type_id<T>())->template downcast_mut<PackedComponentStore<T>>();
    if (typed == nullptr) {
      missing_value("component store used in place while it is borrowed", location);
    }
    return *typed;
  }

  // Takes the store of T out of the scene (registering T first when
  // needed); a NullComponentStore stands in for it until return_store.
  // Fatal when the store is already borrowed.
  template <class T>
  std::unique_ptr<PackedComponentStore<T>> borrow_store(
      std::source_location location = std::source_location::current()) {
    const ComponentTypeId id = component_type_id<T>();
    register_type<T>();
    auto typed = ComponentStore::downcast_owned<PackedComponentStore<T>>(
        exchange_store(id, std::make_unique<NullComponentStore>()));
    if (!typed) {
      missing_value("component store borrowed while it is already borrowed", location);
    }
    return typed;
  }

  // Puts a borrowed store back. Fatal when the scene has no entry for T.
  template <class T>
  void return_store(std::unique_ptr<PackedComponentStore<T>> store,
                    std::source_location location = std::source_location::current()) {
    const ComponentTypeId id = component_type_id<T>();
    if (find_store(id) == nullptr) {
      missing_value("returned component store has no entry in the scene", location);
    }
    exchange_store(id, std::move(store));
  }

  // The registered types in order of registration.
  const std::vector<ComponentTypeId>& types() const { return types_; }

  std::optional<std::uint32_t> type_index(ComponentTypeId type) const;

 private:
  friend class SceneContents;

  // A registered type's store (or its stand-in while borrowed) and its type
  // index, kept in one entry: they come and stay together, and one lookup
  // serves both.
  struct Registration {
    std::unique_ptr<ComponentStore> store;
    std::uint32_t index;
  };

  Registration* find(ComponentTypeId type);
  const Registration* find(ComponentTypeId type) const;

  ComponentStore* find_store(ComponentTypeId type);
  const ComponentStore* find_store(ComponentTypeId type) const;

  // The store of a type index, without hashing.
  ComponentStore& store_at(std::uint32_t index) { return *by_index_[index]->store; }

  // Fatal when MAX_COMPONENT_TYPES types are registered already.
  void ensure_room_for_type() const;

  // Registers the type with its store and the next type index. Fatal past
  // MAX_COMPONENT_TYPES.
  Registration& insert_store(ComponentTypeId type, std::unique_ptr<ComponentStore> store);

  // Swaps the map's store for `store` and hands back the one that was there.
  std::unique_ptr<ComponentStore> exchange_store(ComponentTypeId type, std::unique_ptr<ComponentStore> store);

  ComponentTypeMap<Registration> registrations_;
  std::vector<ComponentTypeId> types_;
  // Entries of registrations_ by type index; map entries never move.
  std::vector<Registration*> by_index_;
};

}  // namespace pawforge
