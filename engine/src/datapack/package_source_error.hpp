#pragma once

#include "datapack/io_error.hpp"

#include <cstdint>
#include <string>
#include <variant>

namespace pawforge {

// The error of a package source.
class PackageSourceError {
 public:
  enum class Kind : std::uint8_t {
    // Produced by no operation of the engine; kept for other kinds of source.
    Generic,
    // An operating-system I/O error while opening or listing.
    IoError,
    // A listed path did not lie inside the listed folder.
    PrefixMismatch,
  };

  static PackageSourceError generic();
  static PackageSourceError io_error(IoError error);
  static PackageSourceError prefix_mismatch();

  Kind kind() const { return kind_; }
  // The I/O error of an IoError; nullptr for the other kinds.
  const IoError* io() const;

  friend bool operator==(const PackageSourceError&, const PackageSourceError&) = default;

 private:
  PackageSourceError(Kind kind, std::variant<std::monostate, IoError> payload);

  Kind kind_;
  std::variant<std::monostate, IoError> payload_;
};

// The kind's name, followed for IoError and PrefixMismatch by the payload's
// debug text in parentheses: Generic, IoError(Os { ... }),
// PrefixMismatch(StripPrefixError).
std::string debug_text(const PackageSourceError& error);

}  // namespace pawforge
