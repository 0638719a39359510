#pragma once

#include "datapack/borrow_cell.hpp"
#include "datapack/data_id.hpp"

#include <unordered_set>

namespace pawforge {

// What a data store tells its prepared store between two syncs.
struct DataStoreLinkSets {
  // Ids loaded since the last sync; the package load adds to it.
  std::unordered_set<DataId> to_prepare;
  // Ids whose handles go at the next sync; nothing in the engine adds to it.
  std::unordered_set<DataId> to_unprepare;
};

// Shared (std::shared_ptr) by one DataStore and one PreparedStore, and
// borrowed for each short use: link->borrow_mut()->to_prepare.insert(id).
using DataStoreLink = BorrowCell<DataStoreLinkSets>;

}  // namespace pawforge
