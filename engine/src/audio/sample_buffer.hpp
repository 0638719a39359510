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
// samples and never holds them twice, and a long sound is backed by large
// pages (a handful of page faults instead of one per 4 KiB).
class SampleBuffer {
 public:
  SampleBuffer() = default;
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;
  SampleBuffer(SampleBuffer&& other) noexcept;
  SampleBuffer& operator=(SampleBuffer&& other) noexcept;
  ~SampleBuffer();

  // An empty buffer laid out to be appended, by `append_moved`, behind
  // `samples_before` samples: its first sample sits where it would there
  // within a page.
  static SampleBuffer placed_after(std::size_t samples_before);

  void append(std::span<const std::int16_t> samples);
  // Appends the samples of the tails one after another. Where a tail was
  // made by `placed_after` the count of samples before it, its pages are
  // moved over instead of copied.
  void append_moved(std::vector<SampleBuffer> tails);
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
  void set_mapping(void* base, std::size_t bytes);

  std::byte* base_ = nullptr;
  std::size_t mapped_bytes_ = 0;
  // Where the first sample sits in the mapping: 0 but for `placed_after`.
  std::size_t lead_bytes_ = 0;
  std::int16_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace pawforge
