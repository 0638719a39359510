#pragma once

// A typed store of resources, found by (package, name) and addressed by
// DataId. The first lookup in a package loads every file of the type from
// that package at once; later lookups in it touch no file.
//
//   auto sources = std::make_shared<SourceManager>();
//   sources->add_source(std::make_unique<FilesystemSource>("data"));
//   DataStore<Sheet> sheets(sources);
//   std::expected<DataId, DataError> id = sheets.get_id("common", "objects.png");
//   DataId must_exist = lookup_or_fatal(sheets, "common", "objects.png");
//
// Names are paths below the type folder with the ending ("ui/font.png"),
// matched byte for byte. T must be a DataObject to be looked up or loaded; a
// store of another type (shaders) can only be linked and synced.

#include "base/text_map.hpp"
#include "datapack/data_error.hpp"
#include "datapack/data_id.hpp"
#include "datapack/data_object.hpp"
#include "datapack/data_store_link.hpp"
#include "datapack/source_manager.hpp"

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pawforge_test {
struct DataStoreSeam;
}

namespace pawforge {

template <class T, class H>
class PreparedStore;

// Resource name to id, within one package.
using NameIds = TextMap<DataId>;
// Package name to its resource names.
using PackageIds = TextMap<NameIds>;

template <class T>
class DataStore {
 public:
  explicit DataStore(std::shared_ptr<SourceManager> source_manager) : source_manager_(std::move(source_manager)) {}
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;
  DataStore(DataStore&&) noexcept = default;
  DataStore& operator=(DataStore&&) noexcept = default;

  // The id of a resource, loading its package on first use. A package whose
  // load failed counts as loaded with no resources: later lookups in it give
  // DataNotFound without reading again.
  std::expected<DataId, DataError> get_id(std::string_view package, std::string_view name)
    requires DataObject<T>
  {
    auto loaded = package_ids_.find(package);
    if (loaded == package_ids_.end()) {
      if (auto result = load_package(package); !result) {
        return std::unexpected(std::move(result.error()));
      }
      loaded = package_ids_.find(package);
    }
    const auto named = loaded->second.find(name);
    if (named == loaded->second.end()) {
      return std::unexpected(DataError::data_not_found());
    }
    return named->second;
  }

  // Loads one package's files of this type; nothing when it is loaded
  // already. The ids of a package are consecutive, in the order the source
  // lists its files, and are committed only after the whole listing has been
  // read: a failed load leaves no resource and uses up no id. The files are
  // opened and loaded one after another in listing order, and the first
  // failure ends the load: no file after it is opened. The type's load must
  // start no lookup in any store, since the source list stays borrowed.
  std::expected<void, DataError> load_package(std::string_view package)
    requires DataObject<T>
  {
    if (package.find('/') != std::string_view::npos) {
      return std::unexpected(DataError::bad_name());
    }
    if (package_ids_.contains(package)) {
      return {};
    }
    // Held to the end, on every path: a load hook that starts another package
    // load is caught as "already borrowed".
    const SourceManager::Borrow sources = source_manager_->borrow_mut();
    PackageSource* const source = sources.find_source(package);
    if (source == nullptr) {
      return std::unexpected(DataError::package_not_found());
    }
    const std::string_view folder = T::folder_name;
    if (folder.find('/') != std::string_view::npos) {
      return std::unexpected(DataError::bad_name());
    }
    const std::unique_ptr<FileListIter> listing = source->iter_files(package, folder);

    // From here on the package counts as loaded, whatever happens next.
    DataId counter = next_id_;
    if (auto retained = retained_ids_.find(package); retained != retained_ids_.end()) {
      package_ids_.insert_or_assign(std::string(package), std::move(retained->second));
      retained_ids_.erase(retained);
    }
    NameIds& names = package_ids_.try_emplace(std::string(package)).first->second;

    std::vector<Pending> pending;
    while (std::optional<FileListStep> step = listing->next()) {
      if (!*step) {
        return std::unexpected(DataError::package_list_error(std::move(step->error())));
      }
      std::string& name = **step;
      if (!name.empty() && (name.front() == '/' || name.back() == '/')) {
        return std::unexpected(DataError::bad_name());
      }
      if (!has_accepted_ending(name)) {
        continue;
      }
      std::string path;
      path.reserve(package.size() + folder.size() + name.size() + 2);
      path.append(package).append("/").append(folder).append("/").append(name);
      auto stream = source->read_file(path);
      if (!stream) {
        return std::unexpected(DataError::package_list_error(std::move(stream.error())));
      }
      std::expected<T, DataError> resource = T::load(std::move(*stream), path, *source);
      if (!resource) {
        return std::unexpected(std::move(resource.error()));
      }
      DataId id = 0;
      if (const auto known = names.find(name); known != names.end()) {
        id = known->second;
      } else {
        id = counter++;
      }
      pending.push_back(Pending{std::move(*resource), id, std::move(name)});
    }

    next_id_ = counter;
    grow_slots_past(next_id_);
    for (Pending& entry : pending) {
      // A restored id may lie past next_id; the slot list must reach it too.
      grow_slots_past(entry.id);
      slots_[entry.id].emplace(std::move(entry.resource));
      names.insert_or_assign(std::move(entry.name), entry.id);
      if (link_) {
        link_->borrow_mut()->to_prepare.insert(entry.id);
      }
    }
    return {};
  }

  // Indexed by DataId; slot 0 and the slot at next_id hold nothing. A
  // preparer may empty the data a slot holds.
  const std::vector<std::optional<T>>& slots() const { return slots_; }
  // The loaded packages: a package is loaded exactly when it is a key here.
  const PackageIds& package_ids() const { return package_ids_; }
  DataId next_id() const { return next_id_; }
  // Set once, by the prepared store created on this store, and kept for the
  // life of the store.
  const std::shared_ptr<DataStoreLink>& link() const { return link_; }

 private:
  template <class U, class H>
  friend class PreparedStore;
  // Tests only: fills what no operation of the engine fills.
  friend struct pawforge_test::DataStoreSeam;

  // A loaded file waiting for the commit.
  struct Pending {
    T resource;
    DataId id;
    std::string name;
  };

  static bool has_accepted_ending(std::string_view name)
    requires DataObject<T>
  {
    for (std::string_view ending : T::file_endings) {
      if (name.ends_with(ending)) {
        return true;
      }
    }
    return false;
  }

  void grow_slots_past(DataId id) {
    if (slots_.size() <= id) {
      slots_.resize(static_cast<std::size_t>(id) + 1);
    }
  }

  std::shared_ptr<SourceManager> source_manager_;
  // Names whose ids are restored when their package loads.
  PackageIds retained_ids_;
  std::vector<std::optional<T>> slots_;
  PackageIds package_ids_;
  DataId next_id_ = 1;
  std::shared_ptr<DataStoreLink> link_;
};

}  // namespace pawforge
