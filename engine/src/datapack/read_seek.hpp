#pragma once

// An owned, readable and seekable stream over one package file. Releasing it
// closes the file. A resource's load hook receives it whole and reads it the
// way its format needs.

#include "datapack/io_error.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <vector>

namespace pawforge {

enum class SeekOrigin : std::uint8_t { Start, Current, End };

class ReadSeek {
 public:
  ReadSeek() = default;
  ReadSeek(const ReadSeek&) = delete;
  ReadSeek& operator=(const ReadSeek&) = delete;
  virtual ~ReadSeek() = default;

  // Reads up to buffer.size() bytes at the current position and advances past
  // them. Returns the count read, which is 0 only at the end of the file or
  // for an empty buffer; fewer bytes than asked for is not an error.
  virtual std::expected<std::size_t, IoError> read(std::span<std::byte> buffer) = 0;

  // Moves the position to `offset` bytes from the origin and returns the new
  // position counted from the start of the file. A position before the start
  // is an InvalidInput error and leaves the position unchanged; a position
  // past the end is allowed and reads as the end.
  virtual std::expected<std::uint64_t, IoError> seek(std::int64_t offset, SeekOrigin origin) = 0;

  // Reads until the buffer is full or the file ends, and returns the count
  // read: fewer bytes than the buffer holds only at the end of the file.
  std::expected<std::size_t, IoError> read_until_full(std::span<std::byte> buffer);

  // Fills the whole buffer or fails: a file that ends first gives
  // UnexpectedEof, and the position is then unspecified.
  std::expected<void, IoError> read_exact(std::span<std::byte> buffer);

  // Appends everything from the current position to the end to `out` and
  // returns the count appended.
  std::expected<std::size_t, IoError> read_to_end(std::vector<std::byte>& out);

  // The current position, counted in bytes from the start of the file.
  std::expected<std::uint64_t, IoError> position();

  // The total length of the file in bytes; the position is left where it was.
  std::expected<std::uint64_t, IoError> length();
};

}  // namespace pawforge
