#pragma once

// An Ogg Vorbis decoder that works packet by packet: it reads the three
// Vorbis headers of the first logical stream, then decodes one audio packet
// at a time into interleaved 16-bit samples, going on through every link of
// a chained file. In each link it decodes the stream whose first page opens
// the link and passes over the streams multiplexed after it. Damage is
// reported, never skipped over, and the first error ends the decoding.

#include "audio/vorbis_error.hpp"
#include "datapack/read_seek.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <vector>

namespace pawforge {

class OggVorbisReader {
 public:
  // Reads the identification, comment and setup headers from the stream's
  // current position. The reader borrows the stream, which must outlive it.
  static std::expected<OggVorbisReader, VorbisError> open(ReadSeek& stream);

  OggVorbisReader(OggVorbisReader&&) noexcept;
  OggVorbisReader& operator=(OggVorbisReader&&) noexcept;
  ~OggVorbisReader();

  std::uint32_t channels() const;
  std::uint32_t sample_rate() const;

  // Decodes the next audio packet into `out` (replacing its contents), its
  // samples interleaved frame by frame; false at the end of the data, on a
  // page boundary. A packet may decode to no samples. Page numbers go on
  // from 0 after 2^32 - 1. Errors:
  // - the data: a failed read, or an end inside a page;
  // - the pages: bytes that are no page, a failed checksum, another
  //   structure version, a page that does not follow its stream's page
  //   before (missing, repeated or out of order) in any stream of a link's
  //   opening group, passed over or not, or a page out of place in the chain
  //   (a stream that is not open in the current link, that begins twice in
  //   the link's opening group, or that begins after it);
  // - the codec: a link that is not Vorbis, headers or an audio packet that
  //   do not decode, a link of another format than the first.
  // The first error is final: every later call gives it again, leaves `out`
  // as it is and decodes nothing more.
  std::expected<bool, VorbisError> next_packet(std::vector<std::int16_t>& out);

 private:
  struct State;
  explicit OggVorbisReader(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace pawforge
