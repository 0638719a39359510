#pragma once

#include "scene/component_store.hpp"

namespace pawforge {

// Stands in the scene's store map while a system has borrowed the real
// store. It holds nothing: whatever is given to it is discarded.
class NullComponentStore final : public ComponentStore {
 public:
  bool add(Entity entity, std::unique_ptr<Component> component) override;
  bool remove(Entity entity) override;
  ComponentTypeId type_id() const override;
};

}  // namespace pawforge
