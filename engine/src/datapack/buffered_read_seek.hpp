#pragma once

#include "datapack/read_seek.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pawforge {

// A ReadSeek that reads its inner stream a block at a time. Decoders pull a
// few bytes per call (a WAV sample, a PNG chunk header); through this they
// cost a copy instead of a system call each.
class BufferedReadSeek final : public ReadSeek {
 public:
  static constexpr std::size_t BLOCK_BYTES = 64 * 1024;

  // `position` is where the inner stream stands now, counted from its start.
  explicit BufferedReadSeek(std::unique_ptr<ReadSeek> inner, std::uint64_t position = 0)
      : inner_(std::move(inner)), inner_position_(position) {}

  std::expected<std::size_t, IoError> read(std::span<std::byte> buffer) override;
  // A seek that lands inside the block in hand moves within it; any other
  // goes to the inner stream, and the block is dropped once that succeeds.
  std::expected<std::uint64_t, IoError> seek(std::int64_t offset, SeekOrigin origin) override;

 private:
  std::unique_ptr<ReadSeek> inner_;
  // Allocated at the first read: marker files are opened and closed unread.
  std::vector<std::byte> block_;
  std::size_t next_ = 0;  // first byte of block_ not handed out yet
  std::size_t end_ = 0;   // bytes of block_ that hold data
  // The inner stream's position, which is end_ - next_ bytes past this one's:
  // the block in hand always ends where the inner stream stands.
  std::uint64_t inner_position_;
};

}  // namespace pawforge
