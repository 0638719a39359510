/*
 * Chooses the reader for a sound stream by trying WAV and then Ogg Vorbis, each probe followed by
 * a rewind and a fresh parse, and keeps the chosen reader in a variant beside the stream it reads.
 * SoundSamples walks that variant: for WAV it converts sample by sample, by a kind fixed once from
 * the header, into blocks of up to 4096 samples; for Ogg it hands on each decoded packet. The
 * decoder must outlive its SoundSamples, which holds a pointer to it.
 */
#include "audio/sound_decoder.hpp"

#include "audio/sample_conversion.hpp"

#include <algorithm>
#include <utility>

namespace pawforge {
namespace {

std::expected<void, SoundLoadError> rewind(ReadSeek& stream) {
  if (auto moved = stream.seek(0, SeekOrigin::Start); !moved) {
    return std::unexpected(SoundLoadError(std::move(moved.error())));
  }
  return {};
}

// Both overloads wrap a reader error first as a SoundDecodeError, then as a SoundLoadError.
SoundLoadError decode_error(WavError error) { return SoundDecodeError(std::move(error)); }
SoundLoadError decode_error(VorbisError error) { return SoundDecodeError(error); }

}  // namespace

SoundDecoder::SoundDecoder(std::unique_ptr<ReadSeek> stream, std::variant<Wav, OggVorbisReader> reader)
    : stream_(std::move(stream)), reader_(std::move(reader)) {}

std::expected<SoundDecoder, SoundLoadError> SoundDecoder::open(std::unique_ptr<ReadSeek> stream) {
  bool is_wav = false;
  if (auto probe = WavReader::read_header(*stream); probe) {
    is_wav = true;
  } else if (probe.error().kind != WavErrorKind::Format) {
    return std::unexpected(decode_error(std::move(probe.error())));
  }
  // The probe moved the stream, so the kept WAV reader and the Ogg probe both start again from
  // byte 0.
  if (auto rewound = rewind(*stream); !rewound) {
    return std::unexpected(std::move(rewound.error()));
  }
  if (is_wav) {
    auto reader = WavReader::read_header(*stream);
    if (!reader) {
      return std::unexpected(decode_error(std::move(reader.error())));
    }
    Wav wav{*reader};
    return SoundDecoder(std::move(stream), std::move(wav));
  }

  bool is_ogg = false;
  if (auto probe = OggVorbisReader::open(*stream); probe) {
    is_ogg = true;
  } else if (probe.error().kind != VorbisErrorKind::Ogg && probe.error().kind != VorbisErrorKind::HeaderNotVorbis) {
    return std::unexpected(decode_error(probe.error()));
  }
  // The rewind comes before the format check, so a failed rewind is reported even when neither
  // reader recognised the file.
  if (auto rewound = rewind(*stream); !rewound) {
    return std::unexpected(std::move(rewound.error()));
  }
  if (!is_ogg) {
    return std::unexpected(SoundLoadError(NoSupportedFormat{}));
  }
  auto reader = OggVorbisReader::open(*stream);
  if (!reader) {
    return std::unexpected(decode_error(reader.error()));
  }
  return SoundDecoder(std::move(stream), std::move(*reader));
}

std::uint32_t SoundDecoder::sample_rate() const {
  if (const auto* wav = std::get_if<Wav>(&reader_)) {
    return wav->reader.spec().sample_rate;
  }
  return std::get<OggVorbisReader>(reader_).sample_rate();
}

std::uint32_t SoundDecoder::channels() const {
  if (const auto* wav = std::get_if<Wav>(&reader_)) {
    return wav->reader.spec().channels;
  }
  return std::get<OggVorbisReader>(reader_).channels();
}

SoundSamples::SoundSamples(SoundDecoder& decoder) : decoder_(&decoder) {
  // The kind is chosen once here so that each sample needs only a switch on it; for an Ogg decoder
  // wav_kind_ keeps its default and is not used.
  if (const auto* wav = std::get_if<SoundDecoder::Wav>(&decoder.reader_)) {
    const WavSpec& spec = wav->reader.spec();
    if (spec.sample_format == WavSampleFormat::Float) {
      wav_kind_ = WavKind::Float;
    } else if (spec.bits_per_sample == 8) {
      wav_kind_ = WavKind::Int8;
    } else if (spec.bits_per_sample == 16) {
      wav_kind_ = WavKind::Int16;
    } else if (spec.bits_per_sample == 24) {
      wav_kind_ = WavKind::Int24;
    } else {
      wav_kind_ = WavKind::Int32OrWider;
    }
  }
}

std::expected<std::span<const std::int16_t>, SoundDecodeError> SoundSamples::next_block() {
  if (auto* wav = std::get_if<SoundDecoder::Wav>(&decoder_->reader_)) {
    return next_wav_block(*wav);
  }
  return next_ogg_block(std::get<OggVorbisReader>(decoder_->reader_));
}

std::expected<std::span<const std::int16_t>, SoundDecodeError> SoundSamples::next_wav_block(SoundDecoder::Wav& wav) {
  constexpr std::uint32_t BLOCK_SAMPLES = 4096;
  // sample_count comes from the data chunk's length, so the last block is shorter and the block
  // after it is empty, which ends the samples: 10000 samples give blocks of 4096, 4096, 1808 and
  // then 0.
  const std::uint32_t count = std::min(BLOCK_SAMPLES, wav.reader.spec().sample_count - wav.samples_read);
  block_.resize(count);
  for (std::int16_t& sample : block_) {
    ++wav.samples_read;
    auto converted = next_wav_sample(wav);
    if (!converted) {
      return std::unexpected(SoundDecodeError(std::move(converted.error())));
    }
    sample = *converted;
  }
  return block_;
}

std::expected<std::int16_t, WavError> SoundSamples::next_wav_sample(SoundDecoder::Wav& wav) {
  switch (wav_kind_) {
    case WavKind::Int8: {
      // The stored byte with its top bit flipped becomes the high byte.
      auto value = wav.reader.read_i8();
      if (!value) return std::unexpected(std::move(value.error()));
      return static_cast<std::int16_t>(*value * 256);
    }
    case WavKind::Int16:
      return wav.reader.read_i16();
    // Integers wider than 16 bits keep their top 16 bits: the sign-extended
    // value loses the bits below them.
    case WavKind::Int24: {
      auto value = wav.reader.read_i32();
      if (!value) return std::unexpected(std::move(value.error()));
      return static_cast<std::int16_t>(*value >> 8);
    }
    case WavKind::Int32OrWider: {
      auto value = wav.reader.read_i32();
      if (!value) return std::unexpected(std::move(value.error()));
      return static_cast<std::int16_t>(*value >> 16);
    }
    case WavKind::Float: {
      auto value = wav.reader.read_f32();
      if (!value) return std::unexpected(std::move(value.error()));
      return truncated_i16(*value);
    }
  }
  // Reached only by a wav_kind_ outside the five kinds.
  return std::unexpected(WavError::of(WavErrorKind::InvalidSampleFormat));
}

std::expected<std::span<const std::int16_t>, SoundDecodeError> SoundSamples::next_ogg_block(OggVorbisReader& ogg) {
  // A packet can decode to no samples, so packets are read until one fills block_; a false result
  // means the stream has ended and gives the empty end block.
  do {
    auto decoded = ogg.next_packet(block_);
    if (!decoded) {
      return std::unexpected(SoundDecodeError(decoded.error()));
    }
    if (!*decoded) {
      return std::span<const std::int16_t>();
    }
  } while (block_.empty());
  return block_;
}

}  // namespace pawforge
