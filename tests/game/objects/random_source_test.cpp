/*
 * Checks SystemRandomSource by drawing repeatedly. uniform(low, high) stays inside [low, high),
 * covers both halves of each range the skater uses, never returns high even where rounding could,
 * and gives low on an empty range. uniform_below(n) covers exactly 0 to n-1, two sources produce
 * different draws, and uniform_below(0) is fatal.
 */
#include "objects/random_source.hpp"

#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace grovewheel {
namespace {

struct RangeCase {
  const char* name;
  double low;
  double high;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// The ranges the skater draws from.
const RangeCase RANGES[] = {
    {"seed_and_drop_velocity", -1.0, 1.0},
    {"drop_depth_velocity", -0.5, 0.5},
    {"drop_size", 0.5, 1.0},
};

class UniformRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(UniformRange, StaysInsideTheHalfOpenRangeAndReachesBothHalves) {
  const RangeCase& range = GetParam();
  SystemRandomSource random;
  const double middle = (range.low + range.high) / 2.0;
  int below_middle = 0;
  int above_middle = 0;
  // 10000 draws with a floor of 4000 per half: a fair split gives about 5000 each, so only a
  // skewed or stuck source fails.
  for (int draw = 0; draw < 10000; ++draw) {
    const double value = random.uniform(range.low, range.high);
    ASSERT_GE(value, range.low);
    ASSERT_LT(value, range.high);
    (value < middle ? below_middle : above_middle) += 1;
  }
  EXPECT_GT(below_middle, 4000);
  EXPECT_GT(above_middle, 4000);
}

INSTANTIATE_TEST_SUITE_P(Ranges, UniformRange, ::testing::ValuesIn(RANGES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(UniformDraw, NeverReturnsTheUpperBoundOfANarrowRange) {
  // Between two neighbouring doubles half of all draws round up to high.
  SystemRandomSource random;
  const double low = 1.0;
  // The next double above 1.0, so low itself is the only value in [low, high).
  const double high = std::nextafter(1.0, 2.0);
  for (int draw = 0; draw < 1000; ++draw) {
    ASSERT_EQ(random.uniform(low, high), low);
  }
}

TEST(UniformDraw, EmptyRangeGivesLow) {
  SystemRandomSource random;
  EXPECT_EQ(random.uniform(0.75, 0.75), 0.75);
}

TEST(UniformIndex, DrawsEveryIndexBelowTheCountAndNothingElse) {
  SystemRandomSource random;
  std::set<std::uint32_t> seen;
  // 3000 draws make missing any of the three indices practically impossible.
  for (int draw = 0; draw < 3000; ++draw) {
    const std::uint32_t index = random.uniform_below(3);
    ASSERT_LT(index, 3u);
    seen.insert(index);
  }
  EXPECT_EQ(seen, (std::set<std::uint32_t>{0, 1, 2}));
}

TEST(UniformIndex, TwoSourcesAreSeededApart) {
  SystemRandomSource first;
  SystemRandomSource second;
  int equal = 0;
  for (int draw = 0; draw < 64; ++draw) {
    // If all 64 pairs were equal, both sources would be producing the same sequence.
    equal += first.uniform(0.0, 1.0) == second.uniform(0.0, 1.0) ? 1 : 0;
  }
  EXPECT_LT(equal, 64);
}

TEST(UniformIndexDeathTest, BelowZeroIsFatal) {
  PF_EXPECT_FATAL(SystemRandomSource().uniform_below(0), "A uniform integer below 0 has no value");
}

}  // namespace
}  // namespace grovewheel
