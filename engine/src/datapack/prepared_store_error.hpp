#pragma once

#include <cstdint>
#include <string_view>

namespace pawforge {

enum class PreparedStoreError : std::uint8_t {
  AlreadyConnected,
  WrongDataStore,
};

// "The provided DataStore is already associated with a PreparedStore." and
// "The provided DataStore is not the one used to create this PreparedStore."
std::string_view display_text(PreparedStoreError error);

// The variant's name: AlreadyConnected, WrongDataStore.
std::string_view debug_text(PreparedStoreError error);

}  // namespace pawforge
