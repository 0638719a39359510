// Chained Ogg files, as `cat` of Ogg files makes them: every link plays, in
// order, as the reference decoder decodes each, links of no audio and links
// whose headers span pages too; a link of another format fails the load, and
// so do a link whose end was lost before another stream began, a page of a
// stream that is not open in the link (it never began there, or it ended),
// a page of any stream of the link that does not follow that stream's page
// before (missing, twice or swapped), a stream's first page twice in the
// link's opening group, and bytes after a link's last page that are no page.
// Page numbers start anywhere and wrap after 2^32 - 1. Other streams whose
// first pages open a link after the Vorbis stream's are passed over; a link
// opened by another stream is refused.

#include "audio/load_sound.hpp"
#include "audio/ogg_chain_files.hpp"
#include "audio/ogg_vorbis_reader.hpp"
#include "support/memory_stream.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <expected>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using pawforge_test::ChainLayout;
using pawforge_test::ChainLink;
using pawforge_test::chain_file;
using pawforge_test::link_pages;
using pawforge_test::load_failure;
using pawforge_test::load_sound;
namespace layouts = pawforge_test::chain_layouts;

struct ChainCase {
  const char* name;
  std::vector<ChainLink> links;
  // The load's BadData text; empty where the file must load as the
  // reference decoder decodes it.
  const char* failure;
  ChainLayout layout = layouts::one_after_another;
  // Streams multiplexed beside a link's Vorbis stream, by index: they add
  // no samples.
  std::vector<std::size_t> passed_over = {};
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

using Audio = ChainLink::Audio;

constexpr const char* FORMAT_CHANGED = "Vorbis link changes channels or sample rate";
constexpr const char* DAMAGE = "Constraint violated";
constexpr const char* HEADER_BROKEN = "Vorbis bitstream header decode problem";
constexpr const char* NO_FORMAT = "no supported format was detected";
constexpr std::uint32_t TWO_TO_THE_32_MINUS_2 = 0xFFFFFFFE;
constexpr std::uint32_t TWO_TO_THE_32_MINUS_3 = 0xFFFFFFFD;
constexpr long SERIAL_2_TO_THE_32_MINUS_1 = 0xFFFFFFFF;

// A stream of a codec other than Vorbis, which a link passes over.
constexpr long OTHER_CODECS_SERIAL = 0x07e5;
constexpr ChainLink ANOTHER_CODECS_STREAM = {1, 8000, 0, OTHER_CODECS_SERIAL, 0, Audio::AnotherCodec};
constexpr ChainLink ANOTHER_CODECS_ONE_PAGE_STREAM = {1, 8000, 0, OTHER_CODECS_SERIAL, 0,
                                                      Audio::AnotherCodecOnOnePage};

// A multiplexed stream X and the link after it, B, which carries X's serial
// number, between two links A and C of 41,895 stereo frames each.
const std::vector<ChainLink> A_X_B_C = {
    {2, 44100, 41895, 1}, {1, 44100, 20000, 2}, {2, 44100, 41895, 2}, {2, 44100, 41895, 3}};
const std::vector<ChainLink> A_OTHER_CODEC_B_C = {
    {2, 44100, 41895, 1}, ANOTHER_CODECS_STREAM, {2, 44100, 41895, OTHER_CODECS_SERIAL}, {2, 44100, 41895, 3}};
const std::vector<ChainLink> A_ONE_PAGE_B_C = {
    {2, 8000, 3000, 1}, ANOTHER_CODECS_ONE_PAGE_STREAM, {2, 8000, 2000, OTHER_CODECS_SERIAL}, {2, 8000, 1500, 3}};

const ChainCase CHAIN_CASES[] = {
    {"one_stream_paged_from_1000", {{2, 8000, 3000, 1, 1000}}, ""},
    {"two_stereo_links", {{2, 22050, 4000, 1}, {2, 22050, 3000, 2}}, ""},
    {"three_mono_links", {{1, 8000, 2000, 7}, {1, 8000, 3000, 8}, {1, 8000, 1000, 9}}, ""},
    // A file joined to itself: both links have the same serial number.
    {"the_same_stream_twice", {{2, 8000, 3000, 5}, {2, 8000, 3000, 5}}, ""},
    {"links_paged_from_1000_and_from_7", {{1, 8000, 2000, 1, 1000}, {1, 8000, 2000, 2, 7}}, ""},
    {"one_stream_paged_across_the_wrap_from_2_to_the_32_minus_2", {{2, 8000, 3000, 1, TWO_TO_THE_32_MINUS_2}}, ""},
    {"second_link_paged_across_the_wrap_from_2_to_the_32_minus_3",
     {{1, 8000, 2000, 1, 7}, {1, 8000, 2000, 2, TWO_TO_THE_32_MINUS_3}},
     ""},
    {"a_second_stream_multiplexed_with_its_first_page_in_the_opening_group",
     {{2, 8000, 3000, 1}, {1, 11025, 2000, 2}},
     "",
     layouts::multiplexed,
     {1}},
    {"second_link_multiplexed_with_a_third_stream",
     {{2, 8000, 3000, 1}, {2, 8000, 2000, 2}, {1, 8000, 1000, 3}},
     "",
     layouts::second_link_multiplexed,
     {2}},
    // Its pages go on after the first link's last page, up to the next link.
    {"a_multiplexed_stream_outliving_the_first_link_then_a_second_link",
     {{2, 8000, 1000, 1}, {1, 8000, 4000, 2}, {2, 8000, 2000, 3}},
     "",
     layouts::multiplexed_then_the_last_alone,
     {1}},
    // The second stream ends inside the first link; the next link reuses its
    // serial number.
    {"a_link_reusing_a_finished_multiplexed_streams_serial",
     {{2, 8000, 3000, 1}, {1, 8000, 1000, 2}, {2, 8000, 2000, 2}, {2, 8000, 1500, 3}},
     "",
     layouts::first_two_multiplexed_then_the_rest<layouts::intact>,
     {1}},
    {"a_one_page_multiplexed_stream_then_a_link_reusing_its_serial",
     A_ONE_PAGE_B_C,
     "",
     layouts::first_two_multiplexed_then_the_rest<layouts::intact>,
     {1}},
    {"a_multiplexed_stream_whose_last_page_ends_the_link",
     {{2, 8000, 1000, 1}, {1, 8000, 4000, 2}},
     "",
     layouts::multiplexed,
     {1}},
    {"serial_numbers_0_and_2_to_the_32_minus_1_multiplexed_then_reused",
     {{2, 8000, 2000, 0}, {1, 8000, 1000, SERIAL_2_TO_THE_32_MINUS_1}, {2, 8000, 1500, SERIAL_2_TO_THE_32_MINUS_1},
      {2, 8000, 1000, 0}},
     "",
     layouts::first_two_multiplexed_then_the_rest<layouts::intact>,
     {1}},
    // Nothing is lost: the next link begins with its first page.
    {"a_multiplexed_stream_without_its_last_page_then_an_intact_link",
     {{2, 8000, 3000, 1}, {1, 8000, 2000, 2}, {2, 8000, 2000, 3}},
     "",
     layouts::first_two_multiplexed_then_the_rest<layouts::without_its_last_page>,
     {1}},
    {"a_headers_only_link_between_two_links",
     {{2, 8000, 2000, 1}, {2, 8000, 0, 2, 0, Audio::None}, {2, 8000, 1500, 3}},
     ""},
    {"a_first_link_of_no_samples", {{2, 8000, 0, 1, 0, Audio::OnePrimingPacket}, {2, 8000, 2000, 2}}, ""},
    {"second_link_headers_on_several_pages",
     {{2, 8000, 2000, 1}, {2, 8000, 2500, 2}},
     "",
     layouts::second_link_headers_on_several_pages},
    {"second_link_of_another_channel_count", {{2, 8000, 3000, 1}, {1, 8000, 3000, 2}}, FORMAT_CHANGED},
    {"second_link_of_another_rate", {{1, 8000, 3000, 1}, {1, 11025, 3000, 2}}, FORMAT_CHANGED},
    {"third_link_of_another_rate", {{1, 8000, 2000, 1}, {1, 8000, 2000, 2}, {1, 16000, 2000, 3}}, FORMAT_CHANGED},
    {"a_gap_across_the_wrap",
     {{1, 8000, 3000, 1, TWO_TO_THE_32_MINUS_3}},
     DAMAGE,
     layouts::first_link_without_its_page_0},
    {"first_link_without_its_end_flag_then_a_new_link",
     {{1, 8000, 400, 1}, {1, 8000, 2400, 2}},
     DAMAGE,
     layouts::first_link_without_its_end_flag},
    {"the_same_stream_twice_the_first_without_its_end_flag",
     {{2, 8000, 3000, 5}, {2, 8000, 3000, 5}},
     DAMAGE,
     layouts::first_link_without_its_end_flag},
    {"first_link_without_its_last_page_then_a_new_link",
     {{2, 44100, 13230, 1}, {2, 44100, 13230, 2}},
     DAMAGE,
     layouts::first_link_without_its_last_page},
    {"a_second_stream_begun_inside_the_first_link",
     {{2, 44100, 13230, 1}, {2, 44100, 13230, 2}},
     DAMAGE,
     layouts::second_stream_begun_inside_the_first},
    {"a_stream_that_never_began_between_links",
     {{2, 44100, 41895, 1}, {2, 44100, 41895, 2}, {2, 44100, 41895, 3}},
     DAMAGE,
     layouts::link_without_its_first_page<1>},
    // A, B, A: the third link's serial number is the first link's, which
    // ended two links before.
    {"the_first_link_again_without_its_first_page",
     {{2, 8000, 2000, 1}, {2, 8000, 2000, 2}, {2, 8000, 2000, 1}},
     DAMAGE,
     layouts::link_without_its_first_page<2>},
    // Its pages would pass as more of the finished stream whose serial
    // number it carries.
    {"a_link_reusing_a_finished_multiplexed_streams_serial_without_its_first_page",
     {{2, 8000, 3000, 1}, {1, 8000, 1000, 2}, {2, 8000, 2000, 2}, {2, 8000, 1500, 3}},
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::intact, layouts::without_its_first_page>},
    {"a_link_reusing_a_finished_other_codec_streams_serial_without_its_first_page",
     {{2, 8000, 3000, 1}, ANOTHER_CODECS_STREAM, {2, 8000, 2000, OTHER_CODECS_SERIAL}, {2, 8000, 1500, 3}},
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::intact, layouts::without_its_first_page>},
    // The page that begins and ends the one-page stream has ended it, though
    // the next link's pages go on from its number.
    {"a_link_reusing_a_one_page_multiplexed_streams_serial_without_its_first_page",
     A_ONE_PAGE_B_C,
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::intact, layouts::without_its_first_page>},
    // B's pages would pass as more of X, which never ended, and B would be
    // lost: B is numbered from 1, where X had gone further.
    {"a_multiplexed_stream_without_its_end_flag_then_a_link_reusing_its_serial_without_its_first_page",
     A_X_B_C,
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::without_its_end_flag, layouts::without_its_first_page>},
    {"a_multiplexed_stream_without_its_last_page_then_a_link_reusing_its_serial_without_its_first_page",
     A_X_B_C,
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::without_its_last_page, layouts::without_its_first_page>},
    {"another_codecs_stream_without_its_end_flag_then_a_link_reusing_its_serial_without_its_first_page",
     A_OTHER_CODEC_B_C,
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::without_its_end_flag, layouts::without_its_first_page>},
    {"a_multiplexed_streams_page_missing",
     {{2, 8000, 3000, 1}, {1, 8000, 1000, 2}},
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::with_a_page_missing>},
    {"a_multiplexed_streams_page_twice",
     {{2, 8000, 3000, 1}, {1, 8000, 1000, 2}},
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::with_a_page_twice>},
    // The middle of the multiplexed stream comes after the Vorbis stream's
    // last page.
    {"a_multiplexed_streams_page_swapped_with_the_next_after_the_vorbis_stream_ended",
     {{2, 8000, 1000, 1}, {1, 8000, 4000, 2}},
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::with_a_page_swapped_with_the_next>},
    {"a_multiplexed_streams_last_page_twice",
     {{2, 8000, 3000, 1}, {1, 8000, 1000, 2}},
     DAMAGE,
     layouts::first_two_multiplexed_then_the_rest<layouts::with_its_last_page_twice>},
    {"the_vorbis_streams_first_page_twice_in_the_second_links_opening_group",
     {{2, 8000, 3000, 1}, {2, 8000, 2000, 2}, {1, 8000, 1000, 3}},
     DAMAGE,
     layouts::second_link_multiplexed_with_a_first_page_twice<0>},
    {"a_multiplexed_streams_first_page_twice_in_the_second_links_opening_group",
     {{2, 8000, 3000, 1}, {2, 8000, 2000, 2}, {1, 8000, 1000, 3}},
     DAMAGE,
     layouts::second_link_multiplexed_with_a_first_page_twice<1>},
    // Found while the first link's headers are read, the damage gives the
    // format probe's text.
    {"a_multiplexed_streams_first_page_twice_in_the_first_links_opening_group",
     {{2, 8000, 3000, 1}, {1, 8000, 1000, 2}},
     NO_FORMAT,
     layouts::multiplexed_with_a_first_page_twice<1>},
    // Every stream of a link ends before the next link begins.
    {"a_multiplexed_stream_ending_inside_the_next_link",
     {{2, 8000, 3000, 1}, {1, 8000, 1000, 2}, {2, 8000, 2000, 3}},
     DAMAGE,
     layouts::multiplexed_stream_ending_inside_the_next_link},
    {"a_multiplexed_stream_that_never_began",
     {{2, 8000, 3000, 1}, {1, 11025, 2000, 2}},
     DAMAGE,
     layouts::multiplexed_without_the_second_streams_first_page},
    {"junk_in_place_of_the_second_links_first_page",
     {{2, 8000, 3000, 1}, {2, 8000, 3000, 2}},
     "No Ogg capture pattern found",
     layouts::second_link_first_page_junk},
    {"the_second_links_first_page_failing_its_checksum",
     {{2, 8000, 3000, 1}, {2, 8000, 3000, 2}},
     "CRC32 hash mismatch",
     layouts::second_link_first_page_checksum_broken},
    // A limit of the reader: it decodes the stream whose first page opens a
    // link, and refuses a link that another codec's stream opens.
    {"another_codec_opening_the_first_link",
     {ANOTHER_CODECS_STREAM, {2, 8000, 3000, 1}},
     NO_FORMAT,
     layouts::multiplexed},
    {"another_codec_opening_the_second_link",
     {{2, 8000, 3000, 1}, ANOTHER_CODECS_STREAM, {2, 8000, 3000, 2}},
     HEADER_BROKEN,
     layouts::second_link_multiplexed},
};

class OggChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(OggChains, PlayEveryLinkAsTheReferenceDecodesItOrFail) {
  const ChainCase& c = GetParam();
  const Bytes file = chain_file(c.links, c.layout);
  auto sound = load_sound(file);
  if (*c.failure != '\0') {
    EXPECT_EQ(load_failure(sound), c.failure);
    return;
  }
  std::vector<std::int16_t> expected;
  for (std::size_t index = 0; index < c.links.size(); ++index) {
    if (std::ranges::find(c.passed_over, index) != c.passed_over.end()) continue;
    const ChainLink& link = c.links[index];
    const auto decoded = pawforge_test::reference_decode(pawforge_test::joined(link_pages(link)));
    ASSERT_EQ(decoded.size(), static_cast<std::size_t>(link.frames * link.channels));
    expected.insert(expected.end(), decoded.begin(), decoded.end());
  }
  ASSERT_TRUE(sound.has_value()) << load_failure(sound);
  EXPECT_EQ(sound->channels, static_cast<std::uint32_t>(c.links[0].channels));
  EXPECT_EQ(sound->sample_rate, static_cast<std::uint32_t>(c.links[0].rate));
  EXPECT_EQ(sound->samples.size(), expected.size());
  EXPECT_TRUE(sound->samples == expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OggChains, ::testing::ValuesIn(CHAIN_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Damage: the second link's comment header is no comment header.
pawforge_test::OggPages second_link_comment_header_broken(std::vector<pawforge_test::OggPages> streams) {
  auto& headers_page = streams[1][1];
  headers_page[27 + std::size_t{headers_page[26]}] = 0x7F;
  pawforge_test::reseal(headers_page);
  return layouts::one_after_another(std::move(streams));
}

struct FinalErrorCase {
  const char* name;
  std::vector<ChainLink> links;
  ChainLayout layout;
  const char* error;
};
void PrintTo(const FinalErrorCase& c, std::ostream* os) { *os << c.name; }

// Each error leaves the reader holding a link that must not be decoded: a
// mono link, whose samples the first link's two channels would overrun; a
// link whose decoder was never set up; a stream past a gap.
const FinalErrorCase FINAL_ERROR_CASES[] = {
    {"stereo_then_mono", {{2, 8000, 3000, 1}, {1, 8000, 3000, 2}}, layouts::one_after_another, FORMAT_CHANGED},
    {"second_link_with_a_broken_header",
     {{2, 8000, 3000, 1}, {2, 8000, 3000, 2}},
     second_link_comment_header_broken,
     HEADER_BROKEN},
    {"a_gap_across_the_wrap",
     {{2, 8000, 3000, 1, TWO_TO_THE_32_MINUS_3}},
     layouts::first_link_without_its_page_0,
     DAMAGE},
};

class OggReaderAfterAnError : public ::testing::TestWithParam<FinalErrorCase> {};

TEST_P(OggReaderAfterAnError, EveryLaterCallGivesTheSameErrorAndNoSamples) {
  const FinalErrorCase& c = GetParam();
  auto stream = pawforge_test::memory_stream(chain_file(c.links, c.layout));
  auto reader = pawforge::OggVorbisReader::open(*stream);
  ASSERT_TRUE(reader.has_value()) << display_text(reader.error());
  std::vector<std::int16_t> out;
  std::expected<bool, pawforge::VorbisError> decoded;
  do {
    decoded = reader->next_packet(out);
  } while (decoded && *decoded);
  ASSERT_FALSE(decoded.has_value());
  EXPECT_EQ(display_text(decoded.error()), c.error);

  for (int call = 1; call <= 3; ++call) {
    const std::vector<std::int16_t> untouched(5, 7);
    out = untouched;
    auto again = reader->next_packet(out);
    EXPECT_EQ(again ? std::string("decoded on") : display_text(again.error()), c.error) << "call " << call;
    EXPECT_EQ(out, untouched) << "call " << call;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OggReaderAfterAnError, ::testing::ValuesIn(FINAL_ERROR_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Two mono links of 3000 frames each, as pages.
std::vector<Bytes> two_link_pages(std::size_t& first_link_pages) {
  const auto first = link_pages({1, 8000, 3000, 1});
  const auto second = link_pages({1, 8000, 3000, 2});
  first_link_pages = first.size();
  std::vector<Bytes> pages = first;
  pages.insert(pages.end(), second.begin(), second.end());
  return pages;
}

TEST(OggChainDamage, AChainCutAtAPageBoundaryLoadsWhatItHolds) {
  std::size_t first_link_pages = 0;
  auto pages = two_link_pages(first_link_pages);
  auto whole = load_sound(pawforge_test::joined(pages));
  pages.resize(first_link_pages + 5);
  auto cut = load_sound(pawforge_test::joined(pages));
  ASSERT_TRUE(whole.has_value()) << load_failure(whole);
  ASSERT_TRUE(cut.has_value()) << load_failure(cut);
  EXPECT_GT(cut->samples.size(), 3000U);
  EXPECT_LT(cut->samples.size(), whole->samples.size());
  EXPECT_TRUE(std::equal(cut->samples.begin(), cut->samples.end(), whole->samples.begin()));
}

TEST(OggChainDamage, ALinkEndingInsideItsHeadersFailsWithTheReadText) {
  std::size_t first_link_pages = 0;
  auto pages = two_link_pages(first_link_pages);
  pages.resize(first_link_pages + 1);
  EXPECT_EQ(load_failure(load_sound(pawforge_test::joined(pages))), "I/O error");
}

// Neither page starts a link: the first link's last page comes again, or a
// page of a stream paged from 1000 is missing.
TEST(OggChainDamage, APageThatStartsNoLinkOrAGapFailsAsDamage) {
  std::size_t first_link_pages = 0;
  auto repeated = two_link_pages(first_link_pages);
  repeated.insert(repeated.begin() + static_cast<std::ptrdiff_t>(first_link_pages), repeated[first_link_pages - 1]);
  EXPECT_EQ(load_failure(load_sound(pawforge_test::joined(repeated))), "Constraint violated");

  auto gap = link_pages({1, 8000, 6000, 1, 1000});
  gap.erase(gap.begin() + static_cast<std::ptrdiff_t>(gap.size() / 2));
  EXPECT_EQ(load_failure(load_sound(pawforge_test::joined(gap))), "Constraint violated");
}

}  // namespace
