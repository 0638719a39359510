/*
 * Tests two ReadSeek streams. FileReadSeek is checked on a ten-byte file of digits: block reads,
 * seeks from each origin, position, length, read_exact, read_to_end and open errors.
 * BufferedReadSeek is checked by running the same scripts of reads and seeks on a buffered stream
 * over an in-memory stream and on an identical bare memory stream. Each step's outcome, including
 * errors and the position after it, is rendered as text, and the two lists must match. The scripts
 * are fixed cases around block boundaries plus a seeded random script of 4000 steps.
 */
#include "datapack/file_read_seek.hpp"

#include "datapack/buffered_read_seek.hpp"
#include "datapack/package_tree.hpp"
#include "support/memory_stream.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

using pawforge::FileReadSeek;
using pawforge::IoErrorKind;
using pawforge::SeekOrigin;

// Views the bytes as chars so they compare against string literals.
std::string text_of(std::span<const std::byte> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class FileReadSeekTest : public ::testing::Test {
 protected:
  // The byte at offset n is the digit n, so read results show where the stream stood.
  void SetUp() override { tree.file("ten.bin", "0123456789"); }

  std::unique_ptr<FileReadSeek> open_ten() {
    auto stream = FileReadSeek::open(tree.path("ten.bin").string());
    EXPECT_TRUE(stream.has_value());
    return std::move(*stream);
  }

  pawforge_test::PackageTree tree;
};

// From offset 8, only two bytes remain; at the end, read gives 0 rather than an error.
TEST_F(FileReadSeekTest, ReadsInBlocksAndReportsTheEndAsZero) {
  auto stream = open_ten();
  std::array<std::byte, 4> block{};
  EXPECT_EQ(stream->read(block), 4u);
  EXPECT_EQ(text_of(block), "0123");
  ASSERT_TRUE(stream->seek(8, SeekOrigin::Start));
  EXPECT_EQ(stream->read(block), 2u);
  EXPECT_EQ(text_of(std::span(block).first(2)), "89");
  EXPECT_EQ(stream->read(block), 0u);
}

// seek returns the new position; landing past the end (15) succeeds, and a read there gives 0.
TEST_F(FileReadSeekTest, SeeksFromEachOriginAndTellsThePosition) {
  auto stream = open_ten();
  EXPECT_EQ(stream->seek(3, SeekOrigin::Start), 3u);
  EXPECT_EQ(stream->seek(2, SeekOrigin::Current), 5u);
  EXPECT_EQ(stream->seek(-1, SeekOrigin::End), 9u);
  EXPECT_EQ(stream->position(), 9u);
  EXPECT_EQ(stream->seek(5, SeekOrigin::End), 15u);
  std::array<std::byte, 1> one{};
  EXPECT_EQ(stream->read(one), 0u);
}

// 4 - 5 = -1 lies before the start, so the seek fails with InvalidInput and the position stays 4.
TEST_F(FileReadSeekTest, ASeekBeforeTheStartFailsAndKeepsThePosition) {
  auto stream = open_ten();
  ASSERT_TRUE(stream->seek(4, SeekOrigin::Start));
  const auto before_start = stream->seek(-5, SeekOrigin::Current);
  ASSERT_FALSE(before_start);
  EXPECT_EQ(before_start.error().kind, IoErrorKind::InvalidInput);
  EXPECT_EQ(stream->position(), 4u);
}

// After six bytes only four remain, so the second six-byte read_exact fails with UnexpectedEof.
TEST_F(FileReadSeekTest, ReadExactFillsTheBufferOrReportsUnexpectedEof) {
  auto stream = open_ten();
  std::array<std::byte, 6> six{};
  ASSERT_TRUE(stream->read_exact(six));
  EXPECT_EQ(text_of(six), "012345");
  const auto short_read = stream->read_exact(six);
  ASSERT_FALSE(short_read);
  EXPECT_EQ(short_read.error().kind, IoErrorKind::UnexpectedEof);
}

// out starts with '>' to show that read_to_end appends; it returns 3, the bytes added, not out's
// size. length() reports 10 without moving from 7.
TEST_F(FileReadSeekTest, ReadToEndAppendsTheRestAndLengthKeepsThePosition) {
  auto stream = open_ten();
  ASSERT_TRUE(stream->seek(7, SeekOrigin::Start));
  EXPECT_EQ(stream->length(), 10u);
  EXPECT_EQ(stream->position(), 7u);
  std::vector<std::byte> out(1, std::byte{'>'});
  EXPECT_EQ(stream->read_to_end(out), 3u);
  EXPECT_EQ(text_of(out), ">789");
}

// All 200,000 bytes must arrive in order, and the count returned must equal the file's size.
TEST_F(FileReadSeekTest, ReadToEndCarriesAFileLargerThanOneBlock) {
  const std::string large(200'000, 'x');
  tree.file("large.bin", large);
  auto stream = FileReadSeek::open(tree.path("large.bin").string());
  ASSERT_TRUE(stream);
  std::vector<std::byte> out;
  EXPECT_EQ((*stream)->read_to_end(out), large.size());
  EXPECT_EQ(text_of(out), large);
}

TEST_F(FileReadSeekTest, OpenFailuresCarryTheSystemError) {
  const auto missing = FileReadSeek::open(tree.path("missing.bin").string());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, IoErrorKind::NotFound);

  // A NUL would cut the path short and open ten.bin instead.
  const auto cut = FileReadSeek::open(tree.path("ten.bin").string() + std::string("\0.x", 3));
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().kind, IoErrorKind::InvalidInput);
}

}  // namespace

namespace {

using pawforge::BufferedReadSeek;
using pawforge::ReadSeek;

// One step of a script run on two streams: a read of `count` bytes, or a
// seek by `count` from `origin`.
struct Step {
  // read true means count bytes are read; false means a seek by count from origin, and steps that
  // leave origin out seek from the start.
  bool read;
  std::int64_t count;
  SeekOrigin origin = SeekOrigin::Start;
};

// FNV-1a: reads of up to a few blocks compare as a short text.
std::uint64_t digest(std::span<const std::byte> bytes) {
  // FNV-1a 64: each byte is XORed into the hash, which is then multiplied by the prime.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (std::byte byte : bytes) {
    hash = (hash ^ std::to_integer<std::uint64_t>(byte)) * 0x100000001b3u;
  }
  return hash;
}

// What each step gave, as text, so that two streams can be compared step by
// step: the bytes a read gave (their count, first bytes and digest), where a
// seek landed, the position after each step, and any error.
std::vector<std::string> run_script(ReadSeek& stream, const std::vector<Step>& steps) {
  // Reads use read_until_full, so the two streams are compared on bytes delivered rather than on
  // how many calls it took.
  std::vector<std::string> outcomes;
  for (const Step& step : steps) {
    std::string outcome;
    if (step.read) {
      std::vector<std::byte> buffer(static_cast<std::size_t>(step.count));
      const auto count = stream.read_until_full(buffer);
      if (count) {
        // Only the first eight bytes are shown in full; the digest covers the rest, so long reads
        // stay short in messages.
        const auto got = std::span<const std::byte>(buffer).first(*count);
        outcome = "read " + std::to_string(*count) + " '" + text_of(got.first(std::min<std::size_t>(*count, 8))) +
                  "...' digest " + std::to_string(digest(got));
      } else {
        outcome = "read error " + display_text(count.error());
      }
    } else {
      const auto moved = stream.seek(step.count, step.origin);
      outcome = moved ? "at " + std::to_string(*moved) : "seek error " + display_text(moved.error());
    }
    // The position is taken after every step, even a failed one, so a failed seek that moved the
    // stream shows up.
    const auto position = stream.position();
    outcome += position ? ", position " + std::to_string(*position) : ", position error";
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

// The first step at which the two streams differ, or "" when none does.
std::string first_difference(const std::vector<std::string>& buffered, const std::vector<std::string>& plain) {
  // Compares up to the shorter list, then reports differing lengths separately.
  for (std::size_t i = 0; i < buffered.size() && i < plain.size(); ++i) {
    if (buffered[i] != plain[i]) {
      return "step " + std::to_string(i) + ": buffered gave " + buffered[i] + "; the stream below gave " + plain[i];
    }
  }
  return buffered.size() == plain.size() ? "" : "different step counts";
}

std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    // The i / 251 term shifts the letters every 251 bytes, so offsets 26 apart read different
    // bytes. For example, i = 251 gives (1757 + 1) % 26 = 16, which is 'q'; without the shift it
    // would be 'p'.
    bytes[i] = static_cast<std::uint8_t>('a' + (i * 7 + i / 251) % 26);
  }
  return bytes;
}

// Cases are built from the buffered stream's own block size, so they meet its boundaries whatever
// that size is.
constexpr std::int64_t BLOCK = BufferedReadSeek::BLOCK_BYTES;
// A few blocks and a part one: every read size below meets a block's end.
constexpr std::int64_t FILE_BYTES = BLOCK * 6 + 123;
// The largest size_t stands for no injected read failure.
constexpr std::size_t NO_FAILURE = std::numeric_limits<std::size_t>::max();

// Runs the steps on a buffered stream and on the bare stream below it, over
// the same bytes, and tells where they first part.
std::string compare_with_the_plain_stream(const std::vector<Step>& steps, std::size_t fail_reads_from = NO_FAILURE) {
  // Two separate memory streams over the same bytes, one bare and one wrapped, with the same
  // failure point set on both before wrapping.
  const std::vector<std::uint8_t> bytes = pattern(static_cast<std::size_t>(FILE_BYTES));
  auto plain = pawforge_test::memory_stream(bytes);
  auto inner = pawforge_test::memory_stream(bytes);
  plain->fail_reads_from(fail_reads_from);
  inner->fail_reads_from(fail_reads_from);
  BufferedReadSeek buffered(std::move(inner));
  return first_difference(run_script(buffered, steps), run_script(*plain, steps));
}

struct BufferedCase {
  const char* name;
  std::vector<Step> steps;
  std::size_t fail_reads_from = NO_FAILURE;
};
void PrintTo(const BufferedCase& c, std::ostream* os) { *os << c.name; }

constexpr SeekOrigin START = SeekOrigin::Start;
constexpr SeekOrigin CURRENT = SeekOrigin::Current;
constexpr SeekOrigin END = SeekOrigin::End;

// Each case stresses one way the buffer could drift from the stream below: reads of sizes around a
// block, seeks within, past and before the block, seeks past the end or before the start, and a
// read failure part way.
const BufferedCase BUFFERED_CASES[] = {
    {"small_reads_across_blocks", {{true, 3}, {true, BLOCK - 5}, {true, 9}, {true, BLOCK}, {true, 7}}},
    {"reads_of_each_size_from_the_start",
     {{true, 0}, {true, 1}, {true, BLOCK - 1}, {true, BLOCK}, {true, BLOCK + 1}, {true, 0}, {true, BLOCK * 2 + 3}}},
    {"reads_of_each_size_from_a_block_boundary",
     {{true, BLOCK}, {true, BLOCK + 1}, {true, BLOCK - 1}, {true, 1}, {true, 0}}},
    {"rewind_after_a_probe", {{true, 12}, {false, 0}, {true, 20}, {false, 4}, {true, 2}}},
    {"seeks_back_and_on_within_a_block",
     {{true, 100}, {false, -60, CURRENT}, {true, 10}, {false, 30, CURRENT}, {true, 5}}},
    {"seeks_past_the_block", {{true, 10}, {false, BLOCK * 2, CURRENT}, {true, 10}, {false, 50}, {true, 4}}},
    {"back_by_ten_after_a_read_past_the_block",
     {{true, 1}, {true, BLOCK * 2 + 3}, {false, -10, CURRENT}, {true, 10}}},
    {"back_into_the_old_block_after_a_read_past_it",
     {{true, 5}, {true, BLOCK * 2}, {false, -BLOCK + 1, CURRENT}, {true, 20}}},
    {"from_the_start_to_where_the_old_block_would_lie_after_a_read_past_it",
     {{true, 5}, {true, BLOCK * 2}, {false, BLOCK + 200, START}, {true, 10}, {false, 3, START}, {true, 4}}},
    {"from_the_end_after_a_read_past_the_block",
     {{true, BLOCK - 7}, {true, BLOCK + 7}, {false, -BLOCK * 3, END}, {true, 30}}},
    {"a_full_block_read_after_a_seek_within_the_block",
     {{true, 300}, {false, -100, CURRENT}, {true, BLOCK}, {false, -1, CURRENT}, {true, 2}}},
    {"from_the_end", {{false, -10, END}, {true, 20}, {false, 5, END}, {true, 1}}},
    {"past_the_end",
     {{false, FILE_BYTES + 1000, START}, {true, 5}, {false, 100, END}, {true, BLOCK}, {false, -FILE_BYTES - 90, CURRENT},
      {true, 12}, {false, BLOCK * 9, CURRENT}, {true, 1}}},
    {"read_to_the_end_then_back", {{true, FILE_BYTES}, {true, 1}, {false, -1, CURRENT}, {true, 1}}},
    {"before_the_start_fails_and_stays",
     {{true, 40}, {false, -41, CURRENT}, {true, 3}, {false, -1}, {true, 1}, {false, -FILE_BYTES - 1, END}, {true, 1}}},
    {"before_the_start_after_a_read_past_the_block",
     {{true, 1}, {true, BLOCK * 2}, {false, -BLOCK * 2 - 2, CURRENT}, {true, 3}}},
    {"large_read_after_a_small_one", {{true, 1}, {true, BLOCK * 2 + 3}, {true, 2}}},
    {"read_error_part_way", {{true, 10}, {true, BLOCK}, {true, 5}}, static_cast<std::size_t>(BLOCK) + 100},
};

class BufferedReadSeekScripts : public ::testing::TestWithParam<BufferedCase> {};

// Passes when first_difference finds no step at which the buffered stream differs from the bare
// one.
TEST_P(BufferedReadSeekScripts, BehaveExactlyAsTheStreamBelow) {
  EXPECT_EQ(compare_with_the_plain_stream(GetParam().steps, GetParam().fail_reads_from), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, BufferedReadSeekScripts, ::testing::ValuesIn(BUFFERED_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Scripts no one thought of: reads of the sizes around a block and of any
// size, and seeks from each origin to anywhere near the bytes, before the
// start and past the end included. The generator's raw output is used, so
// the script is the same with every standard library.
TEST(BufferedReadSeekRandomScript, BehavesExactlyAsTheStreamBelow) {
  // A fixed seed makes every run replay the same 4000 steps.
  std::mt19937_64 random(20261215);
  const auto below = [&](std::int64_t bound) { return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(bound)); };
  const std::int64_t read_sizes[] = {0, 1, 2, 9, BLOCK - 1, BLOCK, BLOCK + 1, BLOCK * 2 + 3};
  std::vector<Step> steps;
  for (int i = 0; i < 4000; ++i) {
    // Of 20 kinds: 6 are small reads under 300, and 4 are reads of the listed sizes. 3 seek from
    // the start into [-10, FILE_BYTES + BLOCK - 10), 3 move within two blocks either way, and 2
    // move within 300. 2 seek from the end into [-FILE_BYTES - 10, BLOCK + 9].
    const std::int64_t kind = below(20);
    if (kind < 6) {
      steps.push_back({true, below(300)});
    } else if (kind < 10) {
      steps.push_back({true, read_sizes[below(std::ssize(read_sizes))]});
    } else if (kind < 13) {
      steps.push_back({false, below(FILE_BYTES + BLOCK) - 10, START});
    } else if (kind < 16) {
      steps.push_back({false, below(BLOCK * 4) - BLOCK * 2, CURRENT});
    } else if (kind < 18) {
      steps.push_back({false, below(600) - 300, CURRENT});
    } else {
      steps.push_back({false, below(FILE_BYTES + BLOCK + 20) - FILE_BYTES - 10, END});
    }
  }
  EXPECT_EQ(compare_with_the_plain_stream(steps), "");
}

}  // namespace
