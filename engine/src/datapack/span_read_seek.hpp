#pragma once

// A ReadSeek over bytes in memory, for images built into the program.

#include "datapack/read_seek.hpp"

#include <cstdint>
#include <span>

namespace pawforge {

class SpanReadSeek final : public ReadSeek {
 public:
  // The bytes must outlive the stream.
  explicit SpanReadSeek(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::expected<std::size_t, IoError> read(std::span<std::byte> buffer) override;
  std::expected<std::uint64_t, IoError> seek(std::int64_t offset, SeekOrigin origin) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace pawforge
