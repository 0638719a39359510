/*
 * Serves reads and seeks from a span by tracking one byte offset; the bytes are never copied into
 * the stream.
 */
#include "datapack/span_read_seek.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace pawforge {

std::expected<std::size_t, IoError> SpanReadSeek::read(std::span<std::byte> buffer) {
  // A position sought past the end reads as end of file and returns 0.
  if (position_ >= bytes_.size()) {
    return 0;
  }
  const std::size_t count = std::min<std::size_t>(buffer.size(), bytes_.size() - position_);
  std::memcpy(buffer.data(), bytes_.data() + position_, count);
  position_ += count;
  return count;
}

std::expected<std::uint64_t, IoError> SpanReadSeek::seek(std::int64_t offset, SeekOrigin origin) {
  std::int64_t base = 0;
  switch (origin) {
    case SeekOrigin::Start: base = 0; break;
    case SeekOrigin::Current: base = static_cast<std::int64_t>(position_); break;
    case SeekOrigin::End: base = static_cast<std::int64_t>(bytes_.size()); break;
  }
  // base is never negative, so only a positive offset can overflow the sum.
  if (offset > std::numeric_limits<std::int64_t>::max() - base || base + offset < 0) {
    return std::unexpected(
        IoError::custom(IoErrorKind::InvalidInput, "invalid seek to a negative or overflowing position"));
  }
  position_ = static_cast<std::uint64_t>(base + offset);
  return position_;
}

}  // namespace pawforge
