#pragma once

// Ids of the resources a game cannot run without. A missing resource is the
// fatal error "Failed to load {package}/{name}: {error}", reported at the
// caller's line.

#include "datapack/data_id.hpp"

#include <source_location>
#include <string_view>

namespace pawforge {

struct GameControl;

DataId sheet_id(GameControl& control, std::string_view package, std::string_view name,
                std::source_location location = std::source_location::current());
DataId sound_id(GameControl& control, std::string_view package, std::string_view name,
                std::source_location location = std::source_location::current());

}  // namespace pawforge
