/*
 * Turns a package and name into the id of a sheet or sound through the control's stores, handing
 * lookup_or_fatal the caller's source location for its report.
 */
#include "gameloop/resource_lookup.hpp"

#include "datapack/lookup_or_fatal.hpp"
#include "gameloop/game_control.hpp"

namespace pawforge {

DataId sheet_id(GameControl& control, std::string_view package, std::string_view name,
                std::source_location location) {
  return lookup_or_fatal(control.stores.sheet_store, package, name, location);
}

DataId sound_id(GameControl& control, std::string_view package, std::string_view name,
                std::source_location location) {
  return lookup_or_fatal(control.stores.sound_store, package, name, location);
}

}  // namespace pawforge
