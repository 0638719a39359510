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
  if (static_cast<std::uint64_t>(width) * height > kPngPixelLimit) {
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
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
    png_error(png, "unexpected output layout");
  }
  state.header = PngHeader{width, height};
  return true;
}

bool image_step(PngDecoder::State& state, png_bytepp rows) {
  png_structp png = state.png;
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_read_image(png, rows);
  return true;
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
  std::vector<png_bytep> rows(state_->header.height);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    rows[row] = pixels.data() + row * row_bytes;
  }
  if (!image_step(*state_, rows.data())) {
    return std::unexpected(failure(*state_));
  }
  return pixels;
}

}  // namespace pawforge
