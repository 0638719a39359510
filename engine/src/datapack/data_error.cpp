/*
 * Builds DataError values through named factories, each pairing a kind with the one payload
 * alternative it carries, and renders them as debug text. The accessors read the payload back by
 * its type, and debug_text switches on the kind to pick which payload to print.
 */
#include "datapack/data_error.hpp"

#include "datapack/quoted_text.hpp"

#include <fmt/core.h>

namespace pawforge {

// Private, so the factories below are the only way to pair a kind with a payload, and the
// accessors and debug_text rely on that pairing.
DataError::DataError(Kind kind, Payload payload) : kind_(kind), payload_(std::move(payload)) {}

DataError DataError::package_not_found() { return DataError(Kind::PackageNotFound, {}); }
DataError DataError::data_not_found() { return DataError(Kind::DataNotFound, {}); }
DataError DataError::bad_name() { return DataError(Kind::BadName, {}); }

DataError DataError::package_list_error(PackageSourceError error) {
  return DataError(Kind::PackageListError, std::move(error));
}

DataError DataError::io_error(IoError error) { return DataError(Kind::IoError, std::move(error)); }

DataError DataError::bad_data(std::string text) { return DataError(Kind::BadData, std::move(text)); }

DataError DataError::bad_data_in(std::string_view package_path, std::string_view reason) {
  // For example, package path "common/sheets/a.png" and reason "bad" give the text
  // "common/sheets/a.png: bad".
  return bad_data(fmt::format("{}: {}", package_path, reason));
}

const PackageSourceError* DataError::source_error() const { return std::get_if<PackageSourceError>(&payload_); }

const IoError* DataError::io() const { return std::get_if<IoError>(&payload_); }

const std::string* DataError::bad_data_text() const { return std::get_if<std::string>(&payload_); }

std::string debug_text(const DataError& error) {
  switch (error.kind()) {
    case DataError::Kind::PackageNotFound: return "PackageNotFound";
    case DataError::Kind::DataNotFound: return "DataNotFound";
    case DataError::Kind::BadName: return "BadName";
    case DataError::Kind::PackageListError:
      return fmt::format("PackageListError({})", debug_text(*error.source_error()));
    case DataError::Kind::IoError: return fmt::format("IoError({})", debug_text(*error.io()));
    case DataError::Kind::BadData: return fmt::format("BadData({})", quoted_text(*error.bad_data_text()));
  }
  // Reached only for a kind value outside the listed enumerators.
  return "PackageNotFound";
}

}  // namespace pawforge
