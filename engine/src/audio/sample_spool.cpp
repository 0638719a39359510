/*
 * Gathers appended samples in fixed chunks of 512 Ki samples (1 MiB), each mapped anonymously,
 * then copies them into one vector and unmaps each chunk right after its copy. size_ counts
 * samples over all chunks, and every chunk but the last is full.
 */
#include "audio/sample_spool.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace pawforge {

SampleSpool::~SampleSpool() { release_chunks(); }

void SampleSpool::add_chunk() {
  void* chunk = ::mmap(nullptr, CHUNK_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (chunk == MAP_FAILED) {
    throw std::bad_alloc();
  }
  chunks_.push_back(static_cast<std::int16_t*>(chunk));
}

void SampleSpool::release_chunks() {
  for (std::int16_t* chunk : chunks_) {
    ::munmap(chunk, CHUNK_BYTES);
  }
  chunks_.clear();
  size_ = 0;
}

void SampleSpool::append(std::span<const std::int16_t> samples) {
  while (!samples.empty()) {
    const std::size_t used = size_ % CHUNK_SAMPLES;
    // A chunk is mapped only when the last one is full: at size_ 524288 with one chunk, used is 0
    // and 1 equals chunks_.size(), so a second is added.
    if (used == 0 && size_ / CHUNK_SAMPLES == chunks_.size()) {
      add_chunk();
    }
    const std::size_t count = std::min(samples.size(), CHUNK_SAMPLES - used);
    std::memcpy(chunks_.back() + used, samples.data(), count * sizeof(std::int16_t));
    size_ += count;
    samples = samples.subspan(count);
  }
}

void SampleSpool::take_into(std::vector<std::int16_t>& out) {
  out.clear();
  // Frees the vector's old storage before reserving, so it is not held beside the spool's chunks.
  out.shrink_to_fit();
  out.reserve(size_);
  std::size_t left = size_;
  for (std::int16_t*& chunk : chunks_) {
    const std::size_t count = std::min(left, CHUNK_SAMPLES);
    out.insert(out.end(), chunk, chunk + count);
    left -= count;
    ::munmap(chunk, CHUNK_BYTES);
    chunk = nullptr;
  }
  chunks_.clear();
  size_ = 0;
}

}  // namespace pawforge
