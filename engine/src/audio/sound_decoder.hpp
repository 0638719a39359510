#pragma once

// Recognises a sound file by its content, WAV first and then Ogg Vorbis, and
// gives its samples block by block as signed 16-bit values.

#include "audio/ogg_vorbis_reader.hpp"
#include "audio/sound_load_error.hpp"
#include "audio/wav_reader.hpp"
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
  // to probe and once to keep, each time from byte 0: a WAV file its RIFF
  // header; an Ogg Vorbis file, after one failed WAV probe, its three Vorbis
  // headers. The kept reader starts from byte 0.
  static std::expected<SoundDecoder, SoundLoadError> open(std::unique_ptr<ReadSeek> stream);

  std::uint32_t sample_rate() const;
  std::uint32_t channels() const;

 private:
  friend class SoundSamples;

  struct Wav {
    WavReader reader;
    std::uint32_t samples_read = 0;
  };

  SoundDecoder(std::unique_ptr<ReadSeek> stream, std::variant<Wav, OggVorbisReader> reader);

  // The readers point into the stream, which stays put on the heap when the
  // decoder moves.
  std::unique_ptr<ReadSeek> stream_;
  std::variant<Wav, OggVorbisReader> reader_;
};

// The samples of one decoder, interleaved frame by frame.
class SoundSamples {
 public:
  explicit SoundSamples(SoundDecoder& decoder);

  // The next samples (a decoded Ogg packet, or a run of WAV samples), valid
  // until the next call; empty at the end. An error ends the samples.
  std::expected<std::span<const std::int16_t>, SoundDecodeError> next_block();

 private:
  // The reader refuses the integers wider than 32 bits.
  enum class WavKind { Int8, Int16, Int24, Int32OrWider, Float };

  std::expected<std::span<const std::int16_t>, SoundDecodeError> next_wav_block(SoundDecoder::Wav& wav);
  std::expected<std::int16_t, WavError> next_wav_sample(SoundDecoder::Wav& wav);
  std::expected<std::span<const std::int16_t>, SoundDecodeError> next_ogg_block(OggVorbisReader& ogg);

  SoundDecoder* decoder_;
  WavKind wav_kind_ = WavKind::Int16;
  // The interleaved samples of the last block.
  std::vector<std::int16_t> block_;
};

}  // namespace pawforge
