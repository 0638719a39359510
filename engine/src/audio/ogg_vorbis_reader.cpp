#include "audio/ogg_vorbis_reader.hpp"

#include "audio/sample_conversion.hpp"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstring>
#include <span>

namespace pawforge {
namespace {

constexpr long READ_BLOCK_BYTES = 4096;

// The pages of the stream's first logical stream, as libogg finds them; any
// damage between pages stops decoding instead of being resynchronised over.
OggErrorKind classify_lost_sync(const unsigned char* at, long available) {
  if (available >= 4 && std::memcmp(at, "OggS", 4) == 0) {
    if (available >= 5 && at[4] != 0) {
      return OggErrorKind::InvalidStreamStructureVersion;
    }
    return OggErrorKind::HashMismatch;
  }
  return OggErrorKind::NoCapturePattern;
}

}  // namespace

struct OggVorbisReader::State {
  explicit State(ReadSeek& source) : stream(&source) {
    ogg_sync_init(&sync);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (synthesis_ready) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (stream_ready) {
      ogg_stream_clear(&logical);
    }
    ogg_sync_clear(&sync);
  }

  // The next page of any logical stream; false when the data ends cleanly
  // on a page boundary.
  std::expected<bool, VorbisError> next_page(ogg_page& page) {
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

  // Feeds the next page of this logical stream; false at the end of the data.
  std::expected<bool, VorbisError> feed_page() {
    ogg_page page;
    while (true) {
      auto got = next_page(page);
      if (!got || !*got) {
        return got;
      }
      if (ogg_page_serialno(&page) != logical.serialno) {
        continue;
      }
      if (ogg_stream_pagein(&logical, &page) != 0) {
        return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
      }
      if (ogg_page_eos(&page) != 0) {
        end_of_stream = true;
      }
      return true;
    }
  }

  std::expected<void, VorbisError> read_headers() {
    ogg_page page;
    auto got = next_page(page);
    if (!got) return std::unexpected(got.error());
    if (!*got) return std::unexpected(VorbisError::container(OggErrorKind::ReadError));
    if (ogg_page_bos(&page) == 0) {
      return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
    }
    ogg_stream_init(&logical, ogg_page_serialno(&page));
    stream_ready = true;
    if (ogg_stream_pagein(&logical, &page) != 0) {
      return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
    }
    end_of_stream = ogg_page_eos(&page) != 0;

    int headers = 0;
    while (headers < 3) {
      ogg_packet packet;
      const int result = ogg_stream_packetout(&logical, &packet);
      if (result < 0) {
        return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
      }
      if (result == 0) {
        auto fed = end_of_stream ? std::expected<bool, VorbisError>(false) : feed_page();
        if (!fed) return std::unexpected(fed.error());
        if (!*fed) return std::unexpected(VorbisError::container(OggErrorKind::ReadError));
        continue;
      }
      if (headers == 0 && vorbis_synthesis_idheader(&packet) == 0) {
        return std::unexpected(VorbisError::of(VorbisErrorKind::HeaderNotVorbis));
      }
      if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0) {
        return std::unexpected(VorbisError::of(VorbisErrorKind::Header));
      }
      ++headers;
    }
    if (vorbis_synthesis_init(&dsp, &info) != 0) {
      return std::unexpected(VorbisError::of(VorbisErrorKind::Header));
    }
    vorbis_block_init(&dsp, &block);
    synthesis_ready = true;
    return {};
  }

  // Reads the pages after this stream's last one, which may belong only to
  // other logical streams: a page of this stream there is damage (a repeated
  // last page, say) that another decoder would play as more of the stream.
  // False once the data ends.
  std::expected<bool, VorbisError> nothing_of_this_stream_follows() {
    ogg_page page;
    while (true) {
      auto got = next_page(page);
      if (!got || !*got) {
        return got;
      }
      if (ogg_page_serialno(&page) == logical.serialno) {
        return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
      }
    }
  }

  std::expected<bool, VorbisError> next_packet(std::vector<std::int16_t>& out) {
    ogg_packet packet;
    while (true) {
      const int result = ogg_stream_packetout(&logical, &packet);
      if (result < 0) {
        return std::unexpected(VorbisError::container(OggErrorKind::ConstraintViolated));
      }
      if (result > 0) {
        break;
      }
      if (end_of_stream) {
        return nothing_of_this_stream_follows();
      }
      auto fed = feed_page();
      if (!fed || !*fed) {
        return fed;
      }
    }

    out.clear();
    // A packet of no bytes is legal and stands for a dropped one.
    if (packet.bytes == 0) {
      return true;
    }
    if (vorbis_synthesis(&block, &packet) != 0 || vorbis_synthesis_blockin(&dsp, &block) != 0) {
      return std::unexpected(VorbisError::of(VorbisErrorKind::AudioPacket));
    }
    float** pcm = nullptr;
    const int frames = vorbis_synthesis_pcmout(&dsp, &pcm);
    if (frames > 0) {
      const auto channels = static_cast<std::size_t>(info.channels);
      out.resize(static_cast<std::size_t>(frames) * channels);
      for (std::size_t channel = 0; channel < channels; ++channel) {
        const float* samples = pcm[channel];
        for (std::size_t frame = 0; frame < static_cast<std::size_t>(frames); ++frame) {
          out[frame * channels + channel] = rounded_i16(samples[frame]);
        }
      }
      vorbis_synthesis_read(&dsp, frames);
    }
    return true;
  }

  ReadSeek* stream;
  ogg_sync_state sync{};
  ogg_stream_state logical{};
  bool stream_ready = false;
  bool end_of_stream = false;
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  bool synthesis_ready = false;
};

OggVorbisReader::OggVorbisReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
OggVorbisReader::OggVorbisReader(OggVorbisReader&&) noexcept = default;
OggVorbisReader& OggVorbisReader::operator=(OggVorbisReader&&) noexcept = default;
OggVorbisReader::~OggVorbisReader() = default;

std::expected<OggVorbisReader, VorbisError> OggVorbisReader::open(ReadSeek& stream) {
  auto state = std::make_unique<State>(stream);
  if (auto headers = state->read_headers(); !headers) {
    return std::unexpected(headers.error());
  }
  return OggVorbisReader(std::move(state));
}

std::uint32_t OggVorbisReader::channels() const { return static_cast<std::uint32_t>(state_->info.channels); }

std::uint32_t OggVorbisReader::sample_rate() const { return static_cast<std::uint32_t>(state_->info.rate); }

std::expected<bool, VorbisError> OggVorbisReader::next_packet(std::vector<std::int16_t>& out) {
  return state_->next_packet(out);
}

}  // namespace pawforge
