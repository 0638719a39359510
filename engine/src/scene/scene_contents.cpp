/*
 * Applies a scene's queued changes to its entity table and stores, keeping the entity and
 * component counters in step with them. apply_pending runs four passes in a fixed order, with
 * additions before removals, so an addition and a removal of one type queued together leave the
 * entity without it. Entities are records indexed by id; a handle matches only while its record is
 * live with the same generation, and live_record is the check each pass uses. A type's first
 * attachment creates its store from the factory the builder kept.
 */
#include "scene/scene_contents.hpp"

#include "base/panic.hpp"
#include "scene/missing_value.hpp"

#include <optional>
#include <utility>

namespace pawforge {

void SceneContents::apply_pending(SceneQueues& queues) {
  // A tick with nothing queued skips all four passes.
  if (!queues.dirty_) {
    return;
  }
  apply_spawns(queues);
  apply_additions(queues);
  apply_removals(queues);
  apply_despawns(queues);
  queues.dirty_ = false;
}

// Nothing queues while the queues are applied, so each one is worked through
// in place and then emptied, which keeps its capacity for the next tick.
void SceneContents::apply_spawns(SceneQueues& queues) {
  std::size_t begin = 0;
  for (const std::size_t end : queues.spawn_ends_) {
    Entity handle;
    // Freed ids are reused before new ones, and each freed handle already carries its bumped
    // generation.
    if (!queues.free_ids_.empty()) {
      handle = queues.free_ids_.front();
      queues.free_ids_.pop_front();
    } else {
      // A new id starts at generation 0 and lies just past the table, so write_entity_record
      // appends its record.
      handle = Entity{0, queues.next_id_};
      ++queues.next_id_;
    }
    write_entity_record(handle);
    // Last given first: the reverse of the order of SpawnBuilder::with.
    for (std::size_t i = end; i > begin; --i) {
      std::unique_ptr<Component>& component = queues.spawn_components_[i - 1];
      const ComponentTypeId type = component->type_id();
      attach_component(queues, handle, std::move(component), type);
    }
    begin = end;
  }
  queues.spawn_components_.clear();
  queues.spawn_ends_.clear();
}

void SceneContents::apply_additions(SceneQueues& queues) {
  // The queue is moved out and taken from the back, so additions attach in reverse of the order
  // they were queued.
  auto additions = std::exchange(queues.addition_queue_, {});
  while (!additions.empty()) {
    SceneQueues::Addition addition = std::move(additions.back());
    additions.pop_back();
    attach_component(queues, addition.entity, std::move(addition.component), addition.type);
  }
}

void SceneContents::apply_removals(SceneQueues& queues) {
  for (const SceneQueues::Removal& removal : queues.removal_queue_) {
    SceneComponents::Registration* registration = components_.find(removal.type);
    EntityRecord* record = live_record(removal.entity);
    // A removal is skipped when its type was never registered or its handle is stale.
    if (registration == nullptr || record == nullptr) {
      continue;
    }
    // The bit is cleared even when the store removes nothing; only a true result from remove
    // lowers the count.
    record->component_set.reset(registration->index);
    if (registration->store->remove(removal.entity)) {
      --component_count_;
    }
  }
  queues.removal_queue_.clear();
}

void SceneContents::apply_despawns(SceneQueues& queues) {
  for (const Entity handle : queues.despawn_queue_) {
    EntityRecord* record = live_record(handle);
    if (record == nullptr) {
      continue;
    }
    // Only stores whose bit is set are visited, through by_index_ without hashing.
    record->component_set.for_each([&](std::uint32_t index) {
      if (components_.store_at(index).remove(handle)) {
        --component_count_;
      }
    });
    record->live = false;
    // The record stays in the table; generation + 1 makes old handles to this id stale. For
    // example, despawning {generation 2, id 5} frees {3, 5}.
    queues.free_ids_.push_back(Entity{handle.generation + 1, handle.id});
    --entity_count_;
  }
  queues.despawn_queue_.clear();
}

void SceneContents::write_entity_record(Entity entity) {
  // An id may name an existing slot or lie exactly one past the end: with 4 records, id 4 appends
  // and id 5 is fatal.
  if (entity.id > entities_.size()) {
    PF_FATAL("Unexpected entity ID number. Got {}, expected {} or lower", entity.id, entities_.size());
  }
  if (entity.id == entities_.size()) {
    entities_.emplace_back();
  }
  EntityRecord& record = entities_[entity.id];
  record.live = true;
  // A reused slot drops the previous entity's component bits.
  record.component_set = ComponentSet{};
  record.generation = entity.generation;
  ++entity_count_;
}

void SceneContents::attach_component(SceneQueues& queues, Entity entity, std::unique_ptr<Component> component,
                                     ComponentTypeId type) {
  // Ids outside the table are ignored before any store is created.
  if (entity.id >= entities_.size()) {
    return;
  }
  SceneComponents::Registration* registration = components_.find(type);
  if (registration == nullptr) {
    // The limit is checked before the factory is taken out of the builder.
    components_.ensure_room_for_type();
    std::optional<StoreFactory> factory = queues.builder_.take_factory(type);
    if (!factory) {
      missing_value("no store factory for a spawned component type");
    }
    // take_factory erases the factory, so it serves only the one store it creates.
    registration = &components_.insert_store(type, factory->call());
  }
  // The store now exists even if the handle turns out stale.
  EntityRecord* record = live_record(entity);
  if (record == nullptr) {
    return;
  }
  record->component_set.set(registration->index);
  // The count rises only when add returns true.
  if (registration->store->add(entity, std::move(component))) {
    ++component_count_;
  }
}

EntityRecord* SceneContents::live_record(Entity entity) {
  if (entity.id >= entities_.size()) {
    return nullptr;
  }
  EntityRecord& record = entities_[entity.id];
  // A dead record, or one reused under a newer generation, rejects the handle.
  return record.live && record.generation == entity.generation ? &record : nullptr;
}

}  // namespace pawforge
