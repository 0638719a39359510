#pragma once

// A backend's handles (textures, sound buffers) for the resources of one
// DataStore, indexed by the same DataIds. The two stores share a link in
// which the data store notes the ids it loads; each sync prepares exactly
// those, so loading never touches the GPU or the audio device.
//
//   auto created = PreparedStore<Sheet, SheetTexture>::create(sheet_store,
//                                                            std::make_unique<SheetPreparer>(...));
//   if (!created) return fail(display_text(created.error()));   // AlreadyConnected
//   PreparedStore<Sheet, SheetTexture> textures = std::move(*created);
//   ...
//   if (auto synced = textures.sync(sheet_store); !synced) { /* WrongDataStore */ }
//   if (const SheetTexture* texture = textures.get(id)) { /* draw with it */ }
//
// A data store can be linked once in its life: create it before any package
// loads, since ids loaded earlier never get handles.

#include "datapack/data_id.hpp"
#include "datapack/data_preparer.hpp"
#include "datapack/data_store.hpp"
#include "datapack/data_store_link.hpp"
#include "datapack/prepared_store_error.hpp"

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pawforge {

template <class T, class H>
class PreparedStore {
 public:
  // Links the data store to a new prepared store. A store that is linked
  // already gives AlreadyConnected; the preparer is then released and the
  // store left as it was.
  static std::expected<PreparedStore, PreparedStoreError> create(DataStore<T>& data_store,
                                                                 std::unique_ptr<DataPreparer<T, H>> preparer) {
    if (data_store.link_) {
      return std::unexpected(PreparedStoreError::AlreadyConnected);
    }
    auto link = std::make_shared<DataStoreLink>();
    data_store.link_ = link;
    return PreparedStore(std::move(preparer), std::move(link));
  }

  PreparedStore(const PreparedStore&) = delete;
  PreparedStore& operator=(const PreparedStore&) = delete;
  PreparedStore(PreparedStore&&) noexcept = default;
  PreparedStore& operator=(PreparedStore&&) noexcept = default;

  // Releases the handles queued for it, then prepares every id loaded since
  // the last sync whose slot holds a resource, and empties both queues. Only
  // the data store this one was created on is accepted (by the identity of
  // the link): any other gives WrongDataStore and changes nothing.
  std::expected<void, PreparedStoreError> sync(DataStore<T>& data_store) {
    if (!data_store.link_ || data_store.link_ != link_) {
      return std::unexpected(PreparedStoreError::WrongDataStore);
    }
    {
      const Borrowed<DataStoreLinkSets> sets = link_->borrow_mut();
      for (const DataId id : sets->to_unprepare) {
        if (id < handles_.size() && handles_[id]) {
          preparer_->unprepare(*handles_[id], id);
          handles_[id].reset();
        }
      }
    }
    {
      const Borrowed<DataStoreLinkSets> sets = link_->borrow_mut();
      auto& slots = data_store.slots_;
      for (const DataId id : sets->to_prepare) {
        if (id >= slots.size() || !slots[id]) {
          continue;
        }
        if (handles_.size() <= id) {
          handles_.resize(static_cast<std::size_t>(id) + 1);
        }
        // The new handle is made first; the one it replaces goes after.
        handles_[id].emplace(preparer_->prepare(*slots[id], id));
      }
    }
    link_->borrow_mut()->to_unprepare.clear();
    link_->borrow_mut()->to_prepare.clear();
    return {};
  }

  // The handle of an id, or nullptr when the id is at or past the end of the
  // handles or has none (not loaded yet, or its load failed).
  const H* get(DataId id) const {
    if (id >= handles_.size() || !handles_[id]) {
      return nullptr;
    }
    return &*handles_[id];
  }

  const std::vector<std::optional<H>>& handles() const { return handles_; }

 private:
  PreparedStore(std::unique_ptr<DataPreparer<T, H>> preparer, std::shared_ptr<DataStoreLink> link)
      : link_(std::move(link)), preparer_(std::move(preparer)) {}

  // Declared in reverse so that the handles are released first, while the
  // preparer (which may hold the context they were made in) still lives.
  std::shared_ptr<DataStoreLink> link_;
  std::unique_ptr<DataPreparer<T, H>> preparer_;
  std::vector<std::optional<H>> handles_;
};

}  // namespace pawforge
