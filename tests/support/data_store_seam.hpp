#pragma once

// Reaches into a DataStore where no operation of the engine does: a
// resource put into a slot by hand (nothing loads shaders from packages) and
// the names whose ids a package load restores (nothing retains any).

#include "datapack/data_id.hpp"
#include "datapack/data_store.hpp"

#include <algorithm>
#include <utility>

namespace pawforge_test {

struct DataStoreSeam {
  // Leaves the store as a load of that one id would: the next id past it,
  // the slots reaching the next id, and the id queued for the prepared store
  // linked to the store, if there is one.
  template <class T>
  static void put(pawforge::DataStore<T>& store, pawforge::DataId id, T resource) {
    store.next_id_ = std::max(store.next_id_, id + 1);
    store.grow_slots_past(store.next_id_);
    store.slots_[id].emplace(std::move(resource));
    if (store.link_) {
      store.link_->borrow_mut()->to_prepare.insert(id);
    }
  }

  template <class T>
  static pawforge::PackageIds& retained_ids(pawforge::DataStore<T>& store) {
    return store.retained_ids_;
  }
};

}  // namespace pawforge_test
