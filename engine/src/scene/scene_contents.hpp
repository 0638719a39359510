#pragma once

#include "scene/component.hpp"
#include "scene/component_type_id.hpp"
#include "scene/entity.hpp"
#include "scene/entity_record.hpp"
#include "scene/scene_components.hpp"
#include "scene/scene_control.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace pawforge {

// The part of a scene that does not depend on its scene type: the stores,
// the entity table, the two counters, and the application of the queues.
class SceneContents {
 public:
  SceneComponents& components() { return components_; }
  const SceneComponents& components() const { return components_; }

  // Indexed by entity id; it only grows.
  const std::vector<EntityRecord>& entities() const { return entities_; }

  std::uint32_t entity_count() const { return entity_count_; }
  std::uint32_t component_count() const { return component_count_; }

  // Applies every queue of `queues` when a change is queued: spawns,
  // additions, removals, despawns, in that order.
  void apply_pending(SceneQueues& queues);

  // Makes the record of entity.id live, empty, with the handle's generation.
  // Fatal when the id lies past the end of the table.
  void write_entity_record(Entity entity);

  // Gives the component to the store of `type`, creating the store from the
  // builder's factory when it is the type's first.
  void attach_component(SceneQueues& queues, Entity entity, std::unique_ptr<Component> component,
                        ComponentTypeId type);

 private:
  void apply_spawns(SceneQueues& queues);
  void apply_additions(SceneQueues& queues);
  void apply_removals(SceneQueues& queues);
  void apply_despawns(SceneQueues& queues);

  // The record when the handle names its live entity, else nullptr.
  EntityRecord* live_record(Entity entity);

  SceneComponents components_;
  std::vector<EntityRecord> entities_;
  std::uint32_t entity_count_ = 0;
  std::uint32_t component_count_ = 0;
};

}  // namespace pawforge
