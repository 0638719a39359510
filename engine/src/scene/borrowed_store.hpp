#pragma once

#include "scene/packed_component_store.hpp"
#include "scene/scene_components.hpp"

#include <memory>
#include <utility>

namespace pawforge {

// One store taken out of the scene for the length of a scope and handed back
// when it ends, so that a system can hold several stores mutably at once.
// Declare them in borrowing order; they return in reverse. Borrow inside the
// system call only: the stores must be back before it returns.
//
//   BorrowedStore<Body> bodies(components);
//   BorrowedStore<Sprite> sprites(components);
//   for (auto& [body, entity] : bodies->flush_removals()) {
//     if (Sprite* sprite = sprites->get_mut(entity)) { ... }
//   }
template <class T>
class BorrowedStore {
 public:
  explicit BorrowedStore(SceneComponents& components)
      : components_(components), store_(components.borrow_store<T>()) {}
  BorrowedStore(const BorrowedStore&) = delete;
  BorrowedStore& operator=(const BorrowedStore&) = delete;
  ~BorrowedStore() { components_.return_store(std::move(store_)); }

  PackedComponentStore<T>& operator*() { return *store_; }
  PackedComponentStore<T>* operator->() { return store_.get(); }

 private:
  SceneComponents& components_;
  std::unique_ptr<PackedComponentStore<T>> store_;
};

}  // namespace pawforge
