/*
 * Loads a sheet. It decodes the PNG, turns decoder failures into data errors for the path, and
 * then probes for the two marker files that override filtering.
 */
#include "renderer/sheet.hpp"

#include "renderer/png_decoder.hpp"

#include <string>
#include <utility>

namespace pawforge {

namespace {

bool marker_present(PackageSource& source, std::string_view path, std::string_view suffix) {
  // The stream closes at once, unread.
  return source.read_file(std::string(path) + std::string(suffix)).has_value();
}

}  // namespace

std::expected<Sheet, DataError> Sheet::load(std::unique_ptr<ReadSeek> stream, std::string_view path,
                                            PackageSource& source) {
  PngDecoder decoder(*stream);
  auto header = decoder.read_header();
  if (!header.has_value()) {
    // A stream failure while reading the header stays an IoError, tagged with the path.
    if (header.error().io_error.has_value()) {
      return std::unexpected(DataError::io_error(std::move(*header.error().io_error).at_path(path)));
    }
    return std::unexpected(DataError::bad_data_in(path, header.error().message));
  }
  auto pixels = decoder.decode();
  if (!pixels.has_value()) {
    const auto& error = pixels.error();
    return std::unexpected(
        DataError::bad_data_in(path, error.io_error.has_value() ? display_text(*error.io_error) : error.message));
  }
  const bool filtered_marker = marker_present(source, path, ".filtered");
  const bool unfiltered_marker = marker_present(source, path, ".unfiltered");
  // When both markers exist, the unfiltered one wins. With only ".filtered", both flags are true;
  // with none, the override is off.
  return Sheet{
      .width = header->width,
      .height = header->height,
      .pixels = std::move(*pixels),
      .filter_override = filtered_marker || unfiltered_marker,
      .filtered = !unfiltered_marker,
  };
}

}  // namespace pawforge
