#pragma once

#include "base/panic.hpp"
#include "datapack/data_error.hpp"
#include "datapack/data_id.hpp"
#include "datapack/data_object.hpp"
#include "datapack/data_store.hpp"

#include <fmt/core.h>

#include <source_location>
#include <string_view>

namespace pawforge {

// The id of a resource that the game cannot run without. Any lookup error is
// the fatal error "Failed to load {package}/{name}: {debug text}", for
// instance "Failed to load common/objects.png: DataNotFound".
template <DataObject T>
DataId lookup_or_fatal(DataStore<T>& store, std::string_view package, std::string_view name,
                       std::source_location location = std::source_location::current()) {
  const auto id = store.get_id(package, name);
  if (!id) {
    fatal(fmt::format("Failed to load {}/{}: {}", package, name, debug_text(id.error())), location);
  }
  return *id;
}

}  // namespace pawforge
