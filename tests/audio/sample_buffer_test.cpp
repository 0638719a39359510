/*
 * Checks SampleBuffer, which holds 16-bit samples appended in blocks: that growth across
 * remappings keeps every sample in order, that shrink_to_fit keeps the count and still allows
 * appending, that a move leaves the source empty, and that clear empties it.
 */
#include "audio/sample_buffer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

// count consecutive values from first: counting(3, 100) gives 100, 101, 102.
std::vector<std::int16_t> counting(std::size_t count, std::int16_t first) {
  std::vector<std::int16_t> samples(count);
  std::iota(samples.begin(), samples.end(), first);
  return samples;
}

// A case appends blocks blocks of block samples each, for example 4096 times 1200, which is
// 4915200 samples.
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
    // Each block starts at i times 7, so neighbouring blocks hold different runs and a misplaced
    // or dropped block breaks the comparison.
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

TEST(SampleBuffer, ClearEmptiesAndMoveHandsTheSamplesOver) {
  pawforge::SampleBuffer buffer;
  buffer.append(counting(5000, 0));
  pawforge::SampleBuffer moved(std::move(buffer));
  // A moved-from buffer is left empty, not sharing the samples.
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(moved == counting(5000, 0));

  pawforge::SampleBuffer assigned;
  assigned.append(counting(10, 9));
  // Move assignment replaces the 10 samples already there rather than appending to them.
  assigned = std::move(moved);
  EXPECT_TRUE(assigned == counting(5000, 0));

  assigned.clear();
  EXPECT_TRUE(assigned.empty());
  EXPECT_EQ(assigned.size(), 0U);
  // Shrinking an empty buffer must leave it empty and usable.
  assigned.shrink_to_fit();
  EXPECT_TRUE(assigned.empty());
}

}  // namespace
