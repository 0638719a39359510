#pragma once

#include "scene/component_store.hpp"
#include "scene/packed_component_store.hpp"

#include <memory>

namespace pawforge {

// Creates the empty store of one component type; kept by the spawn builder
// until the scene first needs a store of that type.
class StoreFactory {
 public:
  template <class T>
  static StoreFactory of() {
    return StoreFactory(&make_store<T>);
  }

  std::unique_ptr<ComponentStore> call() const { return create_(); }

 private:
  using Create = std::unique_ptr<ComponentStore> (*)();

  explicit StoreFactory(Create make) : create_(make) {}

  template <class T>
  static std::unique_ptr<ComponentStore> make_store() {
    return std::make_unique<PackedComponentStore<T>>();
  }

  Create create_;
};

}  // namespace pawforge
