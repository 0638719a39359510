#pragma once

#include "datapack/read_seek.hpp"

#include <expected>
#include <memory>
#include <string>

namespace pawforge {

// A ReadSeek over an open file descriptor, which it closes when released.
class FileReadSeek final : public ReadSeek {
 public:
  // Opens the file read-only and without a lock: other programs may change,
  // rename or delete it meanwhile.
  static std::expected<std::unique_ptr<FileReadSeek>, IoError> open(const std::string& path);

  ~FileReadSeek() override;

  std::expected<std::size_t, IoError> read(std::span<std::byte> buffer) override;
  std::expected<std::uint64_t, IoError> seek(std::int64_t offset, SeekOrigin origin) override;

 private:
  explicit FileReadSeek(int descriptor) : descriptor_(descriptor) {}

  int descriptor_;
};

}  // namespace pawforge
