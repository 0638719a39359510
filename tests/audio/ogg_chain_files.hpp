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
  // What the link's stream holds.
  enum class Audio {
    // The three Vorbis headers, then `frames` frames of tones.
    Tones,
    // The three Vorbis headers alone: the headers' page ends the stream.
    None,
    // The three Vorbis headers and the first audio packet alone, which only
    // primes the decoder: the link decodes to no samples.
    OnePrimingPacket,
    // Another codec's stream: a header packet alone on the first page, then
    // a page of two data packets. Only `serial` and `first_page` count.
    AnotherCodec,
    // Another codec's stream of one page, its header packet, that both
    // begins and ends the stream.
    AnotherCodecOnOnePage,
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

// The packets of the link's stream.
inline std::vector<VorbisPacket> link_packets(const ChainLink& link) {
  const std::vector<std::uint8_t> another_codecs_header = {0x80, 'o', 't', 'h', 'e', 'r', 1, 0};
  const std::vector<std::uint8_t> another_codecs_data = {0x00, 1, 2, 3, 4, 5, 6, 7};
  if (link.audio == ChainLink::Audio::AnotherCodec) {
    return {{another_codecs_header}, {another_codecs_data, 1}, {another_codecs_data, 2, true}};
  }
  if (link.audio == ChainLink::Audio::AnotherCodecOnOnePage) {
    return {{another_codecs_header, 0, true}};
  }
  auto packets = encode_vorbis(link.channels, link.rate, link.frames).packets;
  if (link.audio != ChainLink::Audio::Tones) {
    packets.resize(link.audio == ChainLink::Audio::None ? 3 : 4);
    packets.back().end_of_stream = true;
    packets.back().granule = 0;
  }
  return packets;
}

inline OggPages link_pages(const ChainLink& link) {
  auto pages = ogg_pages(ogg_file(link_packets(link), link.serial));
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

// A change made to one stream's pages before they are laid out.
using StreamEdit = void (*)(OggPages& stream);

inline void intact(OggPages&) {}

// Damage: the stream has lost its beginning-of-stream page, so its other
// pages belong to no stream that began.
inline void without_its_first_page(OggPages& stream) { stream.erase(stream.begin()); }

inline void without_its_last_page(OggPages& stream) { stream.pop_back(); }

inline void without_its_end_flag(OggPages& stream) { clear_end_of_stream(stream.back()); }

inline void with_its_last_page_twice(OggPages& stream) { stream.push_back(stream.back()); }

// Damage in the middle of a stream of four pages or more, well before its
// last page.
inline std::ptrdiff_t middle_of(const OggPages& stream) { return static_cast<std::ptrdiff_t>(stream.size() / 2); }

inline void with_a_page_missing(OggPages& stream) { stream.erase(stream.begin() + middle_of(stream)); }

inline void with_a_page_twice(OggPages& stream) {
  const std::vector<std::uint8_t> page = stream[stream.size() / 2];
  stream.insert(stream.begin() + middle_of(stream), page);
}

inline void with_a_page_swapped_with_the_next(OggPages& stream) {
  std::iter_swap(stream.begin() + middle_of(stream), stream.begin() + middle_of(stream) + 1);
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
// another, the second and third streams changed first as SECOND and THIRD
// say.
template <StreamEdit SECOND, StreamEdit THIRD = intact>
OggPages first_two_multiplexed_then_the_rest(std::vector<OggPages> streams) {
  SECOND(streams[1]);
  if (streams.size() > 2) THIRD(streams[2]);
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

// Damage: the first link's last page lacks its end-of-stream flag.
inline OggPages first_link_without_its_end_flag(std::vector<OggPages> streams) {
  without_its_end_flag(streams.front());
  return one_after_another(std::move(streams));
}

// Damage: the first link has lost its last page.
inline OggPages first_link_without_its_last_page(std::vector<OggPages> streams) {
  without_its_last_page(streams.front());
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

// Damage: the stream at `LINK` has lost its beginning-of-stream page.
template <std::size_t LINK>
OggPages link_without_its_first_page(std::vector<OggPages> streams) {
  without_its_first_page(streams[LINK]);
  return one_after_another(std::move(streams));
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

// Damage: the stream multiplexed with the first has lost its
// beginning-of-stream page from the link's opening group.
inline OggPages multiplexed_without_the_second_streams_first_page(std::vector<OggPages> streams) {
  OggPages file = multiplexed(std::move(streams));
  file.erase(file.begin() + 1);
  return file;
}

// Damage: all streams multiplexed as one link, the first page of the stream
// at STREAM given again at the end of the link's opening group.
template <std::size_t STREAM>
OggPages multiplexed_with_a_first_page_twice(std::vector<OggPages> streams) {
  const std::ptrdiff_t group = static_cast<std::ptrdiff_t>(streams.size());
  OggPages file = multiplexed(std::move(streams));
  const std::vector<std::uint8_t> first = file[STREAM];
  file.insert(file.begin() + group, first);
  return file;
}

// Damage: the first stream alone, then the others multiplexed as the next
// link, the first page of the stream at STREAM among them given again at the
// end of that link's opening group.
template <std::size_t STREAM>
OggPages second_link_multiplexed_with_a_first_page_twice(std::vector<OggPages> streams) {
  OggPages file = streams.front();
  std::vector<OggPages> next_link(streams.begin() + 1, streams.end());
  const OggPages rest = multiplexed_with_a_first_page_twice<STREAM>(std::move(next_link));
  file.insert(file.end(), rest.begin(), rest.end());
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
