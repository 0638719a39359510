/*
 * Reports a missing value as a fatal error, prefixed "Missing value: " and tied to the caller's
 * source location.
 */
#include "scene/missing_value.hpp"

#include "base/panic.hpp"

#include <fmt/core.h>

namespace pawforge {

void missing_value(std::string_view what, std::source_location location) {
  fatal(fmt::format("Missing value: {}", what), location);
}

}  // namespace pawforge
