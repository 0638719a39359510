/*
 * Holds int16 samples in a private anonymous memory mapping that grows through mremap, which may
 * move it, and is unmapped on clear, on destruction and on move-assignment. A move hands the
 * mapping over and leaves the source empty. append grows the mapping before it copies, and
 * shrink_to_fit returns whole pages from the end.
 */
#include "audio/sample_buffer.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace pawforge {
namespace {

constexpr std::size_t FIRST_MAPPING_BYTES = 64 * 1024;
// The kernel backs an anonymous mapping with 2 MiB pages when asked to.
constexpr std::size_t LARGE_PAGE_BYTES = 2 * 1024 * 1024;

std::size_t page_bytes() {
  // Asked once, then cached in a function-local static.
  static const std::size_t bytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return bytes;
}

// E.g. round_up(70000, 4096) = 18 × 4096 = 73728.
std::size_t round_up(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

SampleBuffer::SampleBuffer(SampleBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_bytes_(std::exchange(other.mapped_bytes_, 0)) {}

SampleBuffer& SampleBuffer::operator=(SampleBuffer&& other) noexcept {
  // Without this guard, clear would unmap the very mapping that is about to be taken over.
  if (this != &other) {
    clear();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_bytes_ = std::exchange(other.mapped_bytes_, 0);
  }
  return *this;
}

SampleBuffer::~SampleBuffer() { clear(); }

void SampleBuffer::clear() {
  if (data_ != nullptr) {
    ::munmap(data_, mapped_bytes_);
  }
  data_ = nullptr;
  size_ = 0;
  mapped_bytes_ = 0;
}

// The mapping at least doubles and starts at 64 KiB: a first append of 1000 samples (2000 bytes)
// maps 65536 bytes, and the next growth maps 131072. From 2 MiB on, sizes are rounded to whole
// large pages, so 3 MiB becomes 4 MiB. size_ is left unchanged, but data_ may move, which
// invalidates earlier pointers and spans.
void SampleBuffer::grow_to(std::size_t samples) {
  const std::size_t needed = samples * sizeof(std::int16_t);
  std::size_t bytes = std::max({needed, mapped_bytes_ * 2, FIRST_MAPPING_BYTES});
  if (bytes >= LARGE_PAGE_BYTES) {
    bytes = round_up(bytes, LARGE_PAGE_BYTES);
  }
  bytes = round_up(bytes, page_bytes());
  void* mapping = data_ == nullptr
                      ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                      : ::mremap(data_, mapped_bytes_, bytes, MREMAP_MAYMOVE);
  // A failed mmap or mremap leaves data_ and mapped_bytes_ as they were, so the old samples
  // survive the exception.
  if (mapping == MAP_FAILED) {
    throw std::bad_alloc();
  }
  if (bytes >= LARGE_PAGE_BYTES) {
    // Only a hint: without large pages the buffer works the same.
    ::madvise(mapping, bytes, MADV_HUGEPAGE);
  }
  data_ = static_cast<std::int16_t*>(mapping);
  mapped_bytes_ = bytes;
}

void SampleBuffer::append(std::span<const std::int16_t> samples) {
  if (samples.empty()) {
    return;
  }
  const std::size_t count = size_ + samples.size();
  if (count * sizeof(std::int16_t) > mapped_bytes_) {
    grow_to(count);
  }
  // The copy follows the growth because grow_to may have moved data_.
  std::memcpy(data_ + size_, samples.data(), samples.size_bytes());
  size_ = count;
}

void SampleBuffer::shrink_to_fit() {
  if (size_ == 0) {
    clear();
    return;
  }
  // Rounds only to the system page size, not to 2 MiB, so a large-page buffer can end on a partial
  // large page.
  const std::size_t bytes = round_up(size_ * sizeof(std::int16_t), page_bytes());
  if (bytes < mapped_bytes_) {
    // Shrinking in place never moves the mapping; a refusal keeps it whole.
    if (::mremap(data_, mapped_bytes_, bytes, 0) != MAP_FAILED) {
      mapped_bytes_ = bytes;
    }
  }
}

// The four-iterator std::equal also requires both sizes to match.
bool operator==(const SampleBuffer& buffer, const std::vector<std::int16_t>& samples) {
  return std::equal(buffer.begin(), buffer.end(), samples.begin(), samples.end());
}

}  // namespace pawforge
