#pragma once

#include "scene/component.hpp"
#include "scene/component_type_id.hpp"
#include "scene/entity.hpp"

#include <memory>

namespace pawforge {

// Interface of a per-type store, held by the scene as an owned object per
// component type. Only these operations are virtual; systems work on the
// concrete `PackedComponentStore<T>`.
class ComponentStore {
 public:
  virtual ~ComponentStore() = default;

  // True when the component now belongs to the entity in this store; false
  // when it was discarded (destroyed).
  virtual bool add(Entity entity, std::unique_ptr<Component> component) = 0;

  // True when the entity's component was removed.
  virtual bool remove(Entity entity) = 0;

  // nullptr when this store is not an S.
  template <class S>
  const S* downcast() const {
    return type_id() == component_type_id<S>() ? static_cast<const S*>(this) : nullptr;
  }

  template <class S>
  S* downcast_mut() {
    return type_id() == component_type_id<S>() ? static_cast<S*>(this) : nullptr;
  }

  // Takes the store over as an S; when it is not an S it is destroyed and
  // nullptr is returned.
  template <class S>
  static std::unique_ptr<S> downcast_owned(std::unique_ptr<ComponentStore> store) {
    if (!store || store->type_id() != component_type_id<S>()) {
      return nullptr;
    }
    return std::unique_ptr<S>(static_cast<S*>(store.release()));
  }

  // The id of the store's own concrete type (not of its component type).
  virtual ComponentTypeId type_id() const = 0;

 protected:
  ComponentStore() = default;
  ComponentStore(const ComponentStore&) = default;
  ComponentStore(ComponentStore&&) = default;
  ComponentStore& operator=(const ComponentStore&) = default;
  ComponentStore& operator=(ComponentStore&&) = default;
};

}  // namespace pawforge
