#pragma once

#include "scene/component.hpp"
#include "scene/component_type_id.hpp"
#include "scene/store_factory.hpp"

#include <concepts>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pawforge {

class SceneContents;
class SceneQueues;

// Collects the components of the entity being spawned; SceneControl::spawn
// queues them. Each type given here also leaves its store factory, so that
// the scene can create the store when the type is first attached.
class SpawnBuilder {
 public:
  SpawnBuilder();

  template <class T>
  SpawnBuilder& with(T value) {
    static_assert(std::derived_from<T, Component>, "a spawned type derives from ComponentOf<T>");
    keep_factory<T>();
    pending_.push_back(std::make_unique<T>(std::move(value)));
    return *this;
  }

 private:
  friend class SceneContents;
  friend class SceneQueues;

  template <class T>
  void keep_factory() {
    factories_.try_emplace(component_type_id<T>(), StoreFactory::of<T>());
  }

  // Hands over the type's factory and forgets it.
  std::optional<StoreFactory> take_factory(ComponentTypeId type);

  ComponentTypeMap<StoreFactory> factories_;
  std::vector<std::unique_ptr<Component>> pending_;
};

}  // namespace pawforge
