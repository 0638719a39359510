#pragma once

// Package files held in memory, for the sheet loader's tests.

#include "datapack/package_source.hpp"
#include "datapack/read_seek.hpp"
#include "support/memory_stream.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pawforge_test {

// Files by package path. Paths in `unreadable` exist but fail to open, like
// a file without read permission.
class MemorySource final : public pawforge::PackageSource {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::set<std::string> unreadable;

  std::string_view root_path() const override { return "memory"; }
  bool has_package(std::string_view) const override { return true; }
  std::vector<std::string> package_list() override { return {}; }
  std::expected<std::unique_ptr<pawforge::ReadSeek>, pawforge::PackageSourceError> read_file(
      std::string_view path) const override {
    const auto found = files.find(std::string(path));
    if (found == files.end() || unreadable.contains(std::string(path))) {
      return std::unexpected(pawforge::PackageSourceError::io_error(
          pawforge::IoError::from_os(found == files.end() ? ENOENT : EACCES)));
    }
    return memory_stream(found->second);
  }
  std::unique_ptr<pawforge::FileListIter> iter_files(std::string_view, std::string_view) const override {
    return nullptr;
  }
};

}  // namespace pawforge_test
