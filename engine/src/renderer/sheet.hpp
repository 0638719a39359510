#pragma once

// A sprite sheet: a PNG image in a package's "sheets" folder, decoded when its
// package loads. Its pixels live here only until the renderer's next sheet
// sync moves them into a texture.

#include "datapack/data_error.hpp"
#include "datapack/package_source.hpp"
#include "datapack/read_seek.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>
#include <vector>

namespace pawforge {

struct Sheet {
  static constexpr std::string_view folder_name = "sheets";
  static constexpr std::array<std::string_view, 1> file_endings = {".png"};

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // 8-bit RGBA, rows top first without gaps; empty once prepared.
  std::vector<std::uint8_t> pixels;
  // A ".filtered" or ".unfiltered" marker file lay beside the sheet.
  bool filter_override = false;
  // False when the ".unfiltered" marker was found; counts only with
  // filter_override.
  bool filtered = true;

  // Decodes the PNG, then looks for the marker files "<path>.filtered" and
  // "<path>.unfiltered" through the same source; a marker counts when it
  // opens, whatever it holds. A read failure of the header is IoError; every
  // other failure is BadData "<path>: <decoder message>".
  static std::expected<Sheet, DataError> load(std::unique_ptr<ReadSeek> stream, std::string_view path,
                                              PackageSource& source);
};

}  // namespace pawforge
