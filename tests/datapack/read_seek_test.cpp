#include "datapack/file_read_seek.hpp"

#include "datapack/buffered_read_seek.hpp"
#include "datapack/package_tree.hpp"
#include "support/memory_stream.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace {

using pawforge::FileReadSeek;
using pawforge::IoErrorKind;
using pawforge::SeekOrigin;

std::string text_of(std::span<const std::byte> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class FileReadSeekTest : public ::testing::Test {
 protected:
  void SetUp() override { tree.file("ten.bin", "0123456789"); }

  std::unique_ptr<FileReadSeek> open_ten() {
    auto stream = FileReadSeek::open(tree.path("ten.bin").string());
    EXPECT_TRUE(stream.has_value());
    return std::move(*stream);
  }

  pawforge_test::PackageTree tree;
};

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

TEST_F(FileReadSeekTest, ASeekBeforeTheStartFailsAndKeepsThePosition) {
  auto stream = open_ten();
  ASSERT_TRUE(stream->seek(4, SeekOrigin::Start));
  const auto before_start = stream->seek(-5, SeekOrigin::Current);
  ASSERT_FALSE(before_start);
  EXPECT_EQ(before_start.error().kind, IoErrorKind::InvalidInput);
  EXPECT_EQ(stream->position(), 4u);
}

TEST_F(FileReadSeekTest, ReadExactFillsTheBufferOrReportsUnexpectedEof) {
  auto stream = open_ten();
  std::array<std::byte, 6> six{};
  ASSERT_TRUE(stream->read_exact(six));
  EXPECT_EQ(text_of(six), "012345");
  const auto short_read = stream->read_exact(six);
  ASSERT_FALSE(short_read);
  EXPECT_EQ(short_read.error().kind, IoErrorKind::UnexpectedEof);
}

TEST_F(FileReadSeekTest, ReadToEndAppendsTheRestAndLengthKeepsThePosition) {
  auto stream = open_ten();
  ASSERT_TRUE(stream->seek(7, SeekOrigin::Start));
  EXPECT_EQ(stream->length(), 10u);
  EXPECT_EQ(stream->position(), 7u);
  std::vector<std::byte> out(1, std::byte{'>'});
  EXPECT_EQ(stream->read_to_end(out), 3u);
  EXPECT_EQ(text_of(out), ">789");
}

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
  bool read;
  std::int64_t count;
  SeekOrigin origin = SeekOrigin::Start;
};

// What each step gave, as text, so that two streams can be compared whole.
std::vector<std::string> run_script(ReadSeek& stream, const std::vector<Step>& steps) {
  std::vector<std::string> outcomes;
  for (const Step& step : steps) {
    if (step.read) {
      std::vector<std::byte> buffer(static_cast<std::size_t>(step.count));
      const auto count = stream.read_until_full(buffer);
      outcomes.push_back(count ? "read " + text_of(std::span(buffer).first(*count))
                               : "error " + display_text(count.error()));
    } else {
      const auto moved = stream.seek(step.count, step.origin);
      outcomes.push_back(moved ? "at " + std::to_string(*moved) : "error " + display_text(moved.error()));
    }
    const auto position = stream.position();
    outcomes.push_back(position ? "position " + std::to_string(*position) : "error " + display_text(position.error()));
  }
  return outcomes;
}

std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>('a' + (i * 7 + i / 251) % 26);
  }
  return bytes;
}

constexpr std::int64_t BLOCK = BufferedReadSeek::BLOCK_BYTES;

struct BufferedCase {
  const char* name;
  std::vector<Step> steps;
  std::size_t fail_reads_from = std::numeric_limits<std::size_t>::max();
};
void PrintTo(const BufferedCase& c, std::ostream* os) { *os << c.name; }

const BufferedCase BUFFERED_CASES[] = {
    {"small_reads_across_blocks", {{true, 3}, {true, BLOCK - 5}, {true, 9}, {true, BLOCK}, {true, 7}}},
    {"rewind_after_a_probe", {{true, 12}, {false, 0}, {true, 20}, {false, 4}, {true, 2}}},
    {"seeks_back_and_on_within_a_block",
     {{true, 100}, {false, -60, SeekOrigin::Current}, {true, 10}, {false, 30, SeekOrigin::Current}, {true, 5}}},
    {"seeks_past_the_block", {{true, 10}, {false, BLOCK * 2, SeekOrigin::Current}, {true, 10}, {false, 50}, {true, 4}}},
    {"from_the_end", {{false, -10, SeekOrigin::End}, {true, 20}, {false, 5, SeekOrigin::End}, {true, 1}}},
    {"before_the_start_fails_and_stays", {{true, 40}, {false, -41, SeekOrigin::Current}, {true, 3}, {false, -1}, {true, 1}}},
    {"large_read_after_a_small_one", {{true, 1}, {true, BLOCK * 2 + 3}, {true, 2}}},
    {"read_error_part_way", {{true, 10}, {true, BLOCK}, {true, 5}}, static_cast<std::size_t>(BLOCK) + 100},
};

class BufferedReadSeekScripts : public ::testing::TestWithParam<BufferedCase> {};

TEST_P(BufferedReadSeekScripts, BehaveExactlyAsTheStreamBelow) {
  const std::vector<std::uint8_t> bytes = pattern(static_cast<std::size_t>(BLOCK) * 3 + 123);
  auto plain = pawforge_test::memory_stream(bytes);
  auto inner = pawforge_test::memory_stream(bytes);
  plain->fail_reads_from(GetParam().fail_reads_from);
  inner->fail_reads_from(GetParam().fail_reads_from);
  BufferedReadSeek buffered(std::move(inner));
  EXPECT_EQ(run_script(buffered, GetParam().steps), run_script(*plain, GetParam().steps));
}

INSTANTIATE_TEST_SUITE_P(Cases, BufferedReadSeekScripts, ::testing::ValuesIn(BUFFERED_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
