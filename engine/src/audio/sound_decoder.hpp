#pragma once

// Recognises a sound file by its content, WAV first and then Ogg Vorbis, and
// gives its samples block by block as signed 16-bit values.

#include "audio/ogg_vorbis_reader.hpp"
#include "audio/sample_buffer.hpp"
#include "audio/sound_load_error.hpp"
#include "audio/wav_reader.hpp"
#include "datapack/prefetched_file.hpp"
#include "datapack/read_seek.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace pawforge {

class SoundDecoder {
 public:
  // Takes the stream. Every accepted file has its header parsed twice, once
  // to probe and once to keep, and the kept reader starts from byte 0.
  static std::expected<SoundDecoder, SoundLoadError> open(std::unique_ptr<ReadSeek> stream);

  std::uint32_t sample_rate() const;
  std::uint32_t channels() const;

  // The Ogg Vorbis reader and the bytes of the file it reads, so that a long
  // stream can be decoded from several places at once; null for a WAV file.
  OggVorbisReader* ogg_reader();
  std::shared_ptr<const PrefetchedFile> ogg_file() const;

 private:
  friend class SoundSamples;

  struct Wav {
    WavReader reader;
    std::uint32_t samples_read = 0;
  };
  // An Ogg file is read whole once its headers passed the probe; the reader
  // goes through the bytes in memory.
  struct Ogg {
    std::shared_ptr<const PrefetchedFile> file;
    std::unique_ptr<PrefetchedReadSeek> bytes;
    OggVorbisReader reader;
  };

  SoundDecoder(std::unique_ptr<ReadSeek> stream, std::variant<Wav, Ogg> reader);

  // The readers point into the streams, which stay put on the heap when the
  // decoder moves. The file's own stream lives as long as the decoder.
  std::unique_ptr<ReadSeek> stream_;
  std::variant<Wav, Ogg> reader_;
};

// The samples of one decoder, interleaved frame by frame.
class SoundSamples {
 public:
  explicit SoundSamples(SoundDecoder& decoder);

  // The next samples (a decoded Ogg packet, or a run of WAV samples), valid
  // until the next call; empty at the end. An error ends the samples.
  std::expected<std::span<const std::int16_t>, SoundDecodeError> next_block();

 private:
  enum class WavKind { Int8, Int16, WiderInt, Float };

  std::expected<std::span<const std::int16_t>, SoundDecodeError> next_wav_block(SoundDecoder::Wav& wav);
  std::expected<std::int16_t, WavError> next_wav_sample(SoundDecoder::Wav& wav);

  SoundDecoder* decoder_;
  WavKind wav_kind_ = WavKind::Int16;
  // The interleaved samples of the last block.
  std::vector<std::int16_t> block_;
};

// The samples of the reader's next packet that has any, interleaved, in
// `block`; empty at the end of the stream. Packets of no samples (the first
// audio packet of a stream) are passed over.
std::expected<std::span<const std::int16_t>, SoundDecodeError> next_ogg_samples(OggVorbisReader& reader,
                                                                                 std::vector<std::int16_t>& block);

// Appends every sample left in `samples` to `out`.
std::expected<void, SoundDecodeError> append_remaining(SoundSamples& samples, SampleBuffer& out);

// A float sample scaled to 16 bits and truncated toward zero; full scale and
// beyond saturate, NaN becomes 0.
std::int16_t float_sample_to_i16(float sample);

}  // namespace pawforge
