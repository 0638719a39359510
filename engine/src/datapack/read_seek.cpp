/*
 * Builds the derived reads and queries of ReadSeek on its two virtual operations, read and seek,
 * so each stream type implements only those two.
 */
#include "datapack/read_seek.hpp"

#include <array>

namespace pawforge {

std::expected<std::size_t, IoError> ReadSeek::read_until_full(std::span<std::byte> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const auto count = read(buffer.subspan(done));
    if (!count) {
      return std::unexpected(count.error());
    }
    // The rest of the buffer is nonempty here, so a zero count means end of file, and the partial
    // count is returned without error.
    if (*count == 0) {
      break;
    }
    done += *count;
  }
  return done;
}

std::expected<void, IoError> ReadSeek::read_exact(std::span<std::byte> buffer) {
  const auto count = read_until_full(buffer);
  if (!count) {
    return std::unexpected(count.error());
  }
  // A 10-byte buffer with 6 bytes left gives a count of 6 here, and so UnexpectedEof.
  if (*count < buffer.size()) {
    return std::unexpected(IoError::custom(IoErrorKind::UnexpectedEof, "unexpected end of file"));
  }
  return {};
}

std::expected<std::size_t, IoError> ReadSeek::read_to_end(std::vector<std::byte>& out) {
  // Read through a block of our own: growing `out` by whole blocks would
  // leave every small file holding a block's worth of spare capacity.
  std::array<std::byte, 16 * 1024> block;
  const std::size_t start = out.size();
  for (;;) {
    const auto count = read(block);
    if (!count) {
      // On a read error, the bytes already appended stay in out.
      return std::unexpected(count.error());
    }
    if (*count == 0) {
      return out.size() - start;
    }
    out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(*count));
  }
}

std::expected<std::uint64_t, IoError> ReadSeek::position() { return seek(0, SeekOrigin::Current); }

// Measures by seeking to the end and back. If the seek back fails, that error is returned and the
// position stays at the end.
std::expected<std::uint64_t, IoError> ReadSeek::length() {
  const auto here = position();
  if (!here) {
    return here;
  }
  const auto end = seek(0, SeekOrigin::End);
  if (!end) {
    return end;
  }
  if (const auto back = seek(static_cast<std::int64_t>(*here), SeekOrigin::Start); !back) {
    return back;
  }
  return end;
}

}  // namespace pawforge
