// Bounded fuzzing of sound loading: every truncation and a fixed number of
// seeded random byte changes of each fixture must load or fail cleanly,
// never crash, read out of bounds or run away with memory (the sanitizer
// build checks the last two).

#include "audio/hostile_ogg.hpp"
#include "audio/load_sound.hpp"
#include "audio/ogg_bytes.hpp"
#include "audio/ogg_chain_files.hpp"
#include "audio/wav_bytes.hpp"

#include "support/byte_fuzz.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using pawforge_test::Bytes;
using pawforge_test::chain_file;
namespace layouts = pawforge_test::chain_layouts;

constexpr int FLIP_ROUNDS = 1500;

// A clean result: a sound no larger than the file could describe, or a
// BadData error whose text names the file.
void expect_clean(const Bytes& file, const std::string& what) {
  auto sound = pawforge_test::load_sound(file);
  if (sound) {
    // 8-bit WAV gives one sample per byte; Vorbis expands at most a few
    // thousand samples per byte of packet.
    EXPECT_LE(sound->samples.size(), file.size() * 8192) << what;
    return;
  }
  EXPECT_EQ(sound.error().kind(), pawforge::DataError::Kind::BadData) << what;
  ASSERT_NE(sound.error().bad_data_text(), nullptr) << what;
  const auto reason = pawforge_test::text_after_loaded_path(*sound.error().bad_data_text());
  ASSERT_TRUE(reason.has_value()) << what << ": " << *sound.error().bad_data_text();
  EXPECT_FALSE(reason->empty()) << what;
}

struct FuzzCase {
  std::string name;
  Bytes file;
};
void PrintTo(const FuzzCase& c, std::ostream* os) { *os << c.name; }

Bytes ramp(std::size_t bytes) {
  Bytes data(bytes);
  for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<std::uint8_t>(i * 37);
  return data;
}

std::vector<FuzzCase> fuzz_cases() {
  std::vector<FuzzCase> cases = {
      {"wav_8_bit", pawforge_test::wav_file({.bits_per_sample = 8}, ramp(64))},
      {"wav_16_bit_stereo", pawforge_test::wav_file({.channels = 2}, ramp(64))},
      {"wav_24_bit", pawforge_test::wav_file({.bits_per_sample = 24}, ramp(63))},
      {"wav_32_bit", pawforge_test::wav_file({.bits_per_sample = 32}, ramp(64))},
      {"wav_float", pawforge_test::wav_file({.format_tag = 3, .bits_per_sample = 32}, ramp(64))},
      {"wav_extensible",
       pawforge_test::wav_file({.format_tag = 0xFFFE, .extension = pawforge_test::extensible_extension(16, 1)},
                               ramp(64))},
      {"ogg_mono", pawforge_test::ogg_file(pawforge_test::encode_vorbis(1, 8000, 1500).packets)},
      {"ogg_stereo", pawforge_test::ogg_file(pawforge_test::encode_vorbis(2, 8000, 1500).packets)},
      {"ogg_paged_from_1000", chain_file({{1, 8000, 1500, 1, 1000}})},
      {"ogg_paged_across_the_wrap", chain_file({{1, 8000, 1500, 1, 0xFFFFFFFD}})},
      {"ogg_chain_of_two_stereo_links", chain_file({{2, 8000, 800, 1}, {2, 8000, 700, 2}})},
      {"ogg_chain_stereo_then_mono", chain_file({{2, 8000, 800, 1}, {1, 8000, 700, 2}})},
      {"ogg_multiplexed", chain_file({{2, 8000, 800, 1}, {1, 8000, 700, 2}}, layouts::multiplexed)},
      // Damage between links and across the wrap, as a start for further
      // damage.
      {"ogg_gap_across_the_wrap", chain_file({{1, 8000, 1500, 1, 0xFFFFFFFD}}, layouts::first_link_without_its_page_0)},
      {"ogg_chain_first_link_without_its_end_flag",
       chain_file({{1, 8000, 800, 1}, {1, 8000, 700, 2}}, layouts::first_link_without_its_end_flag)},
      {"ogg_chain_first_link_without_its_last_page",
       chain_file({{2, 8000, 800, 1}, {2, 8000, 700, 2}}, layouts::first_link_without_its_last_page)},
      {"ogg_chain_second_stream_begun_inside_the_first",
       chain_file({{2, 8000, 800, 1}, {2, 8000, 700, 2}}, layouts::second_stream_begun_inside_the_first)},
      {"ogg_chain_second_link_without_its_first_page",
       chain_file({{2, 8000, 800, 1}, {2, 8000, 700, 2}, {2, 8000, 600, 3}},
                  layouts::link_without_its_first_page<1>)},
      {"ogg_multiplexed_without_the_second_streams_first_page",
       chain_file({{2, 8000, 800, 1}, {1, 8000, 700, 2}}, layouts::multiplexed_without_the_second_streams_first_page)},
      {"ogg_chain_finished_streams_serial_reused_without_its_first_page",
       chain_file({{2, 8000, 800, 1}, {1, 8000, 300, 2}, {2, 8000, 700, 2}, {2, 8000, 600, 3}},
                  layouts::first_two_multiplexed_then_the_rest<layouts::intact, layouts::without_its_first_page>)},
      {"ogg_multiplexed_last_page_twice",
       chain_file({{2, 8000, 800, 1}, {1, 8000, 300, 2}},
                  layouts::first_two_multiplexed_then_the_rest<layouts::with_its_last_page_twice>)},
      {"ogg_multiplexed_page_missing",
       chain_file({{2, 8000, 800, 1}, {1, 8000, 700, 2}},
                  layouts::first_two_multiplexed_then_the_rest<layouts::with_a_page_missing>)},
      {"ogg_chain_multiplexed_without_its_end_flag_then_its_serial_reused_without_its_first_page",
       chain_file({{2, 8000, 800, 1}, {1, 8000, 300, 2}, {2, 8000, 700, 2}, {2, 8000, 600, 3}},
                  layouts::first_two_multiplexed_then_the_rest<layouts::without_its_end_flag,
                                                               layouts::without_its_first_page>)},
      {"ogg_chain_second_link_first_page_junk",
       chain_file({{2, 8000, 800, 1}, {2, 8000, 700, 2}}, layouts::second_link_first_page_junk)},
      {"ogg_chain_second_link_first_page_checksum_broken",
       chain_file({{2, 8000, 800, 1}, {2, 8000, 700, 2}}, layouts::second_link_first_page_checksum_broken)},
  };
  // Pages that lie with valid checksums, as a start for further damage.
  for (pawforge_test::HostileOgg& hostile : pawforge_test::hostile_ogg_files(1500)) {
    cases.push_back({std::move(hostile.name), std::move(hostile.file)});
  }
  return cases;
}

class SoundFuzz : public ::testing::TestWithParam<FuzzCase> {};

TEST_P(SoundFuzz, EveryTruncationLoadsOrFailsCleanly) {
  pawforge_test::for_each_truncation(GetParam().file, expect_clean);
}

TEST_P(SoundFuzz, RandomByteChangesLoadOrFailCleanly) {
  pawforge_test::for_each_change(GetParam().file, 20240601, FLIP_ROUNDS, expect_clean);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundFuzz, ::testing::ValuesIn(fuzz_cases()),
                         [](const auto& p) { return p.param.name; });

// Changes inside Vorbis packets, paged again with valid checksums, reach the
// Vorbis decoder itself instead of stopping at the Ogg checksum.
TEST(VorbisPacketFuzz, ChangedPacketsLoadOrFailCleanly) {
  const auto packets = pawforge_test::encode_vorbis(2, 8000, 1500).packets;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> which(0, packets.size() - 1);
  for (int round = 0; round < FLIP_ROUNDS; ++round) {
    auto damaged = packets;
    auto& packet = damaged[which(random)];
    if (packet.bytes.empty()) continue;
    packet.bytes = pawforge_test::changed(packet.bytes, random);
    expect_clean(pawforge_test::ogg_file(damaged), "round " + std::to_string(round));
  }
}

}  // namespace
