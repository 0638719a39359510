/*
 * Reads and seeks share one position over a byte vector held by value. A read copies from the
 * position and advances it; a seek moves it from the start, the current position or the end, and
 * may land past the end, where reads then return zero. Set the failure switches before handing the
 * stream to the code under test, since they apply to every later call.
 */
#pragma once

// An in-memory ReadSeek for loader tests, which can fail on purpose.

#include "datapack/read_seek.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pawforge_test {

class MemoryStream final : public pawforge::ReadSeek {
 public:
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Reads fail with `error` once the position reaches `offset`; a read that
  // starts before it stops there.
  void fail_reads_from(std::size_t offset,
                       pawforge::IoError error = pawforge::IoError::custom(pawforge::IoErrorKind::Other,
                                                                           "disk on fire")) {
    fail_reads_from_ = offset;
    read_error_ = std::move(error);
  }
  // Every seek fails.
  void fail_seeks() { fail_seeks_ = true; }

  std::expected<std::size_t, pawforge::IoError> read(std::span<std::byte> buffer) override {
    // Checked before any copy, so a read at or past the offset fails even with an empty buffer.
    if (position_ >= fail_reads_from_) {
      return std::unexpected(*read_error_);
    }
    const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    // Example: 10 bytes, position 4, failure offset 6, 8-byte buffer gives min(8, 6, 2) = 2; the
    // next read starts at 6 and fails.
    const std::size_t count = std::min({buffer.size(), available, fail_reads_from_ - position_});
    if (count > 0) {
      std::memcpy(buffer.data(), bytes_.data() + position_, count);
    }
    position_ += count;
    return count;
  }

  std::expected<std::uint64_t, pawforge::IoError> seek(std::int64_t offset, pawforge::SeekOrigin origin) override {
    if (fail_seeks_) {
      return std::unexpected(pawforge::IoError::custom(pawforge::IoErrorKind::Other, "seek refused"));
    }
    std::int64_t base = 0;
    if (origin == pawforge::SeekOrigin::Current) base = static_cast<std::int64_t>(position_);
    if (origin == pawforge::SeekOrigin::End) base = static_cast<std::int64_t>(bytes_.size());
    // Only targets before the start are refused; End with offset -3 on 10 bytes lands at 7.
    if (base + offset < 0) {
      return std::unexpected(pawforge::IoError::custom(pawforge::IoErrorKind::InvalidInput, "before start"));
    }
    position_ = static_cast<std::size_t>(base + offset);
    return position_;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
  // At the maximum, reads never fail.
  std::size_t fail_reads_from_ = std::numeric_limits<std::size_t>::max();
  std::optional<pawforge::IoError> read_error_;
  bool fail_seeks_ = false;
};

inline std::unique_ptr<MemoryStream> memory_stream(std::vector<std::uint8_t> bytes) {
  return std::make_unique<MemoryStream>(std::move(bytes));
}

}  // namespace pawforge_test
