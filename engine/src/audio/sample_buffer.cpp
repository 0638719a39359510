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
  static const std::size_t bytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return bytes;
}

std::size_t round_up(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

void* map_anonymous(std::size_t bytes) {
  void* mapping = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    throw std::bad_alloc();
  }
  return mapping;
}

}  // namespace

SampleBuffer::SampleBuffer(SampleBuffer&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)),
      mapped_bytes_(std::exchange(other.mapped_bytes_, 0)),
      lead_bytes_(std::exchange(other.lead_bytes_, 0)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

SampleBuffer& SampleBuffer::operator=(SampleBuffer&& other) noexcept {
  if (this != &other) {
    clear();
    base_ = std::exchange(other.base_, nullptr);
    mapped_bytes_ = std::exchange(other.mapped_bytes_, 0);
    lead_bytes_ = std::exchange(other.lead_bytes_, 0);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

SampleBuffer::~SampleBuffer() { clear(); }

SampleBuffer SampleBuffer::placed_after(std::size_t samples_before) {
  SampleBuffer buffer;
  buffer.lead_bytes_ = samples_before * sizeof(std::int16_t) % page_bytes();
  return buffer;
}

void SampleBuffer::clear() {
  if (base_ != nullptr) {
    ::munmap(base_, mapped_bytes_);
  }
  base_ = nullptr;
  mapped_bytes_ = 0;
  lead_bytes_ = 0;
  data_ = nullptr;
  size_ = 0;
}

void SampleBuffer::set_mapping(void* base, std::size_t bytes) {
  base_ = static_cast<std::byte*>(base);
  mapped_bytes_ = bytes;
  data_ = reinterpret_cast<std::int16_t*>(base_ + lead_bytes_);
}

void SampleBuffer::grow_to(std::size_t samples) {
  const std::size_t needed = lead_bytes_ + samples * sizeof(std::int16_t);
  std::size_t bytes = std::max({needed, mapped_bytes_ * 2, FIRST_MAPPING_BYTES});
  if (bytes >= LARGE_PAGE_BYTES) {
    bytes = round_up(bytes, LARGE_PAGE_BYTES);
  }
  bytes = round_up(bytes, page_bytes());
  void* mapping = base_ == nullptr ? map_anonymous(bytes) : ::mremap(base_, mapped_bytes_, bytes, MREMAP_MAYMOVE);
  if (mapping == MAP_FAILED) {
    // A mapping that took moved pages in may span several areas, which
    // cannot be remapped as one: copy instead.
    mapping = map_anonymous(bytes);
    std::memcpy(mapping, base_, lead_bytes_ + size_ * sizeof(std::int16_t));
    ::munmap(base_, mapped_bytes_);
  }
  if (bytes >= LARGE_PAGE_BYTES) {
    // Only a hint: without large pages the buffer works the same.
    ::madvise(mapping, bytes, MADV_HUGEPAGE);
  }
  set_mapping(mapping, bytes);
}

void SampleBuffer::append(std::span<const std::int16_t> samples) {
  if (samples.empty()) {
    return;
  }
  const std::size_t count = size_ + samples.size();
  if (lead_bytes_ + count * sizeof(std::int16_t) > mapped_bytes_) {
    grow_to(count);
  }
  std::memcpy(data_ + size_, samples.data(), samples.size_bytes());
  size_ = count;
}

void SampleBuffer::append_moved(std::vector<SampleBuffer> tails) {
  // A mapping that took moved pages in spans several areas and cannot be
  // remapped as one any more: it grows once, for every tail, first.
  bool moving = base_ != nullptr;
  std::size_t end_bytes = lead_bytes_ + size_ * sizeof(std::int16_t);
  std::size_t bytes = mapped_bytes_;
  for (const SampleBuffer& tail : tails) {
    if (tail.empty() || tail.lead_bytes_ != end_bytes % page_bytes()) {
      moving = false;
      break;
    }
    bytes = std::max(bytes, end_bytes - tail.lead_bytes_ + tail.mapped_bytes_);
    end_bytes += tail.size_ * sizeof(std::int16_t);
  }
  if (moving && bytes > mapped_bytes_) {
    void* grown = ::mremap(base_, mapped_bytes_, bytes, MREMAP_MAYMOVE);
    moving = grown != MAP_FAILED;
    if (moving) {
      set_mapping(grown, bytes);
    }
  }
  for (SampleBuffer& tail : tails) {
    if (moving) {
      // The page where this buffer ends becomes the tail's first page: the
      // tail's lead takes this buffer's last bytes, then its pages replace
      // ours from that page on.
      const std::size_t joint = lead_bytes_ + size_ * sizeof(std::int16_t) - tail.lead_bytes_;
      std::memcpy(tail.base_, base_ + joint, tail.lead_bytes_);
      moving = ::mremap(tail.base_, tail.mapped_bytes_, tail.mapped_bytes_, MREMAP_MAYMOVE | MREMAP_FIXED,
                        base_ + joint) != MAP_FAILED;
      if (moving) {
        size_ += tail.size_;
        // The pages now belong to this mapping.
        tail.base_ = nullptr;
        tail.clear();
        continue;
      }
    }
    append(std::span<const std::int16_t>(tail.begin(), tail.end()));
    tail.clear();
  }
}

void SampleBuffer::shrink_to_fit() {
  if (size_ == 0) {
    clear();
    return;
  }
  const std::size_t bytes = round_up(lead_bytes_ + size_ * sizeof(std::int16_t), page_bytes());
  if (bytes < mapped_bytes_) {
    // Unmapping, unlike remapping, also frees the room of a mapping that
    // took moved pages in and so spans several areas.
    ::munmap(base_ + bytes, mapped_bytes_ - bytes);
    mapped_bytes_ = bytes;
  }
}

bool operator==(const SampleBuffer& buffer, const std::vector<std::int16_t>& samples) {
  return std::equal(buffer.begin(), buffer.end(), samples.begin(), samples.end());
}

}  // namespace pawforge
