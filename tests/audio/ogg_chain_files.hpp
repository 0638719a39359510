#pragma once

// Ogg files of several logical streams, each encoded with libvorbisenc: chains
// as `cat` joins files, multiplexed streams, and the damage a broken copy or
// an editing tool leaves between links, with page numbers from anywhere,
// across the 32-bit wrap too.

#include "audio/ogg_bytes.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pawforge_test {

struct ChainLink {
  int channels;
  long rate;
  int frames;
  long serial;
  // The number of the link's first page.
  std::uint32_t first_page = 0;
};

inline OggPages link_pages(const ChainLink& link) {
  auto pages = ogg_pages(ogg_file(encode_vorbis(link.channels, link.rate, link.frames).packets, link.serial));
  renumber(pages, link.first_page);
  return pages;
}

// How the streams' pages, in the order of the links, make the file.
using ChainLayout = OggPages (*)(std::vector<OggPages> streams);

namespace chain_layouts {

// Where a stream paged by ogg_file has its first audio page.
constexpr std::size_t FIRST_AUDIO_PAGE = 2;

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

}  // namespace chain_layouts

inline std::vector<std::uint8_t> chain_file(const std::vector<ChainLink>& links,
                                            ChainLayout layout = chain_layouts::one_after_another) {
  std::vector<OggPages> streams;
  for (const ChainLink& link : links) streams.push_back(link_pages(link));
  return joined(layout(std::move(streams)));
}

}  // namespace pawforge_test
