#pragma once

// A file read whole into memory together with the error that ended the
// reading, if one did, so that several readers can go through it at once,
// each at its own position, and each meets the same bytes and then the same
// error that the file gave.

#include "datapack/io_error.hpp"
#include "datapack/read_seek.hpp"
#include "datapack/span_read_seek.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pawforge {

struct PrefetchedFile {
  std::vector<std::uint8_t> bytes;
  // The error of the read that would have given the byte after `bytes`.
  std::optional<IoError> failure;

  // Reads the stream from its current position to its end or first error.
  static std::shared_ptr<const PrefetchedFile> read(ReadSeek& stream);
};

class PrefetchedReadSeek final : public ReadSeek {
 public:
  explicit PrefetchedReadSeek(std::shared_ptr<const PrefetchedFile> file);

  std::expected<std::size_t, IoError> read(std::span<std::byte> buffer) override;
  std::expected<std::uint64_t, IoError> seek(std::int64_t offset, SeekOrigin origin) override;

 private:
  std::shared_ptr<const PrefetchedFile> file_;
  SpanReadSeek bytes_;
};

}  // namespace pawforge
