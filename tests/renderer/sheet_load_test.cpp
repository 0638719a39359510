/*
 * Tests Sheet::load over an in-memory stream. Each PNG colour type and depth must decode to 8-bit
 * RGBA rows, top first. Sibling marker files set the filter choice. Broken files give BadData
 * prefixed with the path, and a read failure gives IoError or BadData depending on where it
 * strikes. Memory tests wrap a load in peak_memory_growth to show that lying chunk lengths and
 * large compressed text chunks are not held in memory. PngDecoder's header reading is checked at
 * exactly the pixel limit.
 */
#include "renderer/png_decoder.hpp"
#include "renderer/sheet.hpp"

#include "memory_source.hpp"
#include "peak_memory.hpp"
#include "png_chunks.hpp"
#include "png_fixture.hpp"

#include <gtest/gtest.h>

#include <expected>
#include <optional>
#include <string>

namespace {

using pawforge::DataError;
using pawforge::Sheet;
using pawforge_test::MemoryStream;
using pawforge_test::MemorySource;
using pawforge_test::PngSpec;
using pawforge_test::chunk;
using pawforge_test::header_only_png;
using pawforge_test::MIB;

constexpr const char* PATH = "common/sheets/a.png";

// The default SIZE_MAX is an offset no stream reaches, so reads never fail; a smaller value makes
// reads from that offset on fail with EIO, which the two read-failure tests use.
std::expected<Sheet, DataError> load(const std::vector<std::uint8_t>& bytes, MemorySource& source,
                                     std::size_t fail_after = SIZE_MAX) {
  auto stream = pawforge_test::memory_stream(bytes);
  stream->fail_reads_from(fail_after, pawforge::IoError::from_os(EIO));
  return Sheet::load(std::move(stream), PATH, source);
}

// Lets the case tables spell expected pixels as plain byte lists, four bytes (R, G, B, A) per
// pixel.
std::vector<std::uint8_t> rgba(std::initializer_list<std::uint8_t> bytes) { return bytes; }

// expected is the exact pixel buffer the load must give, row after row with no padding.
struct DecodeCase {
  const char* name;
  PngSpec spec;
  std::vector<std::uint8_t> expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

const png_color RED{255, 0, 0};
const png_color GREEN{0, 255, 0};

// Worked examples: with palette alphas {255, 0}, index 1 becomes GREEN with alpha 0. The 4-bit
// byte 0x10 holds index 1 in its high nibble as the first pixel, then index 0. In 1-bit grey,
// 0b101 gives white, black, white. A sample equal to the tRNS grey (20) or RGB value gets alpha 0,
// while other pixels stay opaque. 16-bit samples keep their high byte, so 0x8001 gives 0x80. The
// interlaced rows are given in plain order, and the expected output matches them unchanged.
const DecodeCase DECODE_CASES[] = {
    {"palette_with_transparency",
     PngSpec().size(2, 1).kind(PNG_COLOR_TYPE_PALETTE, 8).with_palette({RED, GREEN}, {255, 0}).with_rows({{0, 1}}),
     rgba({255, 0, 0, 255, 0, 255, 0, 0})},
    {"palette_opaque",
     PngSpec().size(2, 1).kind(PNG_COLOR_TYPE_PALETTE, 8).with_palette({RED, GREEN}).with_rows({{1, 0}}),
     rgba({0, 255, 0, 255, 255, 0, 0, 255})},
    {"palette_4_bit",
     PngSpec().size(2, 1).kind(PNG_COLOR_TYPE_PALETTE, 4).with_palette({RED, GREEN}).with_rows({{0x10}}),
     rgba({0, 255, 0, 255, 255, 0, 0, 255})},
    {"grey_1_bit", PngSpec().size(3, 1).kind(PNG_COLOR_TYPE_GRAY, 1).with_rows({{0b10100000}}),
     rgba({255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255})},
    {"grey_with_transparent_value",
     PngSpec().size(2, 1).kind(PNG_COLOR_TYPE_GRAY, 8).transparent(png_color_16{0, 0, 0, 0, 20}).with_rows({{10, 20}}),
     rgba({10, 10, 10, 255, 20, 20, 20, 0})},
    {"grey_alpha_16_bit", PngSpec().kind(PNG_COLOR_TYPE_GRAY_ALPHA, 16).with_rows({{0x80, 0x01, 0x40, 0xFF}}),
     rgba({0x80, 0x80, 0x80, 0x40})},
    {"rgb_opaque", PngSpec().kind(PNG_COLOR_TYPE_RGB, 8).with_rows({{1, 2, 3}}), rgba({1, 2, 3, 255})},
    {"rgb_16_bit_with_transparent_value",
     PngSpec()
         .kind(PNG_COLOR_TYPE_RGB, 16)
         .transparent(png_color_16{0, 0x1234, 0x5678, 0x9ABC, 0})
         .with_rows({{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}),
     rgba({0x12, 0x56, 0x9A, 0})},
    {"rgba_16_bit", PngSpec().kind(PNG_COLOR_TYPE_RGBA, 16).with_rows({{1, 2, 3, 4, 5, 6, 7, 8}}), rgba({1, 3, 5, 7})},
    {"rgba_interlaced",
     PngSpec().size(3, 3).interlace().with_rows({{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3},
                                                 {4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6},
                                                 {7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9}}),
     rgba({1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9})},
};

class SheetDecode : public ::testing::TestWithParam<DecodeCase> {};

// Besides the pixels, the sheet's size must equal the spec's size unchanged.
TEST_P(SheetDecode, GivesRgbaRowsTopFirst) {
  MemorySource source;
  const auto sheet = load(pawforge_test::encode_png(GetParam().spec), source);
  ASSERT_TRUE(sheet.has_value()) << debug_text(sheet.error());
  EXPECT_EQ(sheet->width, GetParam().spec.width);
  EXPECT_EQ(sheet->height, GetParam().spec.height);
  EXPECT_EQ(sheet->pixels, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SheetDecode, ::testing::ValuesIn(DECODE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// The first two flags say which marker files exist beside the sheet. The last two are the sheet's
// expected filter_override and filtered values.
struct MarkerCase {
  const char* name;
  bool filtered_marker;
  bool unfiltered_marker;
  bool filter_override;
  bool filtered;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

// With no marker there is no override and filtered stays true. Either marker sets the override.
// When both exist, .unfiltered decides.
const MarkerCase MARKER_CASES[] = {
    {"none", false, false, false, true},
    {"filtered", true, false, true, true},
    {"unfiltered", false, true, true, false},
    {"both_unfiltered_wins", true, true, true, false},
};

class SheetMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SheetMarkers, SetTheFilterChoice) {
  MemorySource source;
  // Markers count by their presence alone: an empty one and one with
  // arbitrary bytes serve alike.
  if (GetParam().filtered_marker) {
    source.files[std::string(PATH) + ".filtered"] = {};
  }
  if (GetParam().unfiltered_marker) {
    source.files[std::string(PATH) + ".unfiltered"] = {'n', 'o'};
  }
  const auto sheet = load(pawforge_test::encode_rgba_png(1, 1, {0xFFFFFFFF}), source);
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->filter_override, GetParam().filter_override);
  EXPECT_EQ(sheet->filtered, GetParam().filtered);
}

INSTANTIATE_TEST_SUITE_P(Markers, SheetMarkers, ::testing::ValuesIn(MARKER_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// The marker is listed but opening it fails, so the result matches the "none" case above, not
// "unfiltered".
TEST(SheetMarkers, OneThatCannotBeOpenedIsAbsent) {
  MemorySource source;
  source.files[std::string(PATH) + ".unfiltered"] = {};
  source.unreadable.insert(std::string(PATH) + ".unfiltered");
  const auto sheet = load(pawforge_test::encode_rgba_png(1, 1, {0xFFFFFFFF}), source);
  ASSERT_TRUE(sheet.has_value());
  EXPECT_FALSE(sheet->filter_override);
  EXPECT_TRUE(sheet->filtered);
}

// The product is cut to 32 bits by the cast, so pixel values vary across the 32 × 32 image, and
// the image data is not trivial for the truncation and read-failure cases to cut into.
std::vector<std::uint8_t> sample_png() {
  std::vector<std::uint32_t> pixels(32 * 32);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
  }
  return pawforge_test::encode_rgba_png(32, 32, pixels);
}

struct BadFileCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message_end;  // what the text ends with; empty for any decoder message
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// Callers only pass keep values below the size. A larger one would pad the file with zero bytes
// instead of cutting it.
std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// Offset 29 is the 8-byte signature, the IHDR length and type (8 bytes), then its 13 data bytes.
// Inverting one CRC byte makes the stored checksum disagree with the header.
std::vector<std::uint8_t> with_corrupt_header_crc() {
  auto bytes = sample_png();
  bytes[8 + 8 + 13] ^= 0xFF;  // first byte of the IHDR CRC
  return bytes;
}

// Keeping 20 bytes stops four bytes into the IHDR data. 8193 × 8193 = 67,125,249 pixels is over
// the 8192 × 8192 = 67,108,864 that PngDecoder accepts, and 67,108,865 × 1 is one pixel over. This
// shows that the limit applies to the pixel count, not to a side. Only these two cases need the
// decoder's own ending text.
const BadFileCase BAD_FILES[] = {
    {"truncated_in_image_data", truncated(sample_png(), sample_png().size() / 2), ""},
    {"truncated_in_header", truncated(sample_png(), 20), ""},
    {"empty", {}, ""},
    {"not_a_png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, ""},
    {"corrupt_header_checksum", with_corrupt_header_crc(), ""},
    {"over_the_pixel_limit", header_only_png(8193, 8193), "pixels limit exceeded"},
    {"one_row_over_the_pixel_limit", header_only_png(67'108'865, 1), "pixels limit exceeded"},
};

class SheetBadFile : public ::testing::TestWithParam<BadFileCase> {};

// Requires some text after the path prefix; the ends_with check always holds when message_end is
// empty.
TEST_P(SheetBadFile, IsBadDataNamingThePath) {
  MemorySource source;
  const auto sheet = load(GetParam().bytes, source);
  ASSERT_FALSE(sheet.has_value());
  ASSERT_EQ(sheet.error().kind(), DataError::Kind::BadData) << debug_text(sheet.error());
  const std::string& text = *sheet.error().bad_data_text();
  EXPECT_TRUE(text.starts_with("common/sheets/a.png: ")) << text;
  EXPECT_GT(text.size(), std::string("common/sheets/a.png: ").size());
  EXPECT_TRUE(text.ends_with(GetParam().message_end)) << text;
}

INSTANTIATE_TEST_SUITE_P(Files, SheetBadFile, ::testing::ValuesIn(BAD_FILES),
                         [](const auto& p) { return std::string(p.param.name); });

// Reads fail from byte 10, inside the IHDR length field. There the OS error comes back as IoError,
// and its message is the path followed by the system's text for EIO.
TEST(SheetLoad, ReadFailureInTheHeaderIsAnIoError) {
  MemorySource source;
  const auto sheet = load(sample_png(), source, 10);
  ASSERT_FALSE(sheet.has_value());
  ASSERT_EQ(sheet.error().kind(), DataError::Kind::IoError);
  EXPECT_EQ(sheet.error().io()->os_code, EIO);
  EXPECT_EQ(sheet.error().io()->message, std::string(PATH) + ": Input/output error");
}

// Unlike the header case above, a read failure this late surfaces as BadData. Only the path prefix
// is checked, since the decoder's text may vary.
TEST(SheetLoad, ReadFailureInTheImageDataIsBadData) {
  MemorySource source;
  const auto bytes = sample_png();
  const auto sheet = load(bytes, source, bytes.size() - 40);
  ASSERT_FALSE(sheet.has_value());
  ASSERT_EQ(sheet.error().kind(), DataError::Kind::BadData);
  EXPECT_TRUE(sheet.error().bad_data_text()->starts_with("common/sheets/a.png: "));
}

// Calls PngDecoder directly, because read_header needs no image data. 8192 × 8192 is accepted
// here, while 8193 × 8193 is refused in BAD_FILES.
TEST(PngDecoder, AcceptsExactlyThePixelLimit) {
  MemoryStream at_limit(header_only_png(8192, 8192));
  pawforge::PngDecoder decoder(at_limit);
  const auto header = decoder.read_header();
  ASSERT_TRUE(header.has_value()) << header.error().message;
  EXPECT_EQ(header->width, 8192u);
  EXPECT_EQ(header->height, 8192u);
}

// Generous beside what the files below need, small beside what they made
// the decoder allocate.
constexpr std::size_t BOUNDED_GROWTH = 128 * MIB;

// A 6 x 6 header, then a chunk declaring 0x7FFFFFFF bytes of which four
// follow: 45 bytes in all.
std::vector<std::uint8_t> lying_chunk_png(const char* type) {
  std::vector<std::uint8_t> bytes = pawforge_test::png_of({pawforge_test::ihdr(6, 6)});
  pawforge_test::append_be32(bytes, 0x7FFF'FFFF);
  bytes.insert(bytes.end(), type, type + 4);
  // Only four data bytes and no CRC follow. If the declared length were allocated before reading,
  // it would show in the memory growth.
  bytes.insert(bytes.end(), {'k', 0, 0, 0});
  return bytes;
}

const std::vector<std::uint8_t> LYING_SPLT = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x06, 0x08, 0x06, 0x00, 0x00, 0x00, 0xe0,
    0xcc, 0xef, 0x48, 0x7f, 0xff, 0xff, 0xff, 0x73, 0x50, 0x4c, 0x54, 0x6b, 0x00, 0x00, 0x00};

struct LyingChunkCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};
void PrintTo(const LyingChunkCase& c, std::ostream* os) { *os << c.name; }

const LyingChunkCase LYING_CHUNKS[] = {
    {"sPLT", LYING_SPLT},           {"tEXt", lying_chunk_png("tEXt")}, {"zTXt", lying_chunk_png("zTXt")},
    {"iTXt", lying_chunk_png("iTXt")}, {"pCAL", lying_chunk_png("pCAL")}, {"sCAL", lying_chunk_png("sCAL")},
};

class SheetLyingChunk : public ::testing::TestWithParam<LyingChunkCase> {};

// The declared 0x7FFFFFFF bytes are about 2 GiB, far above BOUNDED_GROWTH. The error text must
// name the chunk type taken from the case name.
TEST_P(SheetLyingChunk, FailsWithTheDecodersTextBeforeAllocatingTheDeclaredLength) {
  MemorySource source;
  std::optional<std::expected<Sheet, DataError>> sheet;
  const std::size_t growth = pawforge_test::peak_memory_growth([&] { sheet = load(GetParam().bytes, source); });
  EXPECT_LT(growth, BOUNDED_GROWTH);
  ASSERT_FALSE(sheet->has_value());
  ASSERT_EQ(sheet->error().kind(), DataError::Kind::BadData) << debug_text(sheet->error());
  EXPECT_EQ(*sheet->error().bad_data_text(),
            std::string(PATH) + ": " + GetParam().name + ": chunk data is too large");
}

INSTANTIATE_TEST_SUITE_P(Chunks, SheetLyingChunk, ::testing::ValuesIn(LYING_CHUNKS),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SheetLoad, CompressedTextChunksAreNotHeldInMemory) {
  // Each chunk inflates a thousandfold, to just under libpng's limit for one
  // chunk; together they would hold 280 MB for a file of under 300 kB.
  const std::vector<std::uint8_t> text(7'000'000, 'a');
  // compressBound gives the worst-case size, so the buffer is first grown to hold the keyword "k",
  // its null terminator and the zTXt compression method byte, plus that bound.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<std::uint8_t> compressed = {'k', 0, 0};
  compressed.resize(3 + size);
  compress2(compressed.data() + 3, &size, text.data(), static_cast<uLong>(text.size()), 9);
  // compress2 stored the real compressed length in size, so the buffer shrinks to just the chunk
  // data.
  compressed.resize(3 + size);
  const auto text_chunk = chunk("zTXt", compressed);

  const auto image = pawforge_test::encode_rgba_png(1, 1, {0x11223344});
  std::vector<std::uint8_t> bytes(image.begin(), image.begin() + 33);  // signature and header
  // All 40 copies go between the header and the image data, so the decoder must pass over each one
  // before it reaches the pixels.
  for (int i = 0; i < 40; ++i) {
    bytes.insert(bytes.end(), text_chunk.begin(), text_chunk.end());
  }
  bytes.insert(bytes.end(), image.begin() + 33, image.end());

  MemorySource source;
  std::optional<std::expected<Sheet, DataError>> sheet;
  const std::size_t growth = pawforge_test::peak_memory_growth([&] { sheet = load(bytes, source); });
  EXPECT_LT(growth, BOUNDED_GROWTH);
  ASSERT_TRUE(sheet->has_value()) << debug_text(sheet->error());
  // The single pixel must come through intact despite the text chunks ahead of it.
  EXPECT_EQ((*sheet)->pixels, rgba({0x11, 0x22, 0x33, 0x44}));
}

// 1,000,001 is above 8192, so a width cap at the square side's value would refuse this image. The
// pixel count is far below the limit, so the load must succeed.
TEST(SheetLoad, OnlyThePixelLimitBoundsTheWidth) {
  constexpr std::uint32_t WIDTH = 1'000'001;
  std::vector<std::uint8_t> row = {0};  // filter: none
  for (std::uint32_t x = 0; x < WIDTH; ++x) {
    row.push_back(static_cast<std::uint8_t>(x));
  }
  // The leading 0 in row is the filter byte, and each grey sample is x cut to 8 bits.
  const auto bytes = pawforge_test::png_of(
      {pawforge_test::ihdr(WIDTH, 1, 8, PNG_COLOR_TYPE_GRAY), pawforge_test::idat_of_rows(row), chunk("IEND", {})});
  MemorySource source;
  const auto sheet = load(bytes, source);
  ASSERT_TRUE(sheet.has_value()) << debug_text(sheet.error());
  EXPECT_EQ(sheet->width, WIDTH);
  EXPECT_EQ(sheet->height, 1u);
  ASSERT_EQ(sheet->pixels.size(), std::size_t{WIDTH} * 4);
  // The last pixel is x = 1,000,000, which cut to 8 bits is 1,000,000 − 3906 × 256 = 64 = 0x40,
  // expanded to grey RGB with full alpha.
  const std::size_t last = std::size_t{WIDTH - 1} * 4;
  EXPECT_EQ(std::vector<std::uint8_t>(sheet->pixels.begin() + last, sheet->pixels.end()),
            rgba({0x40, 0x40, 0x40, 255}));
}

}  // namespace
