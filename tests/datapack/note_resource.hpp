#pragma once

// A resource type for store tests: the text of a file in a package's "notes"
// folder. Its content steers the load: "bad..." fails to decode, "ioerr..."
// fails with an I/O error, anything else loads.

#include "datapack/data_error.hpp"
#include "datapack/package_source.hpp"
#include "datapack/read_seek.hpp"

#include <array>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pawforge_test {

struct Note {
  static constexpr std::string_view folder_name = "notes";
  static constexpr std::array<std::string_view, 2> file_endings = {".txt", ".note"};

  // Runs inside every load, before the file is read; empty by default.
  inline static std::function<void()> during_load;

  std::string text;
  std::string path;
  std::string source_root;

  static std::expected<Note, pawforge::DataError> load(std::unique_ptr<pawforge::ReadSeek> stream,
                                                       std::string_view path, pawforge::PackageSource& source) {
    if (during_load) {
      during_load();
    }
    std::vector<std::byte> bytes;
    if (auto read = stream->read_to_end(bytes); !read) {
      return std::unexpected(pawforge::DataError::io_error(read.error()));
    }
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("bad")) {
      return std::unexpected(pawforge::DataError::bad_data(std::string(path) + ": cannot decode"));
    }
    if (text.starts_with("ioerr")) {
      return std::unexpected(pawforge::DataError::io_error(
          pawforge::IoError::custom(pawforge::IoErrorKind::UnexpectedEof, "header cut short")));
    }
    return Note{std::move(text), std::string(path), std::string(source.root_path())};
  }
};

// A type folder name that no store may use.
struct SlashedNote : Note {
  static constexpr std::string_view folder_name = "notes/more";
  static std::expected<SlashedNote, pawforge::DataError> load(std::unique_ptr<pawforge::ReadSeek>, std::string_view,
                                                              pawforge::PackageSource&) {
    return SlashedNote{};
  }
};

// Like a shader: no folder, no endings, no load. Its store can be linked and
// synced but never loads.
struct Unloadable {
  std::string source_text;
};

}  // namespace pawforge_test
