/*
 * Checks the static tables that tilemap_data exposes. TILE_LAYERS is checked whole against a hash
 * and a sum, and a few of its rows are checked against their values written as text. TILE_KINDS is
 * checked group by group: every value in a group must carry the same offsets, sizes, kind id and
 * solidity, and together the groups must cover each index of the table exactly once.
 */
#include "objects/tilemap_data.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

// FNV-1a over every value as two little-endian bytes, layer by layer, row by
// row, column by column; worked out once from the published map text.
TEST(TileLayers, MatchTheMapTextChecksum) {
  // These are the 32-bit FNV-1a offset basis and prime.
  std::uint32_t hash = 0x811c9dc5u;
  std::uint32_t sum = 0;
  for (const auto& layer : TILE_LAYERS) {
    for (const auto& row : layer) {
      for (const std::uint16_t value : row) {
        // The low byte goes first and then the high byte, as the little-endian order in the
        // comment above requires.
        for (const std::uint32_t byte : {value & 0xffu, static_cast<std::uint32_t>(value) >> 8}) {
          hash = (hash ^ byte) * 0x01000193u;
        }
        // A plain sum is a second, independent check beside the hash.
        sum += value;
      }
    }
  }
  EXPECT_EQ(hash, 0xaace2c5au);
  EXPECT_EQ(sum, 5395u);
}

// values holds one row of one layer as whitespace-separated decimal numbers.
struct RowCase {
  const char* name;
  std::size_t layer;
  std::size_t row;
  const char* values;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

const RowCase ROW_CASES[] = {
    {"side_walls", 0, 3,
     "12 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "12"},
    {"ledge_top", 1, 4,
     "11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 11 11 11 9 0 0 0 0 0 0 0 0 0 0 "
     "0 11"},
    {"long_ledge", 2, 3,
     "12 0 0 0 0 0 0 0 0 10 10 10 10 0 0 0 0 0 0 0 0 0 0 0 0 0 12 12 12 12 12 16 12 12 12 12 12 10 0 0 0 "
     "0 0 0 0 0 0 12"},
    {"rail", 2, 6,
     "11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 17 18 18 18 18 18 18 19 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 11"},
    {"ground_back", 3, 0,
     "5 25 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 32 5"},
    {"ground_middle", 3, 5,
     "3 33 34 35 49 1 1 20 21 22 21 23 2 3 1 1 1 1 1 1 1 1 1 1 1 1 7 7 7 8 7 7 8 7 7 7 8 7 1 1 1 1 1 50 36 "
     "37 38 1"},
    {"ground_front", 3, 9,
     "6 40 41 42 51 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 52 43 44 "
     "45 6"},
};

class TileLayerRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(TileLayerRow, MatchesTheMapText) {
  const RowCase& c = GetParam();
  std::istringstream text(c.values);
  std::vector<std::uint16_t> expected;
  // Reading stops at the first extraction that fails, which is the end of the text. Each number is
  // read as unsigned and then narrowed to 16 bits.
  for (unsigned value = 0; text >> value;) {
    expected.push_back(static_cast<std::uint16_t>(value));
  }
  // A row text with too few or too many numbers fails here, before the element-wise comparison.
  ASSERT_EQ(expected.size(), TILEMAP_COLUMNS);
  // TILE_LAYERS is indexed by layer and then by row; neither index is bounds-checked here.
  const auto& row = TILE_LAYERS[c.layer][c.row];
  EXPECT_EQ(std::vector<std::uint16_t>(row.begin(), row.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TileLayerRow, ::testing::ValuesIn(ROW_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// One group of values that should all map to the same expected TileKind.
struct KindGroup {
  const char* name;
  std::vector<std::uint16_t> values;
  TileKind kind;
};
void PrintTo(const KindGroup& c, std::ostream* os) { *os << c.name; }

// Both ends are included: value_range(1, 8) gives the eight values 1 through 8.
std::vector<std::uint16_t> value_range(std::uint16_t first, std::uint16_t last) {
  std::vector<std::uint16_t> values;
  for (std::uint16_t v = first; v <= last; ++v) {
    values.push_back(v);
  }
  return values;
}

// blocks holds 8 + 4 + 28 = 40 values. With the other groups the total is 52 values, covering 0
// through 51.
std::vector<KindGroup> kind_groups() {
  std::vector<std::uint16_t> blocks = value_range(1, 8);
  for (const std::uint16_t v : {11, 12, 15, 16}) {
    blocks.push_back(v);
  }
  for (const std::uint16_t v : value_range(24, 51)) {
    blocks.push_back(v);
  }
  return {
      {"empty", {0}, {0, 0, 0, 32, 32, 32, 0, false}},
      {"blocks", blocks, {0, 0, 0, 32, 32, 32, 0, true}},
      {"half_blocks", {9, 10, 13, 14}, {0, 0, 16, 32, 32, 16, 0, true}},
      {"rail_right_half", {17}, {16, 0, 14, 16, 4, 18, 1, true}},
      {"rail_first_unit", {18}, {0, 0, 14, 1, 4, 18, 1, true}},
      {"rail_full", {19}, {0, 0, 14, 32, 4, 18, 1, true}},
      {"unread_kind", value_range(20, 23), {0, 0, 0, 32, 32, 32, 2, true}},
  };
}

class TileKindGroup : public ::testing::TestWithParam<KindGroup> {};

TEST_P(TileKindGroup, EveryRowHoldsTheGroupsValues) {
  const KindGroup& group = GetParam();
  for (const std::uint16_t value : group.values) {
    SCOPED_TRACE(value);
    // at() throws for a value past the table, so the test fails instead of reading out of bounds.
    const TileKind& kind = TILE_KINDS.at(value);
    EXPECT_EQ(kind.offset_x, group.kind.offset_x);
    EXPECT_EQ(kind.offset_y, group.kind.offset_y);
    EXPECT_EQ(kind.offset_z, group.kind.offset_z);
    EXPECT_EQ(kind.size_x, group.kind.size_x);
    EXPECT_EQ(kind.size_y, group.kind.size_y);
    EXPECT_EQ(kind.size_z, group.kind.size_z);
    EXPECT_EQ(kind.kind_id, group.kind.kind_id);
    EXPECT_EQ(kind.solid, group.kind.solid);
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, TileKindGroup, ::testing::ValuesIn(kind_groups()),
                         [](const auto& p) { return std::string(p.param.name); });

// This passes only if TILE_KINDS has exactly 52 entries, 0 through 51. A value listed twice counts
// 2 and a missing value counts 0, and either fails.
TEST(TileKinds, GroupsCoverEveryValueOnce) {
  std::vector<int> seen(TILE_KINDS.size(), 0);
  for (const KindGroup& group : kind_groups()) {
    for (const std::uint16_t value : group.values) {
      ++seen.at(value);
    }
  }
  EXPECT_EQ(seen, std::vector<int>(TILE_KINDS.size(), 1));
}

}  // namespace
}  // namespace grovewheel
