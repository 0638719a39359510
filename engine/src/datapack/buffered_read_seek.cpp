#include "datapack/buffered_read_seek.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace pawforge {

std::expected<std::size_t, IoError> BufferedReadSeek::read(std::span<std::byte> buffer) {
  if (buffer.empty()) {
    return 0;
  }
  if (next_ == end_) {
    if (buffer.size() >= BLOCK_BYTES) {
      // As large as a block: no copy through it. The inner stream moves on
      // past the block in hand, which then no longer ends where it stands:
      // it is dropped, so that no later seek lands in it.
      next_ = 0;
      end_ = 0;
      const auto count = inner_->read(buffer);
      if (count) {
        inner_position_ += *count;
      }
      return count;
    }
    if (block_.empty()) {
      block_.resize(BLOCK_BYTES);
    }
    const auto count = inner_->read(block_);
    if (!count) {
      return count;
    }
    inner_position_ += *count;
    next_ = 0;
    end_ = *count;
  }
  const std::size_t count = std::min(buffer.size(), end_ - next_);
  std::memcpy(buffer.data(), block_.data() + next_, count);
  next_ += count;
  return count;
}

std::expected<std::uint64_t, IoError> BufferedReadSeek::seek(std::int64_t offset, SeekOrigin origin) {
  const std::uint64_t ahead = end_ - next_;
  const std::uint64_t block_start = inner_position_ - end_;
  const std::uint64_t position = inner_position_ - ahead;
  std::int64_t inner_offset = offset;
  if (origin == SeekOrigin::Current) {
    const auto behind = static_cast<std::int64_t>(next_);
    if (offset >= -behind && offset <= static_cast<std::int64_t>(ahead)) {
      next_ = static_cast<std::size_t>(behind + offset);
      return position + static_cast<std::uint64_t>(offset);
    }
    // The inner stream is `ahead` bytes further on; a sum that would leave
    // the range is before the start in any case.
    if (offset < std::numeric_limits<std::int64_t>::min() + static_cast<std::int64_t>(ahead)) {
      return std::unexpected(IoError::custom(IoErrorKind::InvalidInput, "invalid seek to a negative position"));
    }
    inner_offset = offset - static_cast<std::int64_t>(ahead);
  } else if (origin == SeekOrigin::Start && offset >= 0 && static_cast<std::uint64_t>(offset) >= block_start &&
             static_cast<std::uint64_t>(offset) <= inner_position_) {
    next_ = static_cast<std::size_t>(static_cast<std::uint64_t>(offset) - block_start);
    return static_cast<std::uint64_t>(offset);
  }
  const auto moved = inner_->seek(inner_offset, origin);
  if (moved) {
    inner_position_ = *moved;
    next_ = 0;
    end_ = 0;
  }
  return moved;
}

}  // namespace pawforge
