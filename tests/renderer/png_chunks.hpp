#pragma once

// PNG files put together chunk by chunk, for tests that need what no encoder
// writes: lengths that lie, oversized headers, chunks in odd places.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace pawforge_test {

using PngBytes = std::vector<std::uint8_t>;

inline const PngBytes PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

inline void append_be32(PngBytes& out, std::uint32_t value) {
  out.insert(out.end(), {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                         static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

// One chunk with its true length and a valid checksum.
inline PngBytes chunk(const char* type, const PngBytes& data) {
  PngBytes out;
  append_be32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // Over the type and the data, as they stand in the file (zlib takes a null
  // pointer for the data of an empty vector as a request for the initial
  // value, so the checksum runs over the file's own bytes).
  const uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4));
  append_be32(out, static_cast<std::uint32_t>(crc));
  return out;
}

inline PngBytes png_of(std::initializer_list<PngBytes> chunks) {
  PngBytes out = PNG_SIGNATURE;
  for (const PngBytes& part : chunks) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

inline PngBytes ihdr(std::uint32_t width, std::uint32_t height, std::uint8_t bit_depth = 8,
                     std::uint8_t color_type = 6) {
  PngBytes data;
  append_be32(data, width);
  append_be32(data, height);
  data.insert(data.end(), {bit_depth, color_type, 0, 0, 0});
  return chunk("IHDR", data);
}

// A signature and an RGBA header of the given size, then an empty image-data
// chunk: enough for the header to be read, never enough to decode.
inline PngBytes header_only_png(std::uint32_t width, std::uint32_t height) {
  return png_of({ihdr(width, height), chunk("IDAT", {}), chunk("IEND", {})});
}

// The image data chunk of raw rows (each with its filter byte), deflated.
inline PngBytes idat_of_rows(const PngBytes& filtered_rows) {
  uLongf size = compressBound(static_cast<uLong>(filtered_rows.size()));
  PngBytes deflated(size);
  compress2(deflated.data(), &size, filtered_rows.data(), static_cast<uLong>(filtered_rows.size()), 9);
  deflated.resize(size);
  return chunk("IDAT", deflated);
}

// Where each chunk of a well-formed file starts (its length field), in file
// order.
inline std::vector<std::size_t> chunk_offsets(const PngBytes& file) {
  std::vector<std::size_t> offsets;
  std::size_t at = PNG_SIGNATURE.size();
  while (at + 12 <= file.size()) {
    offsets.push_back(at);
    const std::size_t length = (std::size_t{file[at]} << 24) | (std::size_t{file[at + 1]} << 16) |
                               (std::size_t{file[at + 2]} << 8) | std::size_t{file[at + 3]};
    at += 12 + length;
  }
  return offsets;
}

// The file with the length field of the chunk at `offset` replaced; the
// checksum does not cover the length, so it stays valid.
inline PngBytes with_declared_length(PngBytes file, std::size_t offset, std::uint32_t length) {
  file[offset] = static_cast<std::uint8_t>(length >> 24);
  file[offset + 1] = static_cast<std::uint8_t>(length >> 16);
  file[offset + 2] = static_cast<std::uint8_t>(length >> 8);
  file[offset + 3] = static_cast<std::uint8_t>(length);
  return file;
}

}  // namespace pawforge_test
