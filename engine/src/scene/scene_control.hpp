#pragma once

#include "scene/component.hpp"
#include "scene/component_type_id.hpp"
#include "scene/entity.hpp"
#include "scene/spawn_builder.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace pawforge {

class SceneContents;

// The change queues of a scene and its entity ids. Systems only queue; the
// scene applies everything after the system call returns, spawns first,
// then additions, removals and despawns.
class SceneQueues {
 public:
  // Collects the components of the next spawn.
  SpawnBuilder& builder() { return builder_; }

  // Queues the spawn being built; the new entity's handle is decided when
  // the queue is applied.
  void spawn();

  // Queues a despawn; a stale or repeated handle is ignored then.
  void despawn(Entity entity);

  // Queues a component for an existing entity.
  template <class T>
  void add_component(Entity entity, T value) {
    static_assert(std::derived_from<T, Component>, "an added type derives from ComponentOf<T>");
    builder_.keep_factory<T>();
    addition_queue_.push_back(Addition{component_type_id<T>(), entity, std::make_unique<T>(std::move(value))});
    dirty_ = true;
  }

  // Queues the removal of an entity's component of type T.
  template <class T>
  void remove_component(Entity entity) {
    removal_queue_.push_back(Removal{component_type_id<T>(), entity});
    dirty_ = true;
  }

 private:
  friend class SceneContents;

  struct Addition {
    ComponentTypeId type;
    Entity entity;
    std::unique_ptr<Component> component;
  };

  struct Removal {
    ComponentTypeId type;
    Entity entity;
  };

  // Handles of freed ids, each already carrying its next generation; reused
  // first in, first out.
  std::deque<Entity> free_ids_;
  std::vector<Entity> despawn_queue_;
  std::vector<Addition> addition_queue_;
  std::vector<Removal> removal_queue_;
  // The queued spawns, flat so that a spawn costs no list of its own: spawn k
  // owns spawn_components_[spawn_ends_[k - 1], spawn_ends_[k]).
  std::vector<std::unique_ptr<Component>> spawn_components_;
  std::vector<std::size_t> spawn_ends_;
  SpawnBuilder builder_;
  // The id of the next entity when no freed id waits.
  std::uint32_t next_id_ = 0;
  // Set by every queued change, cleared when the queues are applied.
  bool dirty_ = false;
};

// What thinkers receive as the scene's control: the queues, and the scene
// type's own value.
template <class T>
class SceneControl : public SceneQueues {
 public:
  T scene_type{};
};

}  // namespace pawforge
