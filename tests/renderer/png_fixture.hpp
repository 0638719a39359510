#pragma once

// PNG files made by the tests themselves, with libpng's writer: every colour
// type and depth the sheet loader must take, interlaced or not.

#include <png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace pawforge_test {

struct PngSpec {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  int color_type = PNG_COLOR_TYPE_RGBA;
  int bit_depth = 8;
  bool interlaced = false;
  // RGB triples for palette images.
  std::vector<png_color> palette;
  // Palette alphas; or else the single transparent grey or RGB value.
  std::vector<std::uint8_t> palette_alpha;
  std::optional<png_color_16> transparent_color;
  // Packed rows exactly as the PNG stores them (16-bit samples big-endian).
  std::vector<std::vector<std::uint8_t>> rows;

  PngSpec& size(std::uint32_t w, std::uint32_t h) { width = w; height = h; return *this; }
  PngSpec& kind(int type, int depth) { color_type = type; bit_depth = depth; return *this; }
  PngSpec& interlace() { interlaced = true; return *this; }
  PngSpec& with_palette(std::vector<png_color> colors, std::vector<std::uint8_t> alphas = {}) {
    palette = std::move(colors);
    palette_alpha = std::move(alphas);
    return *this;
  }
  PngSpec& transparent(png_color_16 color) { transparent_color = color; return *this; }
  PngSpec& with_rows(std::vector<std::vector<std::uint8_t>> packed) { rows = std::move(packed); return *this; }
};

// Every C++ object is made before setjmp, so a jump back skips no destructor.
inline std::vector<std::uint8_t> encode_png(const PngSpec& spec) {
  std::vector<std::uint8_t> out;
  std::vector<png_bytep> rows;
  for (const auto& row : spec.rows) {
    rows.push_back(const_cast<png_bytep>(row.data()));
  }
  png_color_16 transparent = spec.transparent_color.value_or(png_color_16{});
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the fixture";
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp writer, png_bytep data, std::size_t length) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(writer));
        bytes->insert(bytes->end(), data, data + length);
      },
      nullptr);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.color_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) {
    png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  }
  if (!spec.palette_alpha.empty()) {
    png_set_tRNS(png, info, spec.palette_alpha.data(), static_cast<int>(spec.palette_alpha.size()), nullptr);
  } else if (spec.transparent_color.has_value()) {
    png_set_tRNS(png, info, nullptr, 0, &transparent);
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// An 8-bit RGBA image from a list of pixels, rows top first.
inline std::vector<std::uint8_t> encode_rgba_png(std::uint32_t width, std::uint32_t height,
                                                 const std::vector<std::uint32_t>& rgba_pixels) {
  PngSpec spec;
  spec.size(width, height);
  for (std::uint32_t y = 0; y < height; ++y) {
    std::vector<std::uint8_t> row;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = rgba_pixels[y * width + x];
      row.insert(row.end(), {static_cast<std::uint8_t>(pixel >> 24), static_cast<std::uint8_t>(pixel >> 16),
                             static_cast<std::uint8_t>(pixel >> 8), static_cast<std::uint8_t>(pixel)});
    }
    spec.rows.push_back(row);
  }
  return encode_png(spec);
}

inline void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pawforge_test
