/*
 * Builds PackageSourceError values through its three factories and renders them for debugging.
 * Only the IoError kind carries a payload; the other two hold an empty monostate.
 */
#include "datapack/package_source_error.hpp"

#include <fmt/core.h>

namespace pawforge {

PackageSourceError::PackageSourceError(Kind kind, std::variant<std::monostate, IoError> payload)
    : kind_(kind), payload_(std::move(payload)) {}

PackageSourceError PackageSourceError::generic() { return PackageSourceError(Kind::Generic, {}); }

PackageSourceError PackageSourceError::io_error(IoError error) {
  return PackageSourceError(Kind::IoError, std::move(error));
}

PackageSourceError PackageSourceError::prefix_mismatch() { return PackageSourceError(Kind::PrefixMismatch, {}); }

const IoError* PackageSourceError::io() const { return std::get_if<IoError>(&payload_); }

std::string debug_text(const PackageSourceError& error) {
  switch (error.kind()) {
    case PackageSourceError::Kind::Generic: return "Generic";
    // io() is not null here, since the constructor is private and io_error() is the only factory
    // giving this kind, always with an IoError.
    case PackageSourceError::Kind::IoError: return fmt::format("IoError({})", debug_text(*error.io()));
    case PackageSourceError::Kind::PrefixMismatch: return "PrefixMismatch(StripPrefixError)";
  }
  return "Generic";
}

}  // namespace pawforge
