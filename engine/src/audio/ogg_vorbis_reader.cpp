#include "audio/ogg_vorbis_reader.hpp"

#include "audio/sample_conversion.hpp"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

namespace pawforge {
namespace {

constexpr long READ_BLOCK_BYTES = 4096;

// Why libogg lost the page sync at `at`: bytes that are no page at all, a
// page of another structure version, or a page whose checksum fails.
OggErrorKind classify_lost_sync(const unsigned char* at, long available) {
  if (available >= 4 && std::memcmp(at, "OggS", 4) == 0) {
    if (available >= 5 && at[4] != 0) {
      return OggErrorKind::InvalidStreamStructureVersion;
    }
    return OggErrorKind::HashMismatch;
  }
  return OggErrorKind::NoCapturePattern;
}

// One link of a file: a logical Vorbis stream from its first page to its
// last, with the decoder state of its headers.
struct Link {
  explicit Link(int serial) {
    ogg_stream_init(&logical, serial);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  ~Link() {
    if (synthesis_ready) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg_stream_clear(&logical);
  }

  ogg_stream_state logical{};
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  bool synthesis_ready = false;
};

// A stream of a link's opening group: the number its next page must carry,
// and whether its last page has come.
struct GroupStream {
  static GroupStream begun_by(const ogg_page& first) {
    GroupStream stream{ogg_page_serialno(&first)};
    stream.pass(first);
    return stream;
  }

  // Whether the page is the one the stream expects next: the stream has not
  // ended, and the page carries the number after its previous page's.
  bool goes_on_with(const ogg_page& page) const { return !ended && number_of(page) == next_page; }

  // Moves the stream past the page, which may be its last.
  void pass(const ogg_page& page) {
    next_page = number_of(page) + 1;
    ended = ogg_page_eos(&page) != 0;
  }

  // The page's number as its field holds it: 32 bits, so that the page
  // after 2^32 - 1 is page 0.
  static std::uint32_t number_of(const ogg_page& page) { return static_cast<std::uint32_t>(ogg_page_pageno(&page)); }

  int serial;
  std::uint32_t next_page = 0;
  bool ended = false;
};

}  // namespace

// The pages of the file as libogg finds them, read as a chain of links: each
// link a complete logical Vorbis stream, the next one starting with a
// beginning-of-stream page after the last page of the one before. A link's
// opening group, the run of beginning-of-stream pages that starts it, begins
// with its Vorbis stream's; the other streams of the group are passed over,
// their pages within the link and after its last page up to the next link's
// first. Every stream of the group, the Vorbis stream and the streams passed
// over alike, begins once, keeps its pages in order from its first page to
// its last (its numbers start anywhere and go on from 0 after 2^32 - 1) and
// ends once: a page missing, repeated or out of order in any of them, a page
// of a stream after its last page, or of a stream that is not in the group,
// is damage.
// Any damage stops decoding instead of being resynchronised over, and the
// first error is kept as the reader's last word.
struct OggVorbisReader::State {
  explicit State(ReadSeek& source) : stream(&source) { ogg_sync_init(&sync); }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { ogg_sync_clear(&sync); }

  // The file's next page, of whichever logical stream; false when the data
  // ends cleanly on a page boundary.
  std::expected<bool, VorbisError> read_file_page(ogg_page& page) {
    while (true) {
      const unsigned char* at = sync.data + sync.returned;
      const long available = sync.fill - sync.returned;
      const long result = ogg_sync_pageseek(&sync, &page);
      if (result > 0) {
        if (ogg_page_version(&page) != 0) {
          return std::unexpected(VorbisError::container(OggErrorKind::InvalidStreamStructureVersion));
        }
        return true;
      }
      if (result < 0) {
        return std::unexpected(VorbisError::container(classify_lost_sync(at, available)));
      }
      char* buffer = ogg_sync_buffer(&sync, READ_BLOCK_BYTES);
      if (buffer == nullptr) {
        return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
      }
      auto count = stream->read(std::as_writable_bytes(std::span(buffer, READ_BLOCK_BYTES)));
      if (!count) {
        return std::unexpected(VorbisError::of(VorbisErrorKind::Read));
      }
      if (*count == 0) {
        if (sync.fill > sync.returned) {
          return std::unexpected(VorbisError::container(OggErrorKind::ReadError));
        }
        return false;
      }
      ogg_sync_wrote(&sync, static_cast<long>(*count));
    }
  }

  // Takes a page of the current link's logical stream into it, once the
  // opening group has found it the page its stream expects. The page order
  // has one rule for every stream, the group's: libogg is told that the page
  // follows, since its own count, a long that starts at 0 and reaches 2^32
  // where the page's 32-bit field goes on from 0, would see a gap at a
  // stream's start and at the wrap.
  std::expected<void, VorbisError> take_into_link(ogg_page& page) {
    link->logical.pageno = ogg_page_pageno(&page);
    if (ogg_stream_pagein(&link->logical, &page) != 0) {
      return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
    }
    return {};
  }

  // Whether the link's own stream has had its last page.
  bool link_ended() const { return opening_group.front().ended; }

  // The stream of the current link's opening group that carries the page's
  // serial number; nullptr when the group has none.
  GroupStream* group_stream_of(const ogg_page& page) {
    const auto found = std::ranges::find(opening_group, ogg_page_serialno(&page), &GroupStream::serial);
    return found == opening_group.end() ? nullptr : &*found;
  }

  // Adds the stream that a beginning-of-stream page begins to the current
  // link's opening group. Damage where the group is over (see
  // read_on_in_link) or already holds a stream of that serial number.
  std::expected<void, VorbisError> begin_group_stream(const ogg_page& first) {
    if (!in_opening_group || group_stream_of(first) != nullptr) {
      return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
    }
    opening_group.push_back(GroupStream::begun_by(first));
    return {};
  }

  // Moves the stream of the current link's opening group that a page which
  // begins no stream goes on past it, and ends the group. Damage where the
  // page is not the next page of an open stream of the group: its stream's
  // first page was lost; a page before it was lost, or it comes again or too
  // early; or it comes after its stream's last, repeated or from a later
  // link that reuses the serial number and lost its first page. Passed over,
  // it would drop the link it belongs to without a word.
  std::expected<void, VorbisError> continue_group_stream(const ogg_page& page) {
    GroupStream* group_stream = group_stream_of(page);
    if (group_stream == nullptr || !group_stream->goes_on_with(page)) {
      return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
    }
    group_stream->pass(page);
    in_opening_group = false;
    return {};
  }

  // Reads on to the current link's next page, passing over the pages of
  // other streams, and takes it in; false at the end of the data. Once any
  // page but a beginning-of-stream page has come, the link's opening group
  // is over: a stream that begins after it, while the link has not ended,
  // means the link's end was lost or never marked. Passing that stream over
  // would lose the next link, starting it would lose the rest of this one.
  std::expected<bool, VorbisError> read_on_in_link() {
    ogg_page page;
    while (true) {
      auto got = read_file_page(page);
      if (!got || !*got) {
        return got;
      }
      auto placed = ogg_page_bos(&page) != 0 ? begin_group_stream(page) : continue_group_stream(page);
      if (!placed) {
        return std::unexpected(placed.error());
      }
      if (ogg_page_serialno(&page) != link->logical.serialno) {
        continue;
      }
      if (auto taken = take_into_link(page); !taken) {
        return std::unexpected(taken.error());
      }
      return true;
    }
  }

  // Starts a link at its first page and reads its three Vorbis headers.
  std::expected<void, VorbisError> start_link(ogg_page& first) {
    link.emplace(ogg_page_serialno(&first));
    opening_group.assign(1, GroupStream::begun_by(first));
    in_opening_group = true;
    if (auto taken = take_into_link(first); !taken) {
      return taken;
    }
    int headers = 0;
    while (headers < 3) {
      ogg_packet packet;
      const int result = ogg_stream_packetout(&link->logical, &packet);
      if (result < 0) {
        return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
      }
      if (result == 0) {
        auto read = link_ended() ? std::expected<bool, VorbisError>(false) : read_on_in_link();
        if (!read) return std::unexpected(read.error());
        if (!*read) return std::unexpected(VorbisError::container(OggErrorKind::ReadError));
        continue;
      }
      if (headers == 0 && vorbis_synthesis_idheader(&packet) == 0) {
        return std::unexpected(VorbisError::of(VorbisErrorKind::HeaderNotVorbis));
      }
      if (vorbis_synthesis_headerin(&link->info, &link->comment, &packet) != 0) {
        return std::unexpected(VorbisError::of(VorbisErrorKind::Header));
      }
      ++headers;
    }
    if (vorbis_synthesis_init(&link->dsp, &link->info) != 0) {
      return std::unexpected(VorbisError::of(VorbisErrorKind::Header));
    }
    vorbis_block_init(&link->dsp, &link->block);
    link->synthesis_ready = true;
    return {};
  }

  std::expected<void, VorbisError> read_first_link() {
    ogg_page page;
    auto got = read_file_page(page);
    if (!got) return std::unexpected(got.error());
    if (!*got) return std::unexpected(VorbisError::container(OggErrorKind::ReadError));
    if (ogg_page_bos(&page) == 0) {
      return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
    }
    if (auto started = start_link(page); !started) {
      return started;
    }
    channels = static_cast<std::uint32_t>(link->info.channels);
    rate = static_cast<std::uint32_t>(link->info.rate);
    return {};
  }

  // After the last page of a link: starts the next link, which must keep the
  // first link's format; false once the data ends. The pages of streams
  // multiplexed in the ended link are passed over until then, in order up to
  // each one's last page. The link's own stream has ended: a page of it there
  // that starts nothing (a repeated last page, say) is damage that another
  // decoder would play as more of the stream.
  std::expected<bool, VorbisError> start_next_link() {
    ogg_page page;
    while (true) {
      auto got = read_file_page(page);
      if (!got || !*got) {
        return got;
      }
      if (ogg_page_bos(&page) != 0) {
        break;
      }
      if (auto continued = continue_group_stream(page); !continued) {
        return std::unexpected(continued.error());
      }
    }
    if (auto started = start_link(page); !started) {
      return std::unexpected(started.error());
    }
    if (static_cast<std::uint32_t>(link->info.channels) != channels ||
        static_cast<std::uint32_t>(link->info.rate) != rate) {
      return std::unexpected(VorbisError::of(VorbisErrorKind::LinkFormatChanged));
    }
    return true;
  }

  // An error leaves the link half read, half started or of another format:
  // it is given again without going near the link.
  std::expected<bool, VorbisError> next_packet(std::vector<std::int16_t>& out) {
    if (failure) {
      return std::unexpected(*failure);
    }
    auto decoded = decode_next_packet(out);
    if (!decoded) {
      failure = decoded.error();
    }
    return decoded;
  }

  std::expected<bool, VorbisError> decode_next_packet(std::vector<std::int16_t>& out) {
    ogg_packet packet;
    while (true) {
      const int result = ogg_stream_packetout(&link->logical, &packet);
      if (result < 0) {
        return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
      }
      if (result > 0) {
        break;
      }
      auto more = link_ended() ? start_next_link() : read_on_in_link();
      if (!more || !*more) {
        return more;
      }
    }

    out.clear();
    // A packet of no bytes is legal and stands for a dropped one.
    if (packet.bytes == 0) {
      return true;
    }
    if (vorbis_synthesis(&link->block, &packet) != 0 || vorbis_synthesis_blockin(&link->dsp, &link->block) != 0) {
      return std::unexpected(VorbisError::of(VorbisErrorKind::AudioPacket));
    }
    float** pcm = nullptr;
    const int frames = vorbis_synthesis_pcmout(&link->dsp, &pcm);
    if (frames > 0) {
      const std::size_t channel_count = channels;
      out.resize(static_cast<std::size_t>(frames) * channel_count);
      for (std::size_t channel = 0; channel < channel_count; ++channel) {
        const float* samples = pcm[channel];
        for (std::size_t frame = 0; frame < static_cast<std::size_t>(frames); ++frame) {
          out[frame * channel_count + channel] = rounded_i16(samples[frame]);
        }
      }
      vorbis_synthesis_read(&link->dsp, frames);
    }
    return true;
  }

  ReadSeek* stream;
  ogg_sync_state sync{};
  std::optional<Link> link;
  // The streams of the current link's opening group, its own stream's first.
  std::vector<GroupStream> opening_group;
  // No page but a beginning-of-stream page has come since the link began.
  bool in_opening_group = false;
  // The format of the first link, which every link keeps.
  std::uint32_t channels = 0;
  std::uint32_t rate = 0;
  // The first error, which every later call gives again.
  std::optional<VorbisError> failure;
};

OggVorbisReader::OggVorbisReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
OggVorbisReader::OggVorbisReader(OggVorbisReader&&) noexcept = default;
OggVorbisReader& OggVorbisReader::operator=(OggVorbisReader&&) noexcept = default;
OggVorbisReader::~OggVorbisReader() = default;

std::expected<OggVorbisReader, VorbisError> OggVorbisReader::open(ReadSeek& stream) {
  auto state = std::make_unique<State>(stream);
  if (auto headers = state->read_first_link(); !headers) {
    return std::unexpected(headers.error());
  }
  return OggVorbisReader(std::move(state));
}

std::uint32_t OggVorbisReader::channels() const { return state_->channels; }

std::uint32_t OggVorbisReader::sample_rate() const { return state_->rate; }

std::expected<bool, VorbisError> OggVorbisReader::next_packet(std::vector<std::int16_t>& out) {
  return state_->next_packet(out);
}

}  // namespace pawforge
