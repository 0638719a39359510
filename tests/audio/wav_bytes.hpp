#pragma once

// WAV files written byte by byte, so each test shows exactly which header
// field it breaks.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace pawforge_test {

class ByteWriter {
 public:
  ByteWriter& tag(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  ByteWriter& u8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  ByteWriter& u16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
  }
  ByteWriter& u24(std::uint32_t value) {
    for (int shift = 0; shift < 24; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
  }
  ByteWriter& u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
  }
  ByteWriter& f32(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return u32(bits);
  }
  ByteWriter& bytes(const std::vector<std::uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& data() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The fields of a format chunk; byte rate and block alignment follow from
// the others unless a test sets them.
struct FmtChunk {
  std::uint16_t format_tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t sample_rate = 8000;
  std::uint16_t bits_per_sample = 16;
  std::uint16_t block_align = 0;
  std::uint32_t byte_rate = 0;
  // Bytes after the 16 common ones (an extension size, an extensible header).
  std::vector<std::uint8_t> extension = {};
};

inline std::vector<std::uint8_t> fmt_chunk_bytes(const FmtChunk& fmt) {
  const std::uint16_t block_align =
      fmt.block_align != 0 ? fmt.block_align : static_cast<std::uint16_t>(fmt.channels * (fmt.bits_per_sample / 8));
  const std::uint32_t byte_rate = fmt.byte_rate != 0 ? fmt.byte_rate : block_align * fmt.sample_rate;
  ByteWriter chunk;
  chunk.tag("fmt ").u32(static_cast<std::uint32_t>(16 + fmt.extension.size()));
  chunk.u16(fmt.format_tag).u16(fmt.channels).u32(fmt.sample_rate).u32(byte_rate).u16(block_align);
  chunk.u16(fmt.bits_per_sample).bytes(fmt.extension);
  return chunk.data();
}

// A whole file: RIFF header, the format chunk, any chunks given, then the
// data chunk holding `data`.
inline std::vector<std::uint8_t> wav_file(const FmtChunk& fmt, const std::vector<std::uint8_t>& data,
                                          const std::vector<std::uint8_t>& chunks_before_data = {}) {
  const std::vector<std::uint8_t> fmt_bytes = fmt_chunk_bytes(fmt);
  ByteWriter file;
  file.tag("RIFF").u32(static_cast<std::uint32_t>(4 + fmt_bytes.size() + chunks_before_data.size() + 8 + data.size()));
  file.tag("WAVE").bytes(fmt_bytes).bytes(chunks_before_data);
  file.tag("data").u32(static_cast<std::uint32_t>(data.size())).bytes(data);
  return file.data();
}

// The extensible header's extension: size 22, valid bits, channel mask and
// the sub-format GUID whose first byte is `subformat` (1 PCM, 3 float).
inline std::vector<std::uint8_t> extensible_extension(std::uint16_t valid_bits, std::uint8_t subformat) {
  ByteWriter extension;
  extension.u16(22).u16(valid_bits).u32(0x4);
  extension.bytes({subformat, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
  return extension.data();
}

}  // namespace pawforge_test
