#pragma once

// Ogg files of several logical streams, each encoded with libvorbisenc: chains
// as `cat` joins files, multiplexed streams, links of no audio, and the
// damage a broken copy or an editing tool leaves between links, with page
// numbers from anywhere, across the 32-bit wrap too.

#include "audio/ogg_bytes.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pawforge_test {

struct ChainLink {
  // What the link's stream holds after its three headers.
  enum class Audio {
    // `frames` frames of tones.
    Tones,
    // Nothing: the headers' page ends the stream.
    None,
    // The first audio packet alone, which only primes the decoder: the link
    // decodes to no samples.
    OnePrimingPacket,
  };

  int channels;
  long rate;
  // The frames encoded; 0 where the link keeps no tones.
  int frames;
  long serial;
  // The number of the link's first page.
  std::uint32_t first_page = 0;
  Audio audio = Audio::Tones;
};

inline OggPages link_pages(const ChainLink& link) {
  auto packets = encode_vorbis(link.channels, link.rate, link.frames).packets;
  if (link.audio != ChainLink::Audio::Tones) {
    packets.resize(link.audio == ChainLink::Audio::None ? 3 : 4);
    packets.back().end_of_stream = true;
    packets.back().granule = 0;
  }
  auto pages = ogg_pages(ogg_file(packets, link.serial));
  renumber(pages, link.first_page);
  return pages;
}

// How the streams' pages, in the order of the links, make the file.
using ChainLayout = OggPages (*)(std::vector<OggPages> streams);

namespace chain_layouts {

// Where a stream paged by ogg_file has its comment and setup headers, and
// its first audio page.
constexpr std::size_t HEADERS_PAGE = 1;
constexpr std::size_t FIRST_AUDIO_PAGE = 2;

// A stream of a codec other than Vorbis: a header packet, then two of data.
constexpr long ANOTHER_CODECS_SERIAL = 0x07e5;
inline OggPages another_codecs_stream() {
  const std::vector<std::uint8_t> header = {0x80, 'o', 't', 'h', 'e', 'r', 1, 0};
  const std::vector<std::uint8_t> data = {0x00, 1, 2, 3, 4, 5, 6, 7};
  return ogg_pages(ogg_file({{header}, {data, 1}, {data, 2, true}}, ANOTHER_CODECS_SERIAL));
}

// One link after another, as `cat` joins files.
inline OggPages one_after_another(std::vector<OggPages> streams) {
  OggPages file;
  for (const OggPages& stream : streams) file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

// The first pages of all streams grouped at the start, the first stream's
// first; then the other pages taken in turn from each stream.
inline OggPages multiplexed(std::vector<OggPages> streams) {
  OggPages file;
  std::size_t longest = 0;
  for (const OggPages& stream : streams) {
    file.push_back(stream.front());
    longest = std::max(longest, stream.size());
  }
  for (std::size_t index = 1; index < longest; ++index) {
    for (const OggPages& stream : streams) {
      if (index < stream.size()) file.push_back(stream[index]);
    }
  }
  return file;
}

// The first stream alone, then the others multiplexed as the next link.
inline OggPages second_link_multiplexed(std::vector<OggPages> streams) {
  OggPages file = streams.front();
  const OggPages rest = multiplexed(std::vector<OggPages>(streams.begin() + 1, streams.end()));
  file.insert(file.end(), rest.begin(), rest.end());
  return file;
}

// All streams but the last multiplexed as one link, then the last alone as
// the next link.
inline OggPages multiplexed_then_the_last_alone(std::vector<OggPages> streams) {
  const OggPages last = streams.back();
  streams.pop_back();
  OggPages file = multiplexed(std::move(streams));
  file.insert(file.end(), last.begin(), last.end());
  return file;
}

// The first two streams multiplexed as one link, then the others one after
// another.
inline OggPages first_two_multiplexed_then_the_rest(std::vector<OggPages> streams) {
  OggPages file = multiplexed({streams[0], streams[1]});
  for (std::size_t index = 2; index < streams.size(); ++index) {
    file.insert(file.end(), streams[index].begin(), streams[index].end());
  }
  return file;
}

// The second stream's comment and setup headers cut across several pages.
inline OggPages second_link_headers_on_several_pages(std::vector<OggPages> streams) {
  constexpr std::size_t LACING_VALUES_PER_PAGE = 3;
  OggPages& second = streams[1];
  const OggPages headers = split_headers_page(second[HEADERS_PAGE], LACING_VALUES_PER_PAGE);
  second.erase(second.begin() + HEADERS_PAGE);
  second.insert(second.begin() + HEADERS_PAGE, headers.begin(), headers.end());
  renumber(second, page_number(second.front()));
  return one_after_another(std::move(streams));
}

// The first link opened by another codec's stream, the first stream's
// first page after its first page.
inline OggPages another_codec_opening_the_first_link(std::vector<OggPages> streams) {
  streams.insert(streams.begin(), another_codecs_stream());
  return multiplexed(std::move(streams));
}

// The first stream alone, then the second link opened by another codec's
// stream, the second stream's first page after its first page.
inline OggPages another_codec_opening_the_second_link(std::vector<OggPages> streams) {
  streams.insert(streams.begin() + 1, another_codecs_stream());
  return second_link_multiplexed(std::move(streams));
}

// Damage: the first link's last page lacks its end-of-stream flag.
inline OggPages first_link_without_its_end_flag(std::vector<OggPages> streams) {
  clear_end_of_stream(streams.front().back());
  return one_after_another(std::move(streams));
}

// Damage: the first link has lost its last page.
inline OggPages first_link_without_its_last_page(std::vector<OggPages> streams) {
  streams.front().pop_back();
  return one_after_another(std::move(streams));
}

// Damage: the second stream's first page comes after the first stream's
// audio has begun; its other pages follow the first stream's end.
inline OggPages second_stream_begun_inside_the_first(std::vector<OggPages> streams) {
  OggPages& first = streams.front();
  first.insert(first.begin() + FIRST_AUDIO_PAGE + 1, streams[1].front());
  streams[1].erase(streams[1].begin());
  return one_after_another(std::move(streams));
}

// Damage: the first stream has lost its page numbered 0, which in a stream
// numbered from just below 2^32 is the page after the wrap.
inline OggPages first_link_without_its_page_0(std::vector<OggPages> streams) {
  std::erase_if(streams.front(), [](const auto& page) { return page_number(page) == 0; });
  return one_after_another(std::move(streams));
}

// Damage: the stream at `LINK` has lost its beginning-of-stream page, so its
// other pages belong to no stream that began.
template <std::size_t LINK>
OggPages link_without_its_first_page(std::vector<OggPages> streams) {
  streams[LINK].erase(streams[LINK].begin());
  return one_after_another(std::move(streams));
}

// Damage: the first two streams multiplexed as one link; the third, a link
// of its own after it, has lost its beginning-of-stream page.
inline OggPages multiplexed_then_a_link_without_its_first_page(std::vector<OggPages> streams) {
  streams[2].erase(streams[2].begin());
  return first_two_multiplexed_then_the_rest(std::move(streams));
}

// Damage: as above, with another codec's stream multiplexed into the first
// link in place of a second Vorbis stream.
inline OggPages another_codec_multiplexed_then_a_link_without_its_first_page(std::vector<OggPages> streams) {
  streams.insert(streams.begin() + 1, another_codecs_stream());
  return multiplexed_then_a_link_without_its_first_page(std::move(streams));
}

// Damage: the stream multiplexed with the first has its last page twice.
inline OggPages multiplexed_with_the_second_streams_last_page_twice(std::vector<OggPages> streams) {
  streams[1].push_back(streams[1].back());
  return multiplexed(std::move(streams));
}

// Damage: the stream multiplexed with the first has its last page after the
// first page of the next link, the third stream.
inline OggPages multiplexed_stream_ending_inside_the_next_link(std::vector<OggPages> streams) {
  const std::vector<std::uint8_t> last = streams[1].back();
  streams[1].pop_back();
  OggPages next = streams[2];
  next.insert(next.begin() + 1, last);
  OggPages file = multiplexed({streams[0], streams[1]});
  file.insert(file.end(), next.begin(), next.end());
  return file;
}

// Damage: the same loss in a stream multiplexed with the first, its
// beginning-of-stream page gone from the link's opening group.
inline OggPages multiplexed_without_the_second_streams_first_page(std::vector<OggPages> streams) {
  OggPages file = multiplexed(std::move(streams));
  file.erase(file.begin() + 1);
  return file;
}

// Damage: bytes that are no page where the second link's first page belongs.
inline OggPages second_link_first_page_junk(std::vector<OggPages> streams) {
  std::ranges::fill(streams[1].front(), 'j');
  return one_after_another(std::move(streams));
}

// Damage: the second link's first page fails its checksum.
inline OggPages second_link_first_page_checksum_broken(std::vector<OggPages> streams) {
  auto& page = streams[1].front();
  page[27 + std::size_t{page[26]}] ^= 0xFF;
  return one_after_another(std::move(streams));
}

}  // namespace chain_layouts

inline std::vector<std::uint8_t> chain_file(const std::vector<ChainLink>& links,
                                            ChainLayout layout = chain_layouts::one_after_another) {
  std::vector<OggPages> streams;
  for (const ChainLink& link : links) streams.push_back(link_pages(link));
  return joined(layout(std::move(streams)));
}

}  // namespace pawforge_test
