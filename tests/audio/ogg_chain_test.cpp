// Chained Ogg files, as `cat` of Ogg files makes them: every link plays, in
// order, as the reference decoder decodes each; a link of another format
// fails the load. And page numbers that start anywhere.

#include "audio/load_sound.hpp"
#include "audio/ogg_bytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using pawforge_test::encode_vorbis;
using pawforge_test::load_failure;
using pawforge_test::load_sound;
using pawforge_test::ogg_file;
using pawforge_test::ogg_pages;

struct Link {
  int channels;
  long rate;
  int frames;
  long serial;
  // The number of the link's first page.
  std::uint32_t first_page = 0;
};

Bytes link_file(const Link& link) {
  auto pages = ogg_pages(ogg_file(encode_vorbis(link.channels, link.rate, link.frames).packets, link.serial));
  pawforge_test::renumber(pages, link.first_page);
  return pawforge_test::joined(pages);
}

struct ChainCase {
  const char* name;
  std::vector<Link> links;
  // The load's BadData text; empty where every link must play.
  const char* failure;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* FORMAT_CHANGED = "Vorbis link changes channels or sample rate";

const ChainCase CHAIN_CASES[] = {
    {"one_stream_paged_from_1000", {{2, 8000, 3000, 1, 1000}}, ""},
    {"two_stereo_links", {{2, 22050, 4000, 1}, {2, 22050, 3000, 2}}, ""},
    {"three_mono_links", {{1, 8000, 2000, 7}, {1, 8000, 3000, 8}, {1, 8000, 1000, 9}}, ""},
    // A file joined to itself: both links have the same serial number.
    {"the_same_stream_twice", {{2, 8000, 3000, 5}, {2, 8000, 3000, 5}}, ""},
    {"links_paged_from_1000_and_from_7", {{1, 8000, 2000, 1, 1000}, {1, 8000, 2000, 2, 7}}, ""},
    {"second_link_of_another_channel_count", {{2, 8000, 3000, 1}, {1, 8000, 3000, 2}}, FORMAT_CHANGED},
    {"second_link_of_another_rate", {{1, 8000, 3000, 1}, {1, 11025, 3000, 2}}, FORMAT_CHANGED},
    {"third_link_of_another_rate", {{1, 8000, 2000, 1}, {1, 8000, 2000, 2}, {1, 16000, 2000, 3}}, FORMAT_CHANGED},
};

class OggChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(OggChains, PlayEveryLinkAsTheReferenceDecodesItOrFail) {
  const ChainCase& c = GetParam();
  Bytes file;
  std::vector<std::int16_t> expected;
  for (const Link& link : c.links) {
    const Bytes one = link_file(link);
    file.insert(file.end(), one.begin(), one.end());
    const auto decoded = pawforge_test::reference_decode(one);
    ASSERT_EQ(decoded.size(), static_cast<std::size_t>(link.frames * link.channels));
    expected.insert(expected.end(), decoded.begin(), decoded.end());
  }

  auto sound = load_sound(file);
  if (*c.failure != '\0') {
    EXPECT_EQ(load_failure(sound), c.failure);
    return;
  }
  ASSERT_TRUE(sound.has_value()) << load_failure(sound);
  EXPECT_EQ(sound->channels, static_cast<std::uint32_t>(c.links[0].channels));
  EXPECT_EQ(sound->sample_rate, static_cast<std::uint32_t>(c.links[0].rate));
  EXPECT_EQ(sound->samples.size(), expected.size());
  EXPECT_TRUE(sound->samples == expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OggChains, ::testing::ValuesIn(CHAIN_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Two mono links of 3000 frames each, as pages.
std::vector<Bytes> two_link_pages(std::size_t& first_link_pages) {
  const auto first = ogg_pages(link_file({1, 8000, 3000, 1}));
  const auto second = ogg_pages(link_file({1, 8000, 3000, 2}));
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

  auto gap = ogg_pages(link_file({1, 8000, 6000, 1, 1000}));
  gap.erase(gap.begin() + static_cast<std::ptrdiff_t>(gap.size() / 2));
  EXPECT_EQ(load_failure(load_sound(pawforge_test::joined(gap))), "Constraint violated");
}

}  // namespace
