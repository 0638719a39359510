#include "renderer/png_decoder.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <span>
#include <utility>

namespace pawforge {

// libpng reports errors by longjmp. Every function that a longjmp crosses
// (the callbacks and the two *_step functions below) holds only trivially
// destructible locals at the moment it can be taken, so no destructor is
// skipped.
struct PngDecoder::State {
  ReadSeek* stream = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngHeader header;
  std::optional<IoError> io_error;
  bool header_read = false;
  // Passes over the image: 7 for an interlaced one, else 1.
  int passes = 1;
  char message[256] = {};
};

namespace {

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngDecoder::State*>(png_get_error_ptr(png));
  std::strncpy(state->message, message != nullptr ? message : "unknown error", sizeof state->message - 1);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Fills `data` completely from the stream; returns the failure text, or
// nullptr. Kept apart from the callback so that its C++ locals are gone
// before png_error jumps.
const char* fill(PngDecoder::State& state, png_bytep data, std::size_t length) {
  auto read = state.stream->read_until_full(std::span(reinterpret_cast<std::byte*>(data), length));
  if (!read.has_value()) {
    state.io_error = std::move(read.error());
    return "read error";
  }
  if (*read < length) {
    return "unexpected end of file";
  }
  return nullptr;
}

void on_read(png_structp png, png_bytep data, std::size_t length) {
  auto* state = static_cast<PngDecoder::State*>(png_get_io_ptr(png));
  const char* failure = fill(*state, data, length);
  if (failure != nullptr) {
    png_error(png, failure);
  }
}

bool header_step(PngDecoder::State& state) {
  png_structp png = state.png;
  png_infop info = state.info;
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (static_cast<std::uint64_t>(width) * height > PNG_PIXEL_LIMIT) {
    png_error(png, "pixels limit exceeded");
  }
  const int color_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  const bool has_transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (color_type == PNG_COLOR_TYPE_PALETTE) {
    png_set_palette_to_rgb(png);
  }
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) {
    png_set_expand_gray_1_2_4_to_8(png);
  }
  if (has_transparency) {
    png_set_tRNS_to_alpha(png);
  }
  if (bit_depth == 16) {
    png_set_strip_16(png);
  }
  if ((color_type & PNG_COLOR_MASK_COLOR) == 0) {
    png_set_gray_to_rgb(png);
  }
  if ((color_type & PNG_COLOR_MASK_ALPHA) == 0 && !has_transparency) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  state.passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
    png_error(png, "unexpected output layout");
  }
  state.header = PngHeader{width, height};
  return true;
}

// Row by row into the one buffer: a table of row pointers would take 8
// bytes a row, twice the pixels themselves for an image one pixel wide.
bool image_step(PngDecoder::State& state, png_bytep pixels) {
  png_structp png = state.png;
  const std::size_t row_bytes = static_cast<std::size_t>(state.header.width) * 4;
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  for (int pass = 0; pass < state.passes; ++pass) {
    for (png_uint_32 row = 0; row < state.header.height; ++row) {
      png_read_row(png, pixels + row * row_bytes, nullptr);
    }
  }
  return true;
}

// Whatever a file declares, the decoder holds no more than the image's own
// rows and libpng's small fixed buffers.
void limit_memory_to_the_image(png_structp png) {
  // libpng reports a chunk longer than its allocation limit as a "benign"
  // error, and as a mere warning it would go on to allocate and zero the
  // declared length: 2 GiB for a 45-byte file. As an error it ends the decode
  // before the allocation, with libpng's own message.
  png_set_benign_errors(png, 0);
  // Ancillary chunks other than tRNS play no part in the pixels. Skipped,
  // they are never buffered; kept, a few megabytes of compressed text chunks
  // would each inflate to the allocation limit and add up to gigabytes.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  // The pixel limit checked after the header is the only size limit; libpng's
  // own default limit of a million pixels a side would refuse a 1,000,001 x 1
  // image, far below it.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
}

PngError failure(PngDecoder::State& state) {
  return PngError{std::exchange(state.io_error, std::nullopt), state.message};
}

}  // namespace

PngDecoder::PngDecoder(ReadSeek& stream) : state_(std::make_unique<State>()) {
  state_->stream = &stream;
  state_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state_.get(), on_error, on_warning);
  if (state_->png != nullptr) {
    state_->info = png_create_info_struct(state_->png);
    png_set_read_fn(state_->png, state_.get(), on_read);
    limit_memory_to_the_image(state_->png);
  }
}

PngDecoder::~PngDecoder() {
  if (state_->png != nullptr) {
    png_destroy_read_struct(&state_->png, state_->info != nullptr ? &state_->info : nullptr, nullptr);
  }
}

std::expected<PngHeader, PngError> PngDecoder::read_header() {
  if (state_->png == nullptr || state_->info == nullptr) {
    return std::unexpected(PngError{std::nullopt, "out of memory"});
  }
  if (state_->header_read) {
    return state_->header;
  }
  if (!header_step(*state_)) {
    return std::unexpected(failure(*state_));
  }
  state_->header_read = true;
  return state_->header;
}

std::expected<std::vector<std::uint8_t>, PngError> PngDecoder::decode() {
  if (!state_->header_read) {
    return std::unexpected(PngError{std::nullopt, "the header has not been read"});
  }
  const std::size_t row_bytes = static_cast<std::size_t>(state_->header.width) * 4;
  std::vector<std::uint8_t> pixels(row_bytes * state_->header.height);
  if (!image_step(*state_, pixels.data())) {
    return std::unexpected(failure(*state_));
  }
  return pixels;
}

}  // namespace pawforge
