#pragma once

// Reaches into a DataStore where no operation of the engine does: a
// resource put into a slot by hand (nothing loads shaders from packages) and
// the names whose ids a package load restores (nothing retains any).

#include "datapack/data_id.hpp"
#include "datapack/data_store.hpp"

#include <utility>

namespace pawforge_test {

struct DataStoreSeam {
  // The store's slots reach past the id afterwards, as after a load.
  template <class T>
  static void put(pawforge::DataStore<T>& store, pawforge::DataId id, T resource) {
    store.grow_slots_past(id);
    store.slots_[id].emplace(std::move(resource));
  }

  template <class T>
  static pawforge::PackageIds& retained_ids(pawforge::DataStore<T>& store) {
    return store.retained_ids_;
  }
};

}  // namespace pawforge_test
