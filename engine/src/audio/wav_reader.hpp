#pragma once

// A RIFF WAVE reader: parses the header up to the first byte of the data
// chunk, then reads one sample at a time straight from the stream. Chunks
// after the data chunk are never read.

#include "audio/wav_error.hpp"
#include "datapack/read_seek.hpp"

#include <cstdint>
#include <expected>

namespace pawforge {

enum class WavSampleFormat { Int, Float };

struct WavSpec {
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  std::uint16_t bits_per_sample = 0;
  WavSampleFormat sample_format = WavSampleFormat::Int;
  std::uint16_t bytes_per_sample = 0;
  // Samples in the data chunk, over all channels.
  std::uint32_t sample_count = 0;
};

class WavReader {
 public:
  // Parses the header from the stream's current position. The reader
  // borrows the stream, which must outlive it.
  static std::expected<WavReader, WavError> read_header(ReadSeek& stream);

  const WavSpec& spec() const { return spec_; }

  // Each read takes the next sample as the named type; a sample stored wider
  // than the type is refused, and so is integer data read as float or the
  // reverse. 8-bit samples are stored unsigned and come out re-centred.
  std::expected<std::int8_t, WavError> read_i8();
  std::expected<std::int16_t, WavError> read_i16();
  std::expected<std::int32_t, WavError> read_i32();
  std::expected<float, WavError> read_f32();

 private:
  WavReader(ReadSeek& stream, const WavSpec& spec) : stream_(&stream), spec_(spec) {}
  std::expected<std::int32_t, WavError> read_int(std::uint16_t widest_bytes);

  ReadSeek* stream_;
  WavSpec spec_;
};

}  // namespace pawforge
