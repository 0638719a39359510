#pragma once

#include <source_location>
#include <string_view>

namespace pawforge {

// Fatal error for a value that a broken invariant left missing: a store of
// the wrong type in the scene's map, a missing map entry, factory or type
// index. Kept out of line so that the checks in hot templates stay small.
[[noreturn]] void missing_value(std::string_view what,
                                std::source_location location = std::source_location::current());

}  // namespace pawforge
