// Bounded fuzzing of sheet decoding: every truncation, seeded random byte
// changes, lying chunk lengths and oversized headers must load or fail
// cleanly, never crash, read out of bounds (the sanitizer build checks that)
// or hold more memory than the image itself needs.

#include "renderer/png_decoder.hpp"
#include "renderer/sheet.hpp"

#include "memory_source.hpp"
#include "peak_memory.hpp"
#include "png_chunks.hpp"
#include "png_fixture.hpp"

#include "support/byte_fuzz.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using pawforge_test::Bytes;
using pawforge::DataError;
using pawforge_test::MIB;

constexpr int FLIP_ROUNDS = 1500;
constexpr const char* PATH = "common/sheets/fuzz.png";

// Room for libpng's own buffers, the row pointers and the test's bookkeeping.
constexpr std::size_t MEMORY_SLACK = 64 * MIB;

std::uint64_t be32_at(const Bytes& file, std::size_t at) {
  return (std::uint64_t{file[at]} << 24) | (std::uint64_t{file[at + 1]} << 16) | (std::uint64_t{file[at + 2]} << 8) |
         file[at + 3];
}

// The most memory a file may make the decoder hold: what an image of the size
// its header declares needs, when that is within the pixel limit: the decoded
// RGBA pixels, and libpng's current and previous row in the file's own
// format, at most 8 bytes a pixel each.
std::size_t memory_bound(const Bytes& file) {
  if (file.size() < 24) {
    return MEMORY_SLACK;
  }
  const std::uint64_t width = be32_at(file, 16);
  const std::uint64_t pixels = width * be32_at(file, 20);
  return MEMORY_SLACK + (pixels <= pawforge::PNG_PIXEL_LIMIT ? pixels * 4 + width * 16 : 0);
}

// A clean result: a sheet whose pixels match its size, or BadData naming the
// path; either within the memory bound.
void expect_clean(const Bytes& file, const std::string& what) {
  pawforge_test::MemorySource source;
  std::optional<std::expected<pawforge::Sheet, DataError>> sheet;
  const std::size_t growth = pawforge_test::peak_memory_growth(
      [&] { sheet = pawforge::Sheet::load(pawforge_test::memory_stream(file), PATH, source); });
  EXPECT_LE(growth, memory_bound(file)) << what;
  if (sheet->has_value()) {
    const auto& loaded = sheet->value();
    EXPECT_LE(std::uint64_t{loaded.width} * loaded.height, pawforge::PNG_PIXEL_LIMIT) << what;
    EXPECT_EQ(loaded.pixels.size(), std::size_t{loaded.width} * loaded.height * 4) << what;
    return;
  }
  ASSERT_EQ(sheet->error().kind(), DataError::Kind::BadData) << what << ": " << debug_text(sheet->error());
  EXPECT_TRUE(sheet->error().bad_data_text()->starts_with(std::string(PATH) + ": ")) << what;
}

// A small image whose pixels differ from row to row and column to column, so
// that every filter type and the colour conversions have work to do.
pawforge_test::PngSpec varied(int color_type, int bit_depth, std::uint32_t samples_per_pixel) {
  pawforge_test::PngSpec spec;
  spec.size(7, 5).kind(color_type, bit_depth);
  const std::uint32_t row_bytes = (7 * samples_per_pixel * static_cast<std::uint32_t>(bit_depth) + 7) / 8;
  for (std::uint32_t y = 0; y < 5; ++y) {
    Bytes row(row_bytes);
    for (std::uint32_t x = 0; x < row_bytes; ++x) {
      row[x] = static_cast<std::uint8_t>((x * 37 + y * 101) & (color_type == PNG_COLOR_TYPE_PALETTE ? 0x11 : 0xFF));
    }
    spec.rows.push_back(row);
  }
  return spec;
}

Bytes encode(pawforge_test::PngSpec spec) { return pawforge_test::encode_png(spec); }

// A text chunk after the header, so that ancillary chunks are in play too.
Bytes with_text_chunk(const Bytes& image) {
  Bytes file(image.begin(), image.begin() + 33);
  const Bytes text = pawforge_test::chunk("tEXt", {'k', 0, 'v', 'a', 'l', 'u', 'e'});
  file.insert(file.end(), text.begin(), text.end());
  file.insert(file.end(), image.begin() + 33, image.end());
  return file;
}

struct FuzzCase {
  const char* name;
  Bytes file;
};
void PrintTo(const FuzzCase& c, std::ostream* os) { *os << c.name; }

const png_color RED{255, 0, 0};
const png_color BLUE{0, 0, 255};

const FuzzCase FUZZ_CASES[] = {
    {"rgba_8_bit", encode(varied(PNG_COLOR_TYPE_RGBA, 8, 4))},
    {"rgba_16_bit_interlaced", encode(varied(PNG_COLOR_TYPE_RGBA, 16, 4).interlace())},
    {"rgb_with_text", with_text_chunk(encode(varied(PNG_COLOR_TYPE_RGB, 8, 3)))},
    {"grey_2_bit", encode(varied(PNG_COLOR_TYPE_GRAY, 2, 1))},
    {"grey_alpha_8_bit_interlaced", encode(varied(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2).interlace())},
    {"palette_4_bit_with_transparency",
     encode(varied(PNG_COLOR_TYPE_PALETTE, 4, 1).with_palette({RED, BLUE}, {0, 255}))},
};

class PngFuzz : public ::testing::TestWithParam<FuzzCase> {};

TEST_P(PngFuzz, EveryTruncationLoadsOrFailsCleanly) {
  pawforge_test::for_each_truncation(GetParam().file, expect_clean);
}

TEST_P(PngFuzz, RandomByteChangesLoadOrFailCleanly) {
  pawforge_test::for_each_change(GetParam().file, 20250315, FLIP_ROUNDS, expect_clean);
}

// The checksum does not cover the length, so these reach libpng's chunk
// handling in every chunk, critical and ancillary alike.
TEST_P(PngFuzz, LyingChunkLengthsLoadOrFailCleanly) {
  const Bytes& file = GetParam().file;
  for (const std::size_t offset : pawforge_test::chunk_offsets(file)) {
    const std::uint64_t length = be32_at(file, offset);
    for (const std::uint64_t lie : {std::uint64_t{0}, std::uint64_t{1}, length + 1,
                                    length + 4096, std::uint64_t{8'000'001},
                                    std::uint64_t{0x7FFF'FFFF}, std::uint64_t{0x8000'0000},
                                    std::uint64_t{0xFFFF'FFFF}}) {
      expect_clean(pawforge_test::with_declared_length(file, offset, static_cast<std::uint32_t>(lie)),
                   "chunk at " + std::to_string(offset) + " declaring " + std::to_string(lie));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PngFuzz, ::testing::ValuesIn(FUZZ_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Headers of every extreme size, each followed by no image data: the decoder
// must refuse the size or fail at the data, holding no more than an image of
// the declared size would need.
TEST(PngFuzzSizes, HugeDimensionsFailCleanly) {
  const std::uint32_t sides[] = {0, 1, 8192, 8193, 1'000'001, 67'108'865, 0x7FFF'FFFF, 0x8000'0000, 0xFFFF'FFFF};
  for (const std::uint32_t width : sides) {
    for (const std::uint32_t height : sides) {
      expect_clean(pawforge_test::header_only_png(width, height),
                   std::to_string(width) + " x " + std::to_string(height));
    }
  }
  // The widest image within the limit: libpng's row buffers are largest here.
  expect_clean(pawforge_test::header_only_png(67'108'864, 1), "67108864 x 1");
}

}  // namespace
