#include "datapack/file_read_seek.hpp"

#include "datapack/package_tree.hpp"

#include <gtest/gtest.h>

#include <array>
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
