#include "audio/parallel_ogg_decode.hpp"

#include "datapack/prefetched_file.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace pawforge {
namespace {

// More readers than this gain little: the other files of a package decode
// beside them.
constexpr std::size_t MOST_READERS = 4;

// Where a segment's samples begin (a frame of the whole stream), and its
// samples from there to the end of the packet that carries `granule`.
struct Meeting {
  std::int64_t granule = 0;
  std::uint64_t first_frame = 0;
  std::vector<std::int16_t> lead;
};

class Segment;

// The next block of samples of a reader, empty at the end of the stream.
using NextBlock = std::function<std::expected<std::span<const std::int16_t>, SoundDecodeError>()>;

enum class Reach : std::uint8_t { MetNext, End, Stopped };

// Whether `out`, whose first sample is frame `first_frame` of the stream and
// which ends with the packet that carries the meeting point's granule, holds
// the same samples as the meeting point's lead where the two overlap.
bool meets(const SampleBuffer& out, std::uint64_t first_frame, const Meeting& meeting, std::size_t channels) {
  const auto granule = static_cast<std::uint64_t>(meeting.granule);
  if (meeting.first_frame < first_frame || out.size() != (granule - first_frame) * channels) {
    return false;
  }
  const std::size_t from = (meeting.first_frame - first_frame) * channels;
  return std::equal(out.begin() + from, out.end(), meeting.lead.begin(), meeting.lead.end());
}

// Decodes on into `out` until its samples meet those of `next`, checked
// sample by sample, or to the end of the stream when they cannot. `out`
// starts at frame `first_frame` of the stream.
std::expected<Reach, SoundDecodeError> decode_until_meeting(const NextBlock& next_block, const OggVorbisReader& reader,
                                                            Segment* next, SampleBuffer& out, std::uint64_t first_frame,
                                                            std::size_t channels, const std::stop_token& stop);

// A reader on a thread of its own from a point in the middle of the bytes:
// it settles where its samples begin, then decodes on until it meets the
// next segment, or to the end of the stream when it cannot.
class Segment {
 public:
  Segment(std::shared_ptr<const PrefetchedFile> file, std::size_t channels, std::uint64_t offset, Segment* next)
      : next_(next),
        meeting_future_(meeting_.get_future()),
        thread_([this, file = std::move(file), channels, offset](std::stop_token stop) {
          run(stop, file, channels, offset);
        }) {}

  // Where the segment's samples begin, once it has settled that: nothing
  // when the stream cannot be joined there. Asked for once.
  std::optional<Meeting> meeting() { return meeting_future_.get(); }

  // Waits for the segment to end; true when it decoded its part without error.
  bool finish() {
    if (thread_.joinable()) {
      thread_.join();
    }
    return reach_ == Reach::MetNext || reach_ == Reach::End;
  }

  bool met_next() const { return reach_ == Reach::MetNext; }
  Segment* next() const { return next_; }
  SampleBuffer take_samples() { return std::move(samples_); }

 private:
  void run(const std::stop_token& stop, const std::shared_ptr<const PrefetchedFile>& file, std::size_t channels,
           std::uint64_t offset) {
    bool promised = false;
    try {
      reach_ = decode(stop, file, channels, offset, promised);
    } catch (...) {
      // Out of memory here leaves the stream to the readers before, which
      // meet the same shortage themselves if it is real.
      reach_ = Reach::Stopped;
    }
    if (!promised) {
      meeting_.set_value(std::nullopt);
    }
  }

  Reach decode(const std::stop_token& stop, const std::shared_ptr<const PrefetchedFile>& file, std::size_t channels,
               std::uint64_t offset, bool& promised) {
    PrefetchedReadSeek bytes(file);
    auto reader = OggVorbisReader::open(bytes);
    if (!reader || !reader->resume_at(offset)) {
      return Reach::Stopped;
    }
    std::vector<std::int16_t> packet;
    const NextBlock next_block = [&] { return next_ogg_samples(*reader, packet); };

    std::vector<std::int16_t> lead;
    while (!stop.stop_requested()) {
      auto block = next_block();
      if (!block || block->empty()) {
        return Reach::Stopped;
      }
      lead.insert(lead.end(), block->begin(), block->end());
      const std::int64_t granule = reader->last_granule();
      const std::uint64_t frames = lead.size() / channels;
      if (granule < 0) {
        continue;
      }
      // The last page may cut samples off by its granule position, which a
      // reader that joined midway counts differently: no meeting there.
      if (reader->at_end_of_stream() || static_cast<std::uint64_t>(granule) < frames) {
        return Reach::Stopped;
      }
      // The samples after this packet go right behind the reader before,
      // which ends here: laid out for their pages to be moved over.
      samples_ = SampleBuffer::placed_after(static_cast<std::size_t>(granule) * channels);
      meeting_.set_value(Meeting{granule, static_cast<std::uint64_t>(granule) - frames, std::move(lead)});
      promised = true;
      // A decode error here is left to the readers before, which meet it
      // themselves on their way to the end.
      return decode_until_meeting(next_block, *reader, next_, samples_, static_cast<std::uint64_t>(granule),
                                  channels, stop)
          .value_or(Reach::Stopped);
    }
    return Reach::Stopped;
  }

 private:
  Segment* next_;
  std::promise<std::optional<Meeting>> meeting_;
  std::future<std::optional<Meeting>> meeting_future_;
  SampleBuffer samples_;
  Reach reach_ = Reach::Stopped;
  // Last, so that it starts after the members above exist and is stopped
  // and joined before they go.
  std::jthread thread_;
};

std::expected<Reach, SoundDecodeError> decode_until_meeting(const NextBlock& next_block, const OggVorbisReader& reader,
                                                            Segment* next, SampleBuffer& out, std::uint64_t first_frame,
                                                            std::size_t channels, const std::stop_token& stop) {
  // Settled within a few packets of the next reader's start; waiting for it
  // here, rather than looking now and then, keeps a busy machine from
  // letting this reader run past it unawares.
  std::optional<Meeting> meeting = next != nullptr ? next->meeting() : std::nullopt;
  while (!stop.stop_requested()) {
    auto block = next_block();
    if (!block) {
      return std::unexpected(std::move(block.error()));
    }
    if (block->empty()) {
      return Reach::End;
    }
    out.append(*block);
    const std::int64_t granule = reader.last_granule();
    if (!meeting || granule < meeting->granule) {
      continue;
    }
    if (granule == meeting->granule && meets(out, first_frame, *meeting, channels)) {
      return Reach::MetNext;
    }
    meeting.reset();
  }
  return Reach::Stopped;
}

// The segments from `first` on that follow one another to the end of the
// stream, once each has finished; nothing when one of them failed.
std::optional<std::vector<Segment*>> finished_chain(Segment* first) {
  std::vector<Segment*> chain;
  for (Segment* segment = first; segment != nullptr; segment = segment->next()) {
    if (!segment->finish()) {
      return std::nullopt;
    }
    chain.push_back(segment);
    if (!segment->met_next()) {
      return chain;
    }
  }
  return std::nullopt;
}

// The segments of one stream, released from the first on: each joins its
// thread before the one it watches goes.
struct Segments {
  explicit Segments(std::size_t count) : list(count) {}
  Segments(const Segments&) = delete;
  Segments& operator=(const Segments&) = delete;
  ~Segments() { release(); }
  void release() {
    for (auto& segment : list) {
      segment.reset();
    }
  }
  std::vector<std::unique_ptr<Segment>> list;
};

// The rest of the stream through the kept reader alone.
std::expected<OggDecodeRoute, SoundDecodeError> decode_alone(SoundSamples& samples, SampleBuffer& out) {
  if (auto appended = append_remaining(samples, out); !appended) {
    return std::unexpected(std::move(appended.error()));
  }
  return OggDecodeRoute::OneReader;
}

}  // namespace

std::expected<OggDecodeRoute, SoundDecodeError> decode_every_sample(SoundDecoder& decoder, SoundSamples& samples,
                                                                    SampleBuffer& out) {
  OggVorbisReader* reader = decoder.ogg_reader();
  const std::shared_ptr<const PrefetchedFile> file = decoder.ogg_file();
  const std::size_t channels = decoder.channels();
  if (reader == nullptr || file->bytes.size() < LEAST_OGG_BYTES_TO_SPLIT) {
    return decode_alone(samples, out);
  }
  const std::size_t readers = std::min(MOST_READERS, 1 + file->bytes.size() / LEAST_OGG_BYTES_TO_SPLIT);
  // Made from the last to the first, so that each knows the one after it.
  Segments segments(readers - 1);
  Segment* next = nullptr;
  for (std::size_t index = readers - 1; index > 0; --index) {
    segments.list[index - 1] =
        std::make_unique<Segment>(file, channels, file->bytes.size() * index / readers, next);
    next = segments.list[index - 1].get();
  }

  const NextBlock next_block = [&] { return samples.next_block(); };
  const auto reach = decode_until_meeting(next_block, *reader, next, out, 0, channels, std::stop_token());
  if (!reach) {
    return std::unexpected(reach.error());
  }
  if (*reach == Reach::End) {
    return OggDecodeRoute::OneReader;
  }
  if (auto chain = finished_chain(next)) {
    std::vector<SampleBuffer> tails;
    for (Segment* segment : *chain) {
      tails.push_back(segment->take_samples());
    }
    out.append_moved(std::move(tails));
    return OggDecodeRoute::JoinedSegments;
  }
  segments.release();
  return decode_alone(samples, out);
}

}  // namespace pawforge
