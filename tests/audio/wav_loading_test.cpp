/*
 * Feeds hand-built WAV bytes to load_sound and checks the result. The good-file table pins
 * channels, rate and the conversion of each sample width to signed 16-bit. The sine test checks
 * that the integer widths agree in level. The failure table pins the reader's exact text for each
 * broken header. Two stream tests check that a stream's own read or seek error text reaches the
 * caller. Helpers pack values little-endian through ByteWriter, so each case shows its bytes.
 */
#include "audio/load_sound.hpp"
#include "audio/wav_bytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using pawforge_test::ByteWriter;
using pawforge_test::extensible_extension;
using pawforge_test::FmtChunk;
using pawforge_test::load_failure;
using pawforge_test::load_sound;
using pawforge_test::wav_file;

// Each float is stored as its 32-bit pattern, low byte first.
std::vector<std::uint8_t> floats(std::initializer_list<float> values) {
  ByteWriter out;
  for (float value : values) out.f32(value);
  return out.data();
}

// Only the low three bytes of each value are written, so 0xFFFFFF reads back as -1 in a 24-bit
// sample.
std::vector<std::uint8_t> ints24(std::initializer_list<std::uint32_t> values) {
  ByteWriter out;
  for (std::uint32_t value : values) out.u24(value);
  return out.data();
}

std::vector<std::uint8_t> ints32(std::initializer_list<std::uint32_t> values) {
  ByteWriter out;
  for (std::uint32_t value : values) out.u32(value);
  return out.data();
}

std::vector<std::uint8_t> ints16(std::initializer_list<std::int16_t> values) {
  ByteWriter out;
  // The cast keeps the two's-complement bits, so -1 is written as the bytes FF FF.
  for (std::int16_t value : values) out.u16(static_cast<std::uint16_t>(value));
  return out.data();
}

// One good file and the channels, rate and 16-bit samples it must load as.
struct WavCase {
  const char* name;
  std::vector<std::uint8_t> file;
  std::uint32_t channels;
  std::uint32_t sample_rate;
  std::vector<std::int16_t> samples;
};
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

const float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();
const float INFINITE_VALUE = std::numeric_limits<float>::infinity();

// Worked values. 8-bit data is unsigned and becomes (b − 128) × 256, so 255 gives 127 × 256 =
// 32512. Wider integers keep their top 16 bits, so 0xFF0000 becomes 0xFF00, which is -256. Floats
// are scaled by 32768 and truncated toward zero: 0.99999 gives 32767.67, which becomes 32767, and
// -0.00001 gives -0.33, which becomes 0. Full scale, 1.0 × 32768, is past the top and saturates to
// 32767. The three-byte LIST chunk is followed by one pad byte, which must be skipped.
const WavCase WAV_CASES[] = {
    {"unsigned_8_bit_recentred", wav_file({.bits_per_sample = 8}, {0, 128, 255, 1}), 1, 8000,
     {-32768, 0, 32512, -32512}},
    {"signed_16_bit_stereo_in_file_order",
     wav_file({.channels = 2, .sample_rate = 44100}, ints16({1, -1, 1000, -1000, 32767, -32768})), 2, 44100,
     {1, -1, 1000, -1000, 32767, -32768}},
    {"24_bit_keeps_top_16_bits",
     wav_file({.bits_per_sample = 24}, ints24({0x7FFFFF, 0x800000, 0x0000FF, 0x000100, 0xFFFFFF, 0xFF0000})), 1,
     8000, {32767, -32768, 0, 1, -1, -256}},
    {"extensible_24_bit_keeps_top_16_bits",
     wav_file({.format_tag = 0xFFFE, .bits_per_sample = 24, .extension = extensible_extension(24, 1)},
              ints24({0x7FFFFF, 0x800000})),
     1, 8000, {32767, -32768}},
    {"32_bit_keeps_top_16_bits",
     wav_file({.bits_per_sample = 32}, ints32({0x7FFFFFFF, 0x80000000, 0x00010000, 0xFFFFFFFF})), 1, 8000,
     {32767, -32768, 1, -1}},
    {"float_scaled_and_truncated_toward_zero",
     wav_file({.format_tag = 3, .bits_per_sample = 32}, floats({0.5f, -1.0f, 0.99999f, -0.5f, -0.00001f})), 1, 8000,
     {16384, -32768, 32767, -16384, 0}},
    {"float_full_scale_and_beyond_saturate",
     wav_file({.format_tag = 3, .bits_per_sample = 32}, floats({1.0f, 2.0f, -2.0f, INFINITE_VALUE, -INFINITE_VALUE})), 1, 8000,
     {32767, 32767, -32768, 32767, -32768}},
    {"float_nan_is_silence", wav_file({.format_tag = 3, .bits_per_sample = 32}, floats({NAN_VALUE, -NAN_VALUE})), 1, 8000,
     {0, 0}},
    {"pcm_with_18_byte_format_chunk", wav_file({.extension = {0, 0}}, ints16({7, -7})), 1, 8000, {7, -7}},
    {"extensible_integer",
     wav_file({.format_tag = 0xFFFE, .channels = 2, .extension = extensible_extension(16, 1)}, ints16({5, 6})), 2,
     8000, {5, 6}},
    {"extensible_float",
     wav_file({.format_tag = 0xFFFE, .bits_per_sample = 32, .extension = extensible_extension(32, 3)},
              floats({0.25f})),
     1, 8000, {8192}},
    {"odd_chunk_before_data_is_passed_over_with_its_pad_byte",
     wav_file({}, ints16({42}), ByteWriter().tag("LIST").u32(3).u8(1).u8(2).u8(3).u8(0).data()), 1, 8000, {42}},
    {"empty_data_chunk", wav_file({}, {}), 1, 8000, {}},
};

class WavLoading : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavLoading, GivesChannelsRateAndConvertedSamples) {
  const WavCase& c = GetParam();
  auto sound = load_sound(c.file);
  ASSERT_TRUE(sound.has_value()) << load_failure(sound);
  EXPECT_EQ(sound->channels, c.channels);
  EXPECT_EQ(sound->sample_rate, c.sample_rate);
  // Samples are compared whole, so the count is checked as well as each converted value.
  EXPECT_EQ(sound->samples, c.samples);
}

INSTANTIATE_TEST_SUITE_P(Cases, WavLoading, ::testing::ValuesIn(WAV_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// A 1 kHz sine at 0.9 of full scale, sampled at 8 kHz so that its crests fall
// on samples, as each integer width stores it.
std::vector<std::uint8_t> sine_at_nine_tenths(std::uint16_t bits) {
  // Full scale for the signed width: 2^15 = 32768 for 16 bits, 2^23 for 24 bits.
  const double full_scale = std::ldexp(1.0, bits - 1);
  ByteWriter data;
  // Eight samples per cycle (8000 / 1000), so 80 samples make ten whole cycles.
  for (int i = 0; i < 80; ++i) {
    // Each crest falls at i = 2 mod 8, where the sine is 1. For 16 bits that gives floor(0.9 ×
    // 32768) = floor(29491.2) = 29491. For 24 bits, floor(0.9 × 8388608) = 7549747, whose top 16
    // bits are also 29491.
    const auto value = static_cast<std::int64_t>(std::floor(0.9 * full_scale * std::sin(i * std::numbers::pi / 4)));
    // Low byte first; shifting the signed 64-bit value keeps the sign, so negative samples get
    // their high bytes filled with ones.
    for (int byte = 0; byte < bits / 8; ++byte) data.u8(static_cast<std::uint8_t>(value >> (8 * byte)));
  }
  return wav_file({.bits_per_sample = bits}, data.data());
}

std::int16_t peak(const pawforge::SampleBuffer& samples) {
  // The largest signed sample, that is, the positive crest.
  return *std::max_element(samples.begin(), samples.end());
}

TEST(WavLevels, ASineLoadsAtTheSameLevelFromEveryIntegerWidth) {
  auto sound16 = load_sound(sine_at_nine_tenths(16));
  auto sound24 = load_sound(sine_at_nine_tenths(24));
  auto sound32 = load_sound(sine_at_nine_tenths(32));
  ASSERT_TRUE(sound16 && sound24 && sound32);
  // This is the 29491 traced in the loop above; the wider widths may differ by one from rounding
  // in their lower bits.
  EXPECT_EQ(peak(sound16->samples), 29491);
  EXPECT_NEAR(peak(sound24->samples), peak(sound16->samples), 1);
  EXPECT_NEAR(peak(sound32->samples), peak(sound16->samples), 1);
}

struct FailureCase {
  const char* name;
  std::vector<std::uint8_t> file;
  // The exact text the reader must give, compared whole.
  const char* text;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
  // Drops everything from byte `size` on.
  bytes.resize(size);
  return bytes;
}

// Over 300 bytes of plain text, with no RIFF header at its start.
std::vector<std::uint8_t> text_file() {
  std::string text;
  while (text.size() < 300) text += "These are the notes of a sound designer, not a sound. ";
  return {text.begin(), text.end()};
}

constexpr const char* SHORT = "Failed to read enough bytes.";
constexpr const char* UNSUPPORTED = "The wave format of the file is not supported.";
constexpr const char* NO_FORMAT = "no supported format was detected";

// Offsets in a file with one 16-bit sample: the RIFF header takes bytes 0–11, the fmt chunk 12–35,
// the data header 36–43 and the sample 44–45. Cutting at 30 ends inside the fmt chunk, and cutting
// at 36 ends just before the data header. With three samples the file is 50 bytes, so cutting at
// 46 leaves 2 of the 6 claimed data bytes. The chunk that claims 0xFFFFFFFE bytes has only 2
// present, and must give the short-read text.
const FailureCase FAILURE_CASES[] = {
    {"empty_file", {}, SHORT},
    {"three_bytes", {'R', 'I', 'F'}, SHORT},
    {"ends_inside_format_chunk", truncated(wav_file({}, ints16({1})), 30), SHORT},
    {"ends_before_data_chunk", truncated(wav_file({}, ints16({1})), 36), SHORT},
    {"data_chunk_ends_before_its_length", truncated(wav_file({}, ints16({1, 2, 3})), 46), SHORT},
    {"data_chunk_claims_4_gib",
     ByteWriter().tag("RIFF").u32(0).tag("WAVE").bytes(pawforge_test::fmt_chunk_bytes({})).tag("data")
         .u32(0xFFFFFFFE).u16(1).data(),
     SHORT},
    {"text_file", text_file(), NO_FORMAT},
    {"no_wave_tag", ByteWriter().tag("RIFF").u32(4).tag("AVI ").data(), NO_FORMAT},
    {"a_law_is_consistent_but_unsupported", wav_file({.format_tag = 6, .bits_per_sample = 8}, {0x55}), UNSUPPORTED},
    {"extensible_with_unknown_subformat",
     wav_file({.format_tag = 0xFFFE, .extension = extensible_extension(16, 2)}, ints16({1})), UNSUPPORTED},
    {"inconsistent_byte_rate", wav_file({.byte_rate = 12345}, ints16({1})), NO_FORMAT},
    {"bits_disagree_with_block_alignment", wav_file({.bits_per_sample = 16, .block_align = 4}, ints16({1})),
     NO_FORMAT},
    {"zero_channels", wav_file({.channels = 0, .block_align = 2, .byte_rate = 16000}, ints16({1})), NO_FORMAT},
    {"zero_bits", wav_file({.bits_per_sample = 0}, {}), NO_FORMAT},
    {"format_chunk_shorter_than_16_bytes",
     ByteWriter().tag("RIFF").u32(0).tag("WAVE").tag("fmt ").u32(14).u16(1).u16(1).u32(8000).u32(16000).u16(2)
         .tag("data").u32(0).data(),
     NO_FORMAT},
    {"data_before_format_chunk", ByteWriter().tag("RIFF").u32(0).tag("WAVE").tag("data").u32(0).data(), NO_FORMAT},
    {"pcm_format_chunk_of_20_bytes", wav_file({.extension = {0, 0, 0, 0}}, ints16({1})), NO_FORMAT},
    {"pcm_extended_header_with_32_bits", wav_file({.bits_per_sample = 32, .extension = {0, 0}}, ints32({1})),
     NO_FORMAT},
    {"float_with_16_bits", wav_file({.format_tag = 3}, ints16({1})), NO_FORMAT},
    {"float_format_chunk_of_40_bytes",
     wav_file({.format_tag = 3, .bits_per_sample = 32, .extension = std::vector<std::uint8_t>(24, 0)}, floats({0})),
     NO_FORMAT},
    {"extensible_format_chunk_too_short",
     wav_file({.format_tag = 0xFFFE, .extension = {0, 0}}, ints16({1})), NO_FORMAT},
    {"data_not_whole_samples", wav_file({}, {1, 2, 3}), NO_FORMAT},
    {"data_not_whole_frames", wav_file({.channels = 2}, ints16({1})), NO_FORMAT},
    {"40_bit_samples_are_too_wide",
     wav_file({.bits_per_sample = 40}, {1, 2, 3, 4, 5}), "The sample has more bits than the destination type."},
};

class WavFailures : public ::testing::TestWithParam<FailureCase> {};

// The reader's text must come through unchanged inside the BadData error.
TEST_P(WavFailures, FailWithBadDataCarryingTheReadersText) {
  const FailureCase& c = GetParam();
  auto sound = load_sound(c.file);
  ASSERT_FALSE(sound.has_value());
  EXPECT_EQ(sound.error().kind(), pawforge::DataError::Kind::BadData);
  EXPECT_EQ(load_failure(sound), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, WavFailures, ::testing::ValuesIn(FAILURE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WavStreamFailures, AReadErrorInTheHeaderGivesTheStreamsOwnText) {
  auto stream = pawforge_test::memory_stream(wav_file({}, ints16({1, 2})));
  // Offset 20 is the format tag, just past the fmt chunk's id and size, so the failing read lands
  // inside the header.
  stream->fail_reads_from(20);
  EXPECT_EQ(load_failure(load_sound(std::move(stream))), "disk on fire");
}

TEST(WavStreamFailures, AFailedRewindGivesTheStreamsOwnText) {
  auto stream = pawforge_test::memory_stream(wav_file({}, ints16({1, 2})));
  // Every seek fails; the expected text shows the loader seeks while loading and passes on the
  // stream's own reason.
  stream->fail_seeks();
  EXPECT_EQ(load_failure(load_sound(std::move(stream))), "seek refused");
}

}  // namespace
