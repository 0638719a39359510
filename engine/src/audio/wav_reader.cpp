/*
 * Parses a RIFF WAVE header chunk by chunk up to the data chunk and then reads its samples one at
 * a time, all little-endian and through read_bytes, which turns a failed or short read into an Io
 * error. read_header validates the format chunk into a WavSpec, requires it before the data chunk,
 * and returns a reader left at the first sample with the data length as sample_count; chunks after
 * the data chunk are never read. Each sample read checks the spec's format and width before it
 * takes bytes_per_sample bytes.
 */
#include "audio/wav_reader.hpp"

#include <array>
#include <bit>
#include <optional>
#include <cstring>
#include <span>
#include <string_view>

namespace pawforge {
namespace {

// Format tags of the fmt chunk; any other tag is Unsupported.
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_IEEE_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// The sub-format GUIDs of WAVEFORMATEXTENSIBLE, as stored in the file.
constexpr std::array<std::uint8_t, 16> SUBTYPE_PCM = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                      0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::array<std::uint8_t, 16> SUBTYPE_IEEE_FLOAT = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::expected<void, WavError> read_bytes(ReadSeek& stream, std::span<std::uint8_t> out) {
  // A count below the span's size means the stream ended first, which is reported as Io, not as
  // Format.
  const auto count = stream.read_until_full(std::as_writable_bytes(out));
  if (!count) {
    return std::unexpected(WavError::io(display_text(count.error())));
  }
  if (*count < out.size()) {
    return std::unexpected(WavError::io("Failed to read enough bytes."));
  }
  return {};
}

// Reads and drops `count` bytes; reading rather than seeking finds a chunk
// that claims more bytes than the file holds.
std::expected<void, WavError> skip_bytes(ReadSeek& stream, std::uint64_t count) {
  std::array<std::uint8_t, 4096> scratch{};
  while (count > 0) {
    // At most 4096 bytes per read: 10000 bytes go as 4096, 4096 and 1808, and an end of stream in
    // any step fails the skip.
    const std::size_t step = count < scratch.size() ? static_cast<std::size_t>(count) : scratch.size();
    if (auto read = read_bytes(stream, std::span(scratch).first(step)); !read) {
      return read;
    }
    count -= step;
  }
  return {};
}

std::expected<std::array<std::uint8_t, 4>, WavError> read_tag(ReadSeek& stream) {
  std::array<std::uint8_t, 4> tag{};
  if (auto read = read_bytes(stream, tag); !read) {
    return std::unexpected(std::move(read.error()));
  }
  return tag;
}

bool tag_is(const std::array<std::uint8_t, 4>& tag, std::string_view name) {
  return std::memcmp(tag.data(), name.data(), tag.size()) == 0;
}

std::expected<std::uint16_t, WavError> read_u16(ReadSeek& stream) {
  std::array<std::uint8_t, 2> bytes{};
  if (auto read = read_bytes(stream, bytes); !read) {
    return std::unexpected(std::move(read.error()));
  }
  // Little-endian: the bytes 34 12 give 0x1234.
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::expected<std::uint32_t, WavError> read_u32(ReadSeek& stream) {
  std::array<std::uint8_t, 4> bytes{};
  if (auto read = read_bytes(stream, bytes); !read) {
    return std::unexpected(std::move(read.error()));
  }
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The fields every format chunk starts with.
struct FmtFields {
  std::uint16_t format_tag;
  std::uint16_t channels;
  std::uint32_t sample_rate;
  std::uint32_t byte_rate;
  std::uint16_t block_align;
  std::uint16_t bits_per_sample;
};

std::expected<FmtFields, WavError> read_fmt_fields(ReadSeek& stream) {
  FmtFields fields{};
  // The six fields are read in their file order, 16 bytes in all, and the first failed read ends
  // the parse.
  auto format_tag = read_u16(stream);
  if (!format_tag) return std::unexpected(format_tag.error());
  auto channels = read_u16(stream);
  if (!channels) return std::unexpected(channels.error());
  auto sample_rate = read_u32(stream);
  if (!sample_rate) return std::unexpected(sample_rate.error());
  auto byte_rate = read_u32(stream);
  if (!byte_rate) return std::unexpected(byte_rate.error());
  auto block_align = read_u16(stream);
  if (!block_align) return std::unexpected(block_align.error());
  auto bits = read_u16(stream);
  if (!bits) return std::unexpected(bits.error());
  fields = {*format_tag, *channels, *sample_rate, *byte_rate, *block_align, *bits};
  return fields;
}

// The extended header of WAVEFORMATEXTENSIBLE: validates it and gives the
// sample format its sub-format names.
std::expected<WavSampleFormat, WavError> read_extensible(ReadSeek& stream, std::uint32_t chunk_length,
                                                         std::uint16_t bits_per_sample) {
  auto extension_size = read_u16(stream);
  if (!extension_size) return std::unexpected(extension_size.error());
  // The 22 bytes hold the valid-bits count, channel mask and sub-format read below; a larger size
  // is accepted, and its rest is skipped by the chunk length.
  if (*extension_size < 22) {
    return std::unexpected(WavError::format("unexpected WAVEFORMATEXTENSIBLE size"));
  }
  auto valid_bits = read_u16(stream);
  if (!valid_bits) return std::unexpected(valid_bits.error());
  auto channel_mask = read_u32(stream);
  if (!channel_mask) return std::unexpected(channel_mask.error());
  std::array<std::uint8_t, 16> subtype{};
  if (auto read = read_bytes(stream, subtype); !read) {
    return std::unexpected(std::move(read.error()));
  }
  // 16 base bytes, the 2-byte size and these 22 make 40, so this leaves the stream at the chunk's
  // end; callers pass a length of at least 40, so the subtraction cannot wrap.
  if (auto skipped = skip_bytes(stream, chunk_length - 40); !skipped) {
    return std::unexpected(std::move(skipped.error()));
  }
  if (*valid_bits > bits_per_sample) {
    return std::unexpected(WavError::format("valid bits per sample exceed the container size"));
  }
  // A PCM sub-format accepts any container width here; read_int later refuses a sample wider than
  // the caller's widest.
  if (subtype == SUBTYPE_PCM) {
    return WavSampleFormat::Int;
  }
  if (subtype == SUBTYPE_IEEE_FLOAT) {
    if (bits_per_sample != 32) {
      return std::unexpected(WavError::format("bits per sample is not 32"));
    }
    return WavSampleFormat::Float;
  }
  return std::unexpected(WavError::of(WavErrorKind::Unsupported));
}

std::expected<WavSpec, WavError> read_fmt_chunk(ReadSeek& stream, std::uint32_t chunk_length) {
  if (chunk_length < 16) {
    return std::unexpected(WavError::format("invalid fmt chunk size"));
  }
  auto fields = read_fmt_fields(stream);
  if (!fields) return std::unexpected(std::move(fields.error()));
  if (fields->channels == 0) {
    return std::unexpected(WavError::format("file contains zero channels"));
  }
  // The bit count must fill whole bytes of block_align divided by channels: stereo 16-bit at 44100
  // Hz has block_align 4, 2 bytes and 16 bits per sample, and byte rate 176400. The byte rate is
  // computed in 64 bits so that a large product cannot wrap.
  const std::uint16_t bytes_per_sample = fields->block_align / fields->channels;
  const std::uint64_t expected_byte_rate = std::uint64_t{fields->block_align} * fields->sample_rate;
  if (fields->bits_per_sample != bytes_per_sample * 8 || fields->byte_rate != expected_byte_rate) {
    return std::unexpected(WavError::format("inconsistent fmt chunk"));
  }
  // A block_align below the channel count gives 0 bytes per sample, which passes the check above
  // with 0 bits; this rejects it and keeps the data chunk's division by bytes_per_sample off zero.
  if (fields->bits_per_sample == 0) {
    return std::unexpected(WavError::format("bits per sample is 0"));
  }

  WavSpec spec;
  spec.channels = fields->channels;
  spec.sample_rate = fields->sample_rate;
  spec.bits_per_sample = fields->bits_per_sample;
  spec.bytes_per_sample = bytes_per_sample;

  switch (fields->format_tag) {
    case FORMAT_PCM: {
      // A plain PCM chunk may be 16, 18 or 40 bytes; the bytes past the first 16 are skipped
      // unread.
      if (chunk_length != 16 && chunk_length != 18 && chunk_length != 40) {
        return std::unexpected(WavError::format("unexpected fmt chunk size"));
      }
      if (chunk_length > 16) {
        if (auto skipped = skip_bytes(stream, chunk_length - 16); !skipped) {
          return std::unexpected(std::move(skipped.error()));
        }
        const std::uint16_t bits = fields->bits_per_sample;
        if (bits != 8 && bits != 16 && bits != 24) {
          return std::unexpected(WavError::format("bits per sample is not 8, 16 or 24"));
        }
      }
      spec.sample_format = WavSampleFormat::Int;
      return spec;
    }
    case FORMAT_IEEE_FLOAT: {
      // A float chunk may carry the 2-byte extension size, which is skipped unread.
      if (chunk_length != 16 && chunk_length != 18) {
        return std::unexpected(WavError::format("unexpected fmt chunk size"));
      }
      if (auto skipped = skip_bytes(stream, chunk_length - 16); !skipped) {
        return std::unexpected(std::move(skipped.error()));
      }
      if (fields->bits_per_sample != 32) {
        return std::unexpected(WavError::format("bits per sample is not 32"));
      }
      spec.sample_format = WavSampleFormat::Float;
      return spec;
    }
    case FORMAT_EXTENSIBLE: {
      // read_extensible reads the extension and skips past byte 40, so it needs at least 40.
      if (chunk_length < 40) {
        return std::unexpected(WavError::format("unexpected fmt chunk size"));
      }
      auto format = read_extensible(stream, chunk_length, fields->bits_per_sample);
      if (!format) return std::unexpected(std::move(format.error()));
      spec.sample_format = *format;
      return spec;
    }
    default:
      return std::unexpected(WavError::of(WavErrorKind::Unsupported));
  }
}

}  // namespace

std::expected<WavReader, WavError> WavReader::read_header(ReadSeek& stream) {
  auto riff = read_tag(stream);
  if (!riff) return std::unexpected(std::move(riff.error()));
  if (!tag_is(*riff, "RIFF")) {
    return std::unexpected(WavError::format("no RIFF tag found"));
  }
  // The RIFF length is read and dropped; the chunk walk never consults it.
  if (auto file_length = read_u32(stream); !file_length) {
    return std::unexpected(std::move(file_length.error()));
  }
  auto wave = read_tag(stream);
  if (!wave) return std::unexpected(std::move(wave.error()));
  if (!tag_is(*wave, "WAVE")) {
    return std::unexpected(WavError::format("no WAVE tag found"));
  }

  std::optional<WavSpec> format;
  // The loop leaves only by a return: a stream that ends before a data chunk fails in read_tag or
  // read_u32 as Io. A second fmt chunk replaces the first.
  while (true) {
    auto chunk_id = read_tag(stream);
    if (!chunk_id) return std::unexpected(std::move(chunk_id.error()));
    auto chunk_length = read_u32(stream);
    if (!chunk_length) return std::unexpected(std::move(chunk_length.error()));

    if (tag_is(*chunk_id, "fmt ")) {
      auto parsed = read_fmt_chunk(stream, *chunk_length);
      if (!parsed) return std::unexpected(std::move(parsed.error()));
      format = *parsed;
    } else if (tag_is(*chunk_id, "data")) {
      if (!format) {
        return std::unexpected(WavError::format("missing fmt chunk"));
      }
      // Stereo 16-bit with a 4000-byte chunk gives 2000 samples, 1000 frames; 4002 bytes give 2001
      // samples, not whole frames, and fail.
      if (*chunk_length % format->bytes_per_sample != 0) {
        return std::unexpected(WavError::format("data chunk length is not a whole number of samples"));
      }
      format->sample_count = *chunk_length / format->bytes_per_sample;
      if (format->sample_count % format->channels != 0) {
        return std::unexpected(WavError::format("data chunk length is not a whole number of frames"));
      }
      // The stream is left at the first data byte, where the sample reads begin.
      return WavReader(stream, *format);
    } else {
      // RIFF pads every chunk to an even length.
      if (auto skipped = skip_bytes(stream, std::uint64_t{*chunk_length} + (*chunk_length & 1U)); !skipped) {
        return std::unexpected(std::move(skipped.error()));
      }
    }
  }
}

std::expected<std::int32_t, WavError> WavReader::read_int(std::uint16_t widest_bytes) {
  if (spec_.sample_format != WavSampleFormat::Int) {
    return std::unexpected(WavError::of(WavErrorKind::InvalidSampleFormat));
  }
  // Callers pass at most 4, so bytes_per_sample fits the 4-byte buffer below; a wider sample is
  // TooWide, not truncated.
  if (spec_.bytes_per_sample > widest_bytes) {
    return std::unexpected(WavError::of(WavErrorKind::TooWide));
  }
  std::array<std::uint8_t, 4> bytes{};
  if (auto read = read_bytes(*stream_, std::span(bytes).first(spec_.bytes_per_sample)); !read) {
    return std::unexpected(std::move(read.error()));
  }
  if (spec_.bytes_per_sample == 1) {
    // 8-bit WAV samples are unsigned around 128: 0 gives -128, 128 gives 0, 255 gives 127.
    return static_cast<std::int32_t>(bytes[0]) - 128;
  }
  std::uint32_t value = 0;
  for (std::uint16_t i = 0; i < spec_.bytes_per_sample; ++i) {
    value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  }
  // Sign-extend from the stored width.
  const unsigned unused_bits = 32U - 8U * spec_.bytes_per_sample;
  // Shifting the top stored byte into bit 31 and back with an arithmetic shift extends its sign:
  // 24-bit FF FF FF becomes 0xFFFFFF00 and then -1; for 4 bytes the shift is 0.
  return static_cast<std::int32_t>(value << unused_bits) >> unused_bits;
}

std::expected<std::int8_t, WavError> WavReader::read_i8() {
  // Accepts only 1-byte samples, whose range -128..127 fits int8.
  auto value = read_int(1);
  if (!value) return std::unexpected(std::move(value.error()));
  return static_cast<std::int8_t>(*value);
}

std::expected<std::int16_t, WavError> WavReader::read_i16() {
  // Accepts 1- or 2-byte samples; a 1-byte one comes back in -128..127, unscaled.
  auto value = read_int(2);
  if (!value) return std::unexpected(std::move(value.error()));
  return static_cast<std::int16_t>(*value);
}

// Accepts 1 to 4 bytes, each offset or sign-extended as read_int gives it.
std::expected<std::int32_t, WavError> WavReader::read_i32() { return read_int(4); }

std::expected<float, WavError> WavReader::read_f32() {
  if (spec_.sample_format != WavSampleFormat::Float) {
    return std::unexpected(WavError::of(WavErrorKind::InvalidSampleFormat));
  }
  // A float spec has 32 bits from either read_fmt_chunk or read_extensible, so this only guards
  // the 4-byte read below.
  if (spec_.bytes_per_sample > 4) {
    return std::unexpected(WavError::of(WavErrorKind::TooWide));
  }
  auto bits = read_u32(*stream_);
  if (!bits) return std::unexpected(std::move(bits.error()));
  // The four little-endian bytes are taken unchanged as the float's bit pattern.
  return std::bit_cast<float>(*bits);
}

}  // namespace pawforge
