/*
 * Turns each PreparedStoreError into a sentence for people, or into the enumerator's name for
 * debugging.
 */
#include "datapack/prepared_store_error.hpp"

namespace pawforge {

std::string_view display_text(PreparedStoreError error) {
  switch (error) {
    case PreparedStoreError::AlreadyConnected:
      return "The provided DataStore is already associated with a PreparedStore.";
    case PreparedStoreError::WrongDataStore:
      return "The provided DataStore is not the one used to create this PreparedStore.";
  }
  // Reached only for a value outside the enumerators, which then gets empty text.
  return "";
}

std::string_view debug_text(PreparedStoreError error) {
  switch (error) {
    case PreparedStoreError::AlreadyConnected: return "AlreadyConnected";
    case PreparedStoreError::WrongDataStore: return "WrongDataStore";
  }
  return "";
}

}  // namespace pawforge
