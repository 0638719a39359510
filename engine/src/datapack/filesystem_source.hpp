#pragma once

#include "datapack/package_source.hpp"

#include <optional>
#include <string>
#include <vector>

namespace pawforge {

// A package source on a folder of the file system. The root is taken
// literally: a relative root resolves against the working directory each time
// a file is opened. Listings never follow symbolic links and never list them.
class FilesystemSource final : public PackageSource {
 public:
  // Opens and tests nothing until the first operation.
  explicit FilesystemSource(std::string root);

  std::string_view root_path() const override;
  // True when the path root/package exists, whatever it is (a plain file
  // counts too).
  bool has_package(std::string_view package) const override;
  // The folders directly below the root (links to folders do not count),
  // sorted by bytes. The first answer is cached and returned from then on,
  // even when the folder changes.
  std::vector<std::string> package_list() override;
  // Opens root/path read-only; every failure is an IoError.
  std::expected<std::unique_ptr<ReadSeek>, PackageSourceError> read_file(std::string_view path) const override;
  // Walks root/package/folder depth first in the operating system's order.
  // A missing folder lists nothing; a file in its place, or a link to one,
  // is a NotADirectory IoError. File names that are not valid UTF-8 get
  // U+FFFD in place of the bad bytes.
  std::unique_ptr<FileListIter> iter_files(std::string_view package, std::string_view folder) const override;

 private:
  std::string root_;
  std::optional<std::vector<std::string>> cached_packages_;
};

}  // namespace pawforge
