#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pawforge {

// Collects decoded samples whose count is known only at the end (an Ogg
// stream's length, or a WAV data chunk's, which may claim more than the file
// holds) and hands them over as one vector of exactly that size. The samples
// wait in chunks mapped straight from the system, each given back as soon as
// it has been copied out: the hand-over holds little more than one copy of
// the sound, where a vector grown by doubling holds up to two and keeps up to
// twice the room.
class SampleSpool {
 public:
  SampleSpool() = default;
  SampleSpool(const SampleSpool&) = delete;
  SampleSpool& operator=(const SampleSpool&) = delete;
  ~SampleSpool();

  void append(std::span<const std::int16_t> samples);
  std::size_t size() const { return size_; }
  // Replaces the contents of `out` with the samples and empties the spool.
  void take_into(std::vector<std::int16_t>& out);

 private:
  static constexpr std::size_t CHUNK_SAMPLES = 512 * 1024;
  static constexpr std::size_t CHUNK_BYTES = CHUNK_SAMPLES * sizeof(std::int16_t);

  void add_chunk();
  void release_chunks();

  std::vector<std::int16_t*> chunks_;
  std::size_t size_ = 0;
};

}  // namespace pawforge
