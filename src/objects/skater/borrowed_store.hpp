#pragma once

#include "scene/packed_component_store.hpp"
#include "scene/scene_components.hpp"

#include <memory>
#include <utility>

namespace grovewheel {

// One store taken out of the scene for the length of a pass and handed back
// when it goes out of scope; declare them in borrowing order, they return
// in reverse.
template <class T>
class BorrowedStore {
 public:
  explicit BorrowedStore(pawforge::SceneComponents& components)
      : components_(components), store_(components.borrow_store<T>()) {}
  BorrowedStore(const BorrowedStore&) = delete;
  BorrowedStore& operator=(const BorrowedStore&) = delete;
  ~BorrowedStore() { components_.return_store(std::move(store_)); }

  pawforge::PackedComponentStore<T>& operator*() { return *store_; }
  pawforge::PackedComponentStore<T>* operator->() { return store_.get(); }

 private:
  pawforge::SceneComponents& components_;
  std::unique_ptr<pawforge::PackedComponentStore<T>> store_;
};

}  // namespace grovewheel
