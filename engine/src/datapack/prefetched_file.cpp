#include "datapack/prefetched_file.hpp"

#include <utility>

namespace pawforge {
namespace {

constexpr std::size_t READ_BLOCK_BYTES = 64 * 1024;

}  // namespace

std::shared_ptr<const PrefetchedFile> PrefetchedFile::read(ReadSeek& stream) {
  auto file = std::make_shared<PrefetchedFile>();
  std::vector<std::uint8_t>& bytes = file->bytes;
  // Room for the rest of the file at once: a buffer grown step by step
  // would touch fresh memory over and over. What is read still goes only by
  // what the reads give.
  if (const auto here = stream.position()) {
    if (const auto total = stream.length(); total && *total > *here) {
      bytes.reserve(static_cast<std::size_t>(*total - *here) + 1);
    }
  }
  while (true) {
    const std::size_t filled = bytes.size();
    bytes.resize(filled + (bytes.capacity() > filled ? bytes.capacity() - filled : READ_BLOCK_BYTES));
    auto count = stream.read(std::as_writable_bytes(std::span(bytes).subspan(filled)));
    bytes.resize(filled + (count ? *count : 0));
    if (!count) {
      file->failure = std::move(count.error());
      break;
    }
    if (*count == 0) {
      break;
    }
  }
  return file;
}

PrefetchedReadSeek::PrefetchedReadSeek(std::shared_ptr<const PrefetchedFile> file)
    : file_(std::move(file)), bytes_(file_->bytes) {}

std::expected<std::size_t, IoError> PrefetchedReadSeek::read(std::span<std::byte> buffer) {
  auto count = bytes_.read(buffer);
  if (count && *count == 0 && !buffer.empty() && file_->failure) {
    return std::unexpected(*file_->failure);
  }
  return count;
}

std::expected<std::uint64_t, IoError> PrefetchedReadSeek::seek(std::int64_t offset, SeekOrigin origin) {
  return bytes_.seek(offset, origin);
}

}  // namespace pawforge
