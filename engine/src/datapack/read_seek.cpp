#include "datapack/read_seek.hpp"

namespace pawforge {

std::expected<void, IoError> ReadSeek::read_exact(std::span<std::byte> buffer) {
  while (!buffer.empty()) {
    const auto count = read(buffer);
    if (!count) {
      return std::unexpected(count.error());
    }
    if (*count == 0) {
      return std::unexpected(IoError::custom(IoErrorKind::UnexpectedEof, "unexpected end of file"));
    }
    buffer = buffer.subspan(*count);
  }
  return {};
}

std::expected<std::size_t, IoError> ReadSeek::read_to_end(std::vector<std::byte>& out) {
  constexpr std::size_t kBlock = 64 * 1024;
  const std::size_t start = out.size();
  for (;;) {
    const std::size_t filled = out.size();
    out.resize(filled + kBlock);
    const auto count = read(std::span(out).subspan(filled));
    if (!count) {
      out.resize(filled);
      return std::unexpected(count.error());
    }
    out.resize(filled + *count);
    if (*count == 0) {
      return out.size() - start;
    }
  }
}

std::expected<std::uint64_t, IoError> ReadSeek::position() { return seek(0, SeekOrigin::Current); }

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
