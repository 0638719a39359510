#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pawforge {

// The decoded samples of one sound, whose count is known only at the end (an
// Ogg stream's length, or a WAV data chunk's, which may claim more than the
// file holds): nothing is reserved from a header. The samples live in one
// mapping of their own that grows by remapping, so growth never copies
// samples and never holds them twice. A long sound's mapping asks for large
// pages (a handful of page faults instead of one per 4 KiB); whether it gets
// them is the kernel's transparent huge page setting
// (/sys/kernel/mm/transparent_hugepage/enabled): "always" or "madvise" give
// them, "never" does not, and then the buffer works the same on small pages.
class SampleBuffer {
 public:
  SampleBuffer() = default;
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;
  SampleBuffer(SampleBuffer&& other) noexcept;
  SampleBuffer& operator=(SampleBuffer&& other) noexcept;
  ~SampleBuffer();

  void append(std::span<const std::int16_t> samples);
  // Gives back the room past the last sample.
  void shrink_to_fit();
  // Frees every sample.
  void clear();

  const std::int16_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::int16_t* begin() const { return data_; }
  const std::int16_t* end() const { return data_ + size_; }
  std::int16_t operator[](std::size_t index) const { return data_[index]; }

  friend bool operator==(const SampleBuffer& buffer, const std::vector<std::int16_t>& samples);

 private:
  void grow_to(std::size_t samples);

  std::int16_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_bytes_ = 0;
};

}  // namespace pawforge
