#include "audio/load_sound.hpp"
#include "audio/ogg_bytes.hpp"
#include "audio/parallel_ogg_decode.hpp"
#include "audio/sound_decoder.hpp"
#include "datapack/span_read_seek.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using pawforge_test::encode_vorbis;
using pawforge_test::load_failure;
using pawforge_test::load_sound;
using pawforge_test::ogg_file;
using pawforge_test::ogg_page_offsets;
using pawforge_test::reference_decode;

// Long enough to be decoded by the most readers at once.
const std::vector<std::uint8_t>& long_stereo_file() {
  static const std::vector<std::uint8_t> file = ogg_file(encode_vorbis(2, 44100, 44100 * 16, 0.6f, 0.2f).packets);
  return file;
}

const std::vector<std::int16_t>& long_stereo_samples() {
  static const std::vector<std::int16_t> samples = reference_decode(long_stereo_file());
  return samples;
}

// The file decoded by the kept reader and a second one from the middle: the
// halves must meet, and give the reference decoder's samples.
void expect_joined_halves(const std::vector<std::uint8_t>& file, const std::vector<std::int16_t>& expected) {
  ASSERT_GE(file.size(), pawforge::LEAST_OGG_BYTES_TO_SPLIT) << "long enough to be split";
  auto decoder = pawforge::SoundDecoder::open(pawforge_test::memory_stream(file));
  ASSERT_TRUE(decoder.has_value());
  pawforge::SoundSamples samples(*decoder);
  pawforge::SampleBuffer out;
  auto route = pawforge::decode_every_sample(*decoder, samples, out);
  ASSERT_TRUE(route.has_value()) << display_text(route.error());
  EXPECT_EQ(*route, pawforge::OggDecodeRoute::JoinedSegments);
  EXPECT_EQ(out.size(), expected.size());
  EXPECT_TRUE(out == expected);
}

TEST(ParallelOggDecode, ALongStreamIsDecodedInJoinedSegmentsToTheReferenceDecodersSamples) {
  ASSERT_GE(long_stereo_file().size(), 3 * pawforge::LEAST_OGG_BYTES_TO_SPLIT) << "long enough for four readers";
  expect_joined_halves(long_stereo_file(), long_stereo_samples());
  auto sound = load_sound(long_stereo_file());
  ASSERT_TRUE(sound.has_value()) << load_failure(sound);
  EXPECT_TRUE(sound->samples == long_stereo_samples());
}

std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameMusic : public ::testing::TestWithParam<const char*> {};

// The game's tunes are the files this is for: each must meet its halves, or
// the load silently takes twice as long.
TEST_P(GameMusic, IsDecodedInJoinedSegmentsToTheReferenceDecodersSamples) {
  const auto file = read_file(std::string(PAWFORGE_TEST_GAME_SOUNDS) + "/" + GetParam());
  expect_joined_halves(file, reference_decode(file));
}

INSTANTIATE_TEST_SUITE_P(Files, GameMusic, ::testing::Values("music-game.ogg", "music-intro.ogg"),
                         [](const auto& p) {
                           std::string name = p.param;
                           std::replace_if(name.begin(), name.end(), [](char c) { return c == '-' || c == '.'; }, '_');
                           return name;
                         });

// What the halves rest on: a reader that joins the stream midway gives, from
// the packet after its first, the samples of a decode from the start, placed
// by the first granule position it meets.
TEST(ParallelOggDecode, AReaderJoiningMidwayGivesTheWholeDecodesSamplesFromWhereItsGranuleSays) {
  const auto& file = long_stereo_file();
  pawforge::SpanReadSeek bytes(file);
  auto reader = pawforge::OggVorbisReader::open(bytes);
  ASSERT_TRUE(reader.has_value());
  ASSERT_TRUE(reader->resume_at(file.size() / 2).has_value());

  std::vector<std::int16_t> joined;
  std::vector<std::int16_t> packet;
  std::int64_t first_frame = -1;
  while (true) {
    auto decoded = reader->next_packet(packet);
    ASSERT_TRUE(decoded.has_value());
    if (!*decoded) break;
    joined.insert(joined.end(), packet.begin(), packet.end());
    if (first_frame < 0 && reader->last_granule() >= 0 && !joined.empty()) {
      first_frame = reader->last_granule() - static_cast<std::int64_t>(joined.size() / 2);
    }
  }
  const auto& whole = long_stereo_samples();
  ASSERT_GT(first_frame, 0);
  ASSERT_EQ(static_cast<std::size_t>(first_frame) * 2 + joined.size(), whole.size());
  EXPECT_TRUE(std::equal(joined.begin(), joined.end(), whole.begin() + first_frame * 2));
}

// Where a later reader meets damage, or the file ends early, the load fails
// as a decode from the start to the end does. With four readers each takes
// about a quarter of the pages.
struct LateDamageCase {
  const char* name;
  // Where, as a share of the file's pages.
  double at;
  void (*damage)(std::vector<std::uint8_t>& file, std::size_t page);
  const char* text;
};
void PrintTo(const LateDamageCase& c, std::ostream* os) { *os << c.name; }

void break_checksum(std::vector<std::uint8_t>& file, std::size_t page) { file[page + 27 + file[page + 26] + 1] ^= 0xFF; }
void cut_inside(std::vector<std::uint8_t>& file, std::size_t page) { file.resize(page + 40); }

const LateDamageCase LATE_DAMAGE_CASES[] = {
    {"checksum_broken_for_the_first_reader", 0.1, break_checksum, "CRC32 hash mismatch"},
    {"checksum_broken_for_the_second_reader", 0.35, break_checksum, "CRC32 hash mismatch"},
    {"checksum_broken_for_the_third_reader", 0.6, break_checksum, "CRC32 hash mismatch"},
    {"checksum_broken_for_the_last_reader", 0.9, break_checksum, "CRC32 hash mismatch"},
    {"garbage_between_pages_for_the_third_reader", 0.6,
     [](auto& file, std::size_t page) {
       file.insert(file.begin() + static_cast<std::ptrdiff_t>(page), {'j', 'u', 'n', 'k'});
     },
     "No Ogg capture pattern found"},
    {"cut_inside_a_page_for_the_last_reader", 0.85, cut_inside, "I/O error"},
    {"cut_inside_the_page_after_the_middle", 0.5, cut_inside, "I/O error"},
};

class ParallelOggDamage : public ::testing::TestWithParam<LateDamageCase> {};

TEST_P(ParallelOggDamage, FailsAsADecodeFromTheStartDoes) {
  const LateDamageCase& c = GetParam();
  auto file = long_stereo_file();
  const auto pages = ogg_page_offsets(file);
  c.damage(file, pages.at(static_cast<std::size_t>(c.at * static_cast<double>(pages.size()))));
  EXPECT_EQ(load_failure(load_sound(file)), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallelOggDamage, ::testing::ValuesIn(LATE_DAMAGE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ParallelOggDecode, AReadErrorForALaterReaderFailsTheLoadWithTheReadText) {
  auto stream = pawforge_test::memory_stream(long_stereo_file());
  stream->fail_reads_from(long_stereo_file().size() * 3 / 4);
  EXPECT_EQ(load_failure(load_sound(std::move(stream))), "A read from media returned an error");
}

TEST(ParallelOggDecode, AFileEndingOnAPageBoundaryForALaterReaderLoadsTheSamplesBeforeIt) {
  const auto& whole = long_stereo_file();
  const auto pages = ogg_page_offsets(whole);
  const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(pages[pages.size() * 3 / 4]));
  auto partial = load_sound(cut);
  ASSERT_TRUE(partial.has_value()) << load_failure(partial);
  ASSERT_LT(partial->samples.size(), long_stereo_samples().size());
  EXPECT_TRUE(std::equal(partial->samples.begin(), partial->samples.end(), long_stereo_samples().begin()));
}

}  // namespace
