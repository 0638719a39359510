#pragma once

// PNG decoding for sheets and the built-in placeholder, always to 8-bit RGBA
// rows, top row first: palettes expand to RGB (RGBA with a transparency
// chunk), grey below 8 bits to 8 bits, a transparency chunk becomes alpha,
// 16-bit samples keep their high byte, interlaced images are decoded, and
// images of more than 67,108,864 pixels are refused before their pixels are
// allocated. Grey images become RGB and images without any alpha get an
// opaque one, so that every result fits the RGBA texture upload.
// Whatever a file declares, decoding holds no more than the decoded image and
// libpng's two row buffers: ancillary chunks other than tRNS are skipped
// unread, and a chunk longer than libpng's allocation limit is an error.

#include "datapack/io_error.hpp"
#include "datapack/read_seek.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pawforge {

struct PngError {
  // Set when the stream itself failed; the message is then the decoder's
  // report of it.
  std::optional<IoError> io_error;
  std::string message;
};

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The largest image accepted, in pixels (2^26).
inline constexpr std::uint64_t PNG_PIXEL_LIMIT = 67'108'864;

class PngDecoder {
 public:
  // Reads from the stream's current position; the stream must outlive the
  // decoder.
  explicit PngDecoder(ReadSeek& stream);
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;
  ~PngDecoder();

  // Reads the signature and every chunk before the image data.
  std::expected<PngHeader, PngError> read_header();
  // Decodes the first image; only after a successful read_header.
  std::expected<std::vector<std::uint8_t>, PngError> decode();

  // libpng's structures and what its callbacks report back; opaque here.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace pawforge
