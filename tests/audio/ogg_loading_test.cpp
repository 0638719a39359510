/*
 * Checks single-stream Ogg Vorbis loading against the reference decoder. A tone of given channels,
 * rate and frames is encoded, paged with ogg_file and loaded, and its interleaved samples must
 * match the reference output exactly. Damage is done either to packets before paging, so every
 * page checksum still holds, or to the finished bytes, and the load must fail as BadData with the
 * decoder's own text. Stream tests cover a read error during probing and a file that ends on a
 * page boundary.
 */
#include "audio/load_sound.hpp"
#include "audio/ogg_bytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pawforge_test::encode_vorbis;
using pawforge_test::load_failure;
using pawforge_test::load_sound;
using pawforge_test::ogg_file;
using pawforge_test::ogg_page_offsets;
using pawforge_test::reference_decode;

// Frames are counted per channel, so a case yields frames times channels interleaved samples.
struct ToneCase {
  const char* name;
  int channels;
  long rate;
  int frames;
};
void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.name; }

const ToneCase TONE_CASES[] = {
    {"mono", 1, 8000, 3000},
    {"stereo_interleaved_left_right", 2, 22050, 5000},
};

class OggLoading : public ::testing::TestWithParam<ToneCase> {};

TEST_P(OggLoading, YieldsExactlyTheReferenceDecodersSamples) {
  const ToneCase& c = GetParam();
  const auto file = ogg_file(encode_vorbis(c.channels, c.rate, c.frames).packets);
  const auto expected = reference_decode(file);
  // An empty reference decode means the encode or reference failed, so the exact comparison below
  // would test nothing real.
  ASSERT_FALSE(expected.empty());

  auto sound = load_sound(file);
  ASSERT_TRUE(sound.has_value()) << load_failure(sound);
  EXPECT_EQ(sound->channels, static_cast<std::uint32_t>(c.channels));
  EXPECT_EQ(sound->sample_rate, static_cast<std::uint32_t>(c.rate));
  // For the stereo case, 5000 frames times 2 channels gives 10000 samples.
  EXPECT_EQ(sound->samples.size(), static_cast<std::size_t>(c.frames * c.channels));
  EXPECT_EQ(sound->samples, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OggLoading, ::testing::ValuesIn(TONE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Damage done to a packet before the stream is paged, so checksums hold.
using PacketDamage = void (*)(std::vector<pawforge_test::VorbisPacket>&);
// Damage done to the paged file.
using FileDamage = void (*)(std::vector<std::uint8_t>&);

struct DamageCase {
  const char* name;
  PacketDamage packet_damage;
  FileDamage file_damage;
  const char* text;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Treats the third page as the first audio page, so the three headers must fill the first two
// pages; at() throws if the file has fewer than three.
std::size_t first_audio_page(const std::vector<std::uint8_t>& file) { return ogg_page_offsets(file).at(2); }

const DamageCase DAMAGE_CASES[] = {
    {"identification_header_of_unknown_version",
     [](auto& packets) { packets[0].bytes[7] = 1; }, nullptr, "Vorbis bitstream header decode problem"},
    {"setup_header_cut_short",
     [](auto& packets) { packets[2].bytes.resize(packets[2].bytes.size() / 2); }, nullptr,
     "Vorbis bitstream header decode problem"},
    {"first_packet_of_another_codec",
     [](auto& packets) { packets[0].bytes = {0x80, 't', 'h', 'e', 'o', 'r', 'a', 3, 2, 1}; }, nullptr,
     "no supported format was detected"},
    {"audio_packet_flagged_as_header", [](auto& packets) { packets[4].bytes[0] |= 1; }, nullptr,
     "Vorbis bitstream audio decode problem"},
    {"checksum_of_an_audio_page_broken", nullptr,
     [](auto& file) {
       // A page's fixed header is 27 bytes, and byte 26 holds the segment count. The payload
       // therefore starts at at + 27 + count, and one more byte is its second byte. With one
       // segment that is at + 29; flipping it leaves the page framing intact but breaks the CRC.
       const std::size_t at = first_audio_page(file);
       file[at + 27 + file[at + 26] + 1] ^= 0xFF;
     }, "CRC32 hash mismatch"},
    {"stream_structure_version_of_an_audio_page", nullptr,
     [](auto& file) { file[first_audio_page(file) + 4] = 1; }, "A non zero stream structure version was passed"},
    {"garbage_between_pages", nullptr,
     [](auto& file) {
       const std::size_t at = first_audio_page(file);
       // The four bytes now sit where a page should begin, so the reader finds no "OggS" capture
       // pattern there.
       file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), {'j', 'u', 'n', 'k'});
     },
     "No Ogg capture pattern found"},
    {"cut_inside_an_audio_page", nullptr, [](auto& file) { file.resize(first_audio_page(file) + 40); }, "I/O error"},
    {"cut_inside_the_headers", nullptr, [](auto& file) { file.resize(ogg_page_offsets(file).at(1) + 20); },
     "no supported format was detected"},
    {"first_page_checksum_broken", nullptr, [](auto& file) { file[30] ^= 0xFF; }, "no supported format was detected"},
};

class OggDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(OggDamage, FailsWithTheDecodersText) {
  const DamageCase& c = GetParam();
  auto packets = encode_vorbis(1, 8000, 3000).packets;
  // The packet damage lambdas index up to packets[4], and this check keeps that index in range.
  ASSERT_GT(packets.size(), 5U);
  // Damaging packets before ogg_file pages them lets fresh checksums cover the bad bytes, while
  // file damage comes after paging.
  if (c.packet_damage != nullptr) c.packet_damage(packets);
  auto file = ogg_file(packets);
  if (c.file_damage != nullptr) c.file_damage(file);

  auto sound = load_sound(file);
  ASSERT_FALSE(sound.has_value());
  EXPECT_EQ(sound.error().kind(), pawforge::DataError::Kind::BadData);
  EXPECT_EQ(load_failure(sound), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, OggDamage, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(OggStreamFailures, AReadErrorWhileProbingGivesTheReadText) {
  auto stream = pawforge_test::memory_stream(ogg_file(encode_vorbis(1, 8000, 1000).packets));
  // Byte 20 lies inside the first page's 27-byte fixed header, before any format is known.
  stream->fail_reads_from(20);
  EXPECT_EQ(load_failure(load_sound(std::move(stream))), "A read from media returned an error");
}

TEST(OggStreamFailures, AFileEndingOnAPageBoundaryLoadsTheWholePagesBeforeIt) {
  const auto whole = ogg_file(encode_vorbis(1, 8000, 8000).packets);
  const auto offsets = ogg_page_offsets(whole);
  ASSERT_GT(offsets.size(), 6U);
  // Cutting at the start of the seventh page keeps six whole pages, so the file ends exactly on a
  // page boundary.
  const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(offsets[6]));

  auto full = load_sound(whole);
  auto partial = load_sound(cut);
  ASSERT_TRUE(full.has_value());
  ASSERT_TRUE(partial.has_value()) << load_failure(partial);
  ASSERT_LT(partial->samples.size(), full->samples.size());
  // The partial load must be a strict prefix of the full decode, neither altered nor padded.
  EXPECT_TRUE(std::equal(partial->samples.begin(), partial->samples.end(), full->samples.begin()));
}

}  // namespace
