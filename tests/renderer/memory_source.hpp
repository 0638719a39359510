#pragma once

// Package files held in memory, and streams that fail on purpose, for the
// sheet loader's tests.

#include "datapack/package_source.hpp"
#include "datapack/read_seek.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pawforge_test {

// Serves bytes; after `fail_after` bytes every read fails with an I/O error.
class BytesStream final : public pawforge::ReadSeek {
 public:
  explicit BytesStream(std::vector<std::uint8_t> bytes, std::size_t fail_after = SIZE_MAX)
      : bytes_(std::move(bytes)), fail_after_(fail_after) {}

  std::expected<std::size_t, pawforge::IoError> read(std::span<std::byte> buffer) override {
    if (position_ >= fail_after_) {
      return std::unexpected(pawforge::IoError::from_os(EIO));
    }
    const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const std::size_t count = std::min({buffer.size(), available, fail_after_ - position_});
    if (count == 0) {
      return 0;
    }
    std::memcpy(buffer.data(), bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

  std::expected<std::uint64_t, pawforge::IoError> seek(std::int64_t offset, pawforge::SeekOrigin origin) override {
    const auto base = origin == pawforge::SeekOrigin::Start     ? 0
                      : origin == pawforge::SeekOrigin::Current ? static_cast<std::int64_t>(position_)
                                                                 : static_cast<std::int64_t>(bytes_.size());
    if (base + offset < 0) {
      return std::unexpected(pawforge::IoError::custom(pawforge::IoErrorKind::InvalidInput, "negative position"));
    }
    position_ = static_cast<std::size_t>(base + offset);
    return position_;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t fail_after_;
  std::size_t position_ = 0;
};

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
    return std::make_unique<BytesStream>(found->second);
  }
  std::unique_ptr<pawforge::FileListIter> iter_files(std::string_view, std::string_view) const override {
    return nullptr;
  }
};

}  // namespace pawforge_test
