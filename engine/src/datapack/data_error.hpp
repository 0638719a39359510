#pragma once

#include "datapack/io_error.hpp"
#include "datapack/package_source_error.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace pawforge {

// The error of a data store lookup or of a resource type's load.
class DataError {
 public:
  enum class Kind : std::uint8_t {
    // No source has the package.
    PackageNotFound,
    // The package is loaded but holds no resource of that name.
    DataNotFound,
    // A package or type folder name with '/', or a listed name that begins
    // or ends with '/'.
    BadName,
    // Listing the type folder or opening one of its files failed.
    PackageListError,
    // A type's load hit an I/O error.
    IoError,
    // A type's load could not decode the file; the text says why.
    BadData,
  };

  static DataError package_not_found();
  static DataError data_not_found();
  static DataError bad_name();
  static DataError package_list_error(PackageSourceError error);
  static DataError io_error(IoError error);
  static DataError bad_data(std::string text);
  // BadData of one package file: its package path, ": " and why it could not
  // be decoded, so that the error names the file whichever lookup loaded it.
  static DataError bad_data_in(std::string_view package_path, std::string_view reason);

  Kind kind() const { return kind_; }
  // The payload of its kind; nullptr for the other kinds.
  const PackageSourceError* source_error() const;
  const IoError* io() const;
  const std::string* bad_data_text() const;

  friend bool operator==(const DataError&, const DataError&) = default;

 private:
  using Payload = std::variant<std::monostate, PackageSourceError, IoError, std::string>;
  DataError(Kind kind, Payload payload);

  Kind kind_;
  Payload payload_;
};

// The kind's name, followed for the last three kinds by the payload's debug
// text in parentheses; the BadData text is quoted and escaped like a string
// literal: BadData("common/sheets/a.png: \"bad\"\n").
std::string debug_text(const DataError& error);

}  // namespace pawforge
