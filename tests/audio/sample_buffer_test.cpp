#include "audio/sample_buffer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::int16_t> counting(std::size_t count, std::int16_t first) {
  std::vector<std::int16_t> samples(count);
  std::iota(samples.begin(), samples.end(), first);
  return samples;
}

struct GrowthCase {
  const char* name;
  std::size_t block;
  std::size_t blocks;
};

class SampleBufferGrowth : public testing::TestWithParam<GrowthCase> {};

// Growth remaps the samples to larger mappings, past the size at which large
// pages are asked for; every sample appended before must still be there.
TEST_P(SampleBufferGrowth, KeepsEverySampleInOrderAndShrinksToTheCount) {
  const GrowthCase c = GetParam();
  pawforge::SampleBuffer buffer;
  std::vector<std::int16_t> expected;
  for (std::size_t i = 0; i < c.blocks; ++i) {
    const auto block = counting(c.block, static_cast<std::int16_t>(i * 7));
    buffer.append(block);
    expected.insert(expected.end(), block.begin(), block.end());
  }
  EXPECT_TRUE(buffer == expected);
  buffer.shrink_to_fit();
  EXPECT_EQ(buffer.size(), expected.size());
  EXPECT_TRUE(buffer == expected);
  buffer.append(counting(3, 100));
  expected.insert(expected.end(), {100, 101, 102});
  EXPECT_TRUE(buffer == expected) << "appending after a shrink grows again";
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SampleBufferGrowth,
    testing::Values(GrowthCase{"OneSample", 1, 1}, GrowthCase{"PacketsPastTheFirstMapping", 2048, 40},
                    GrowthCase{"PacketsPastLargePages", 4096, 1200},
                    GrowthCase{"OneBlockLargerThanDoubling", 3 * 1024 * 1024, 1}),
    [](const testing::TestParamInfo<GrowthCase>& param) { return std::string(param.param.name); });

struct JoinCase {
  const char* name;
  std::size_t head;
  std::vector<std::size_t> tails;
  // Whether the tails were laid out for the samples before them, so that
  // their pages move.
  bool placed;
};

class SampleBufferJoin : public testing::TestWithParam<JoinCase> {};

// Tails appended behind a head, by moving their pages where they were laid
// out for that and by copying where not, read as the head's samples then
// each tail's; the joined buffer still grows and shrinks.
TEST_P(SampleBufferJoin, ReadsAsTheHeadThenEachTail) {
  const JoinCase c = GetParam();
  pawforge::SampleBuffer head;
  head.append(counting(c.head, 0));
  std::vector<std::int16_t> expected = counting(c.head, 0);
  std::vector<pawforge::SampleBuffer> tails;
  for (std::size_t index = 0; index < c.tails.size(); ++index) {
    tails.push_back(c.placed ? pawforge::SampleBuffer::placed_after(expected.size()) : pawforge::SampleBuffer());
    const auto samples = counting(c.tails[index], static_cast<std::int16_t>(5 + index));
    tails.back().append(samples);
    expected.insert(expected.end(), samples.begin(), samples.end());
  }
  head.append_moved(std::move(tails));
  EXPECT_TRUE(head == expected);

  const auto more = counting(300000, 11);
  head.append(more);
  expected.insert(expected.end(), more.begin(), more.end());
  EXPECT_TRUE(head == expected) << "grows after the join";
  head.shrink_to_fit();
  EXPECT_TRUE(head == expected) << "shrinks after the join";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SampleBufferJoin,
    testing::Values(JoinCase{"WithinAPage", 100, {50}, true}, JoinCase{"HeadEndsOnAPage", 2048, {3000}, true},
                    JoinCase{"HeadOfOddBytes", 12345, {70001}, true},
                    JoinCase{"BothPastLargePages", 1500001, {1700003}, true},
                    JoinCase{"SeveralTails", 1500001, {1700003, 999, 2400001}, true},
                    JoinCase{"TailsNotLaidOut", 12345, {70001, 3}, false}, JoinCase{"EmptyTail", 12345, {0}, true}),
    [](const testing::TestParamInfo<JoinCase>& param) { return std::string(param.param.name); });

TEST(SampleBuffer, ClearEmptiesAndMoveHandsTheSamplesOver) {
  pawforge::SampleBuffer buffer;
  buffer.append(counting(5000, 0));
  pawforge::SampleBuffer moved(std::move(buffer));
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(moved == counting(5000, 0));

  pawforge::SampleBuffer assigned;
  assigned.append(counting(10, 9));
  assigned = std::move(moved);
  EXPECT_TRUE(assigned == counting(5000, 0));

  assigned.clear();
  EXPECT_TRUE(assigned.empty());
  EXPECT_EQ(assigned.size(), 0U);
  assigned.shrink_to_fit();
  EXPECT_TRUE(assigned.empty());
}

}  // namespace
