/*
 * Each call only records its change and sets dirty_, so the scene applies it after the system
 * returns.
 */
#include "scene/scene_control.hpp"

#include <iterator>

namespace pawforge {

void SceneQueues::spawn() {
  std::move(builder_.pending_.begin(), builder_.pending_.end(), std::back_inserter(spawn_components_));
  builder_.pending_.clear();
  // A spawn with no components gets an empty range.
  spawn_ends_.push_back(spawn_components_.size());
  dirty_ = true;
}

void SceneQueues::despawn(Entity entity) {
  despawn_queue_.push_back(entity);
  dirty_ = true;
}

}  // namespace pawforge
