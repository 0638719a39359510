#include "audio/parallel_ogg_decode.hpp"

#include "datapack/prefetched_file.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace pawforge {
namespace {

// Where the second reader's samples begin (a frame of the whole stream), and
// its samples from there to the end of the packet that carries `granule`.
struct Meeting {
  std::int64_t granule = 0;
  std::uint64_t first_frame = 0;
  std::vector<std::int16_t> lead;
};

// The second reader, on a thread of its own, from the middle of the bytes to
// the end of the stream.
class SecondHalf {
 public:
  SecondHalf(std::shared_ptr<const PrefetchedFile> file, std::size_t channels)
      : meeting_future_(meeting_.get_future()),
        thread_([this, file = std::move(file), channels](std::stop_token stop) { run(stop, file, channels); }) {}

  // The meeting point once the second reader has settled it: a value, or
  // nothing when the stream cannot be joined there. Nothing yet is `std::nullopt`.
  std::optional<std::optional<Meeting>> poll() {
    if (!meeting_future_.valid() || meeting_future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return std::nullopt;
    }
    return meeting_future_.get();
  }

  // Waits for the end of the stream: the samples after the meeting point's
  // packet, or nothing when the second reader failed.
  std::optional<SampleBuffer> finish() {
    thread_.join();
    if (!succeeded_) {
      return std::nullopt;
    }
    return std::move(samples_);
  }

  void abandon() {
    thread_.request_stop();
    if (thread_.joinable()) {
      thread_.join();
    }
  }

 private:
  void run(const std::stop_token& stop, const std::shared_ptr<const PrefetchedFile>& file, std::size_t channels) {
    bool promised = false;
    try {
      promised = decode(stop, file, channels);
    } catch (...) {
      // Out of memory here leaves the stream to the first reader, which
      // meets the same shortage itself if it is real.
      succeeded_ = false;
    }
    if (!promised) {
      meeting_.set_value(std::nullopt);
    }
  }

  // True once the meeting point was promised.
  bool decode(const std::stop_token& stop, const std::shared_ptr<const PrefetchedFile>& file, std::size_t channels) {
    PrefetchedReadSeek bytes(file);
    auto reader = OggVorbisReader::open(bytes);
    if (!reader || !reader->resume_at(file->bytes.size() / 2)) {
      return false;
    }
    std::vector<std::int16_t> packet;
    std::vector<std::int16_t> lead;
    bool promised = false;
    while (!stop.stop_requested()) {
      auto decoded = reader->next_packet(packet);
      if (!decoded || !*decoded) {
        succeeded_ = decoded.has_value() && promised;
        return promised;
      }
      if (promised) {
        samples_.append(packet);
        continue;
      }
      lead.insert(lead.end(), packet.begin(), packet.end());
      const std::int64_t granule = reader->last_granule();
      const std::uint64_t frames = lead.size() / channels;
      if (granule < 0 || frames == 0) {
        continue;
      }
      // The last page may cut samples off by its granule position, which a
      // reader that joined midway counts differently: no meeting there.
      if (reader->at_end_of_stream() || static_cast<std::uint64_t>(granule) < frames) {
        return false;
      }
      // The samples after this packet go right behind the first reader's,
      // which end here: laid out for their pages to be moved over.
      samples_ = SampleBuffer::placed_after(static_cast<std::size_t>(granule) * channels);
      meeting_.set_value(Meeting{granule, static_cast<std::uint64_t>(granule) - frames, std::move(lead)});
      promised = true;
    }
    return promised;
  }

  std::promise<std::optional<Meeting>> meeting_;
  std::future<std::optional<Meeting>> meeting_future_;
  SampleBuffer samples_;
  bool succeeded_ = false;
  // Last, so that it starts after the members above exist and is stopped
  // and joined before they go.
  std::jthread thread_;
};

// Whether the first reader's samples match the second's where they overlap:
// `out` ends with the packet that carries the meeting point's granule.
bool meets(const SampleBuffer& out, const Meeting& meeting, std::size_t channels) {
  if (out.size() != static_cast<std::uint64_t>(meeting.granule) * channels) {
    return false;
  }
  const std::size_t from = meeting.first_frame * channels;
  return std::equal(out.begin() + from, out.end(), meeting.lead.begin(), meeting.lead.end());
}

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
  if (reader == nullptr || file->bytes.size() < LEAST_OGG_BYTES_TO_SPLIT || channels == 0) {
    return decode_alone(samples, out);
  }
  SecondHalf second(file, channels);
  std::optional<Meeting> meeting;
  while (true) {
    auto block = samples.next_block();
    if (!block) {
      return std::unexpected(std::move(block.error()));
    }
    if (block->empty()) {
      return OggDecodeRoute::OneReader;
    }
    out.append(*block);
    if (!meeting) {
      auto settled = second.poll();
      if (settled && !*settled) {
        break;
      }
      if (settled) {
        meeting = std::move(**settled);
      }
    }
    const std::int64_t granule = reader->last_granule();
    if (!meeting || granule < meeting->granule) {
      continue;
    }
    if (granule == meeting->granule && meets(out, *meeting, channels)) {
      if (auto tail = second.finish()) {
        out.append_moved(std::move(*tail));
        return OggDecodeRoute::JoinedHalves;
      }
    }
    break;
  }
  second.abandon();
  return decode_alone(samples, out);
}

}  // namespace pawforge
