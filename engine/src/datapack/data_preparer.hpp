#pragma once

#include "datapack/data_id.hpp"

namespace pawforge {

// A backend's maker of handles (a texture, a sound buffer) for one resource
// type T and handle type H, owned by its PreparedStore.
template <class T, class H>
class DataPreparer {
 public:
  DataPreparer() = default;
  DataPreparer(const DataPreparer&) = delete;
  DataPreparer& operator=(const DataPreparer&) = delete;
  virtual ~DataPreparer() = default;

  // Makes the handle of one resource. `data` is the data store's own copy:
  // the preparer may take what it uploads out of it (pixels, samples).
  virtual H prepare(T& data, DataId id) = 0;

  // Called before a handle is released at a sync that unprepares its id.
  virtual void unprepare(H& handle, DataId id) = 0;
};

}  // namespace pawforge
