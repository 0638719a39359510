#pragma once

// A place from which resource packages are read. A package is a folder named
// after it; each resource type has a folder of its own inside ("sheets",
// "sounds"), and every file below a type folder, sub-folders included, is one
// resource. Paths handed to a source are relative to its root and use '/'.

#include "datapack/package_source_error.hpp"
#include "datapack/read_seek.hpp"

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawforge {

// One step of a listing: a resource name below the type folder, with '/'
// between sub-folders ("ui/font.png"), or an error.
using FileListStep = std::expected<std::string, PackageSourceError>;

// The owned iterator over one type folder that PackageSource::iter_files
// returns. Every failure shows up here, one step at a time.
class FileListIter {
 public:
  FileListIter() = default;
  FileListIter(const FileListIter&) = delete;
  FileListIter& operator=(const FileListIter&) = delete;
  virtual ~FileListIter() = default;

  // The next step, or nothing at the end of the listing.
  virtual std::optional<FileListStep> next() = 0;
};

class PackageSource {
 public:
  PackageSource() = default;
  PackageSource(const PackageSource&) = delete;
  PackageSource& operator=(const PackageSource&) = delete;
  virtual ~PackageSource() = default;

  virtual std::string_view root_path() const = 0;
  // Never fails: every error reads as the absence of the package.
  virtual bool has_package(std::string_view package) const = 0;
  // The package names, sorted by bytes; may cache the answer.
  virtual std::vector<std::string> package_list() = 0;
  // Opens one file by its path below the root, such as
  // "common/sheets/objects.png".
  virtual std::expected<std::unique_ptr<ReadSeek>, PackageSourceError> read_file(std::string_view path) const = 0;
  // Lists the files below one type folder of a package. Creating the
  // iterator never fails.
  virtual std::unique_ptr<FileListIter> iter_files(std::string_view package, std::string_view folder) const = 0;
};

}  // namespace pawforge
