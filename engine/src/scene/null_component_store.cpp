#include "scene/null_component_store.hpp"

namespace pawforge {

bool NullComponentStore::add(Entity, std::unique_ptr<Component>) { return false; }

bool NullComponentStore::remove(Entity) { return false; }

ComponentTypeId NullComponentStore::type_id() const { return component_type_id<NullComponentStore>(); }

}  // namespace pawforge
