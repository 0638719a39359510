#pragma once

// Ogg Vorbis files whose pages lie while every checksum holds: granule
// positions that are negative, go backwards, stand still, are huge or wrap
// when multiplied by the channel count; pages that come twice, with and
// without their sequence numbers made to fit; pages out of order or missing.
// Each either decodes exactly as the reference decoder decodes it, or fails
// with the decoder's text: damage is reported, never skipped.

#include "audio/ogg_bytes.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pawforge_test {

struct HostileOgg {
  std::string name;
  std::vector<std::uint8_t> file;
  int channels;
  // The samples the undamaged stream holds.
  std::size_t honest_samples;
  // The load's BadData text; empty where the file must decode as the
  // reference decoder decodes it.
  std::string failure;
};
inline void PrintTo(const HostileOgg& c, std::ostream* os) { *os << c.name; }

namespace hostile_detail {

constexpr std::int64_t TWO_TO_THE_62 = std::int64_t{1} << 62;

// Where the pages of interest stand in a stream paged by ogg_file: the
// identification header, then comment and setup together, then one audio
// packet per page.
struct Layout {
  explicit Layout(const OggPages& pages) : last(pages.size() - 1), middle((FIRST_AUDIO + pages.size() - 1) / 2) {}
  static constexpr std::size_t HEADERS = 1;
  static constexpr std::size_t FIRST_AUDIO = 2;
  std::size_t last;
  std::size_t middle;
};

struct Edit {
  const char* name;
  int channels;
  void (*edit)(OggPages& pages, const Layout& at);
  const char* failure;
};

inline void duplicate(OggPages& pages, std::size_t index) {
  pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(index) + 1, pages[index]);
}

inline const Edit EDITS[] = {
    {"granule_negative_midway", 2, [](OggPages& p, const Layout& at) { set_page_granule(p[at.middle], -5); }, ""},
    {"granule_negative_on_the_first_audio_pages", 2,
     [](OggPages& p, const Layout& at) {
       set_page_granule(p[at.FIRST_AUDIO], -5);
       set_page_granule(p[at.FIRST_AUDIO + 1], -3);
     },
     ""},
    {"granule_most_negative_on_the_first_audio_pages", 2,
     [](OggPages& p, const Layout& at) {
       set_page_granule(p[at.FIRST_AUDIO], std::numeric_limits<std::int64_t>::min());
       set_page_granule(p[at.FIRST_AUDIO + 1], std::numeric_limits<std::int64_t>::min() + 1);
     },
     ""},
    {"granule_decreasing_midway", 2,
     [](OggPages& p, const Layout& at) { set_page_granule(p[at.middle], page_granule(p[at.middle - 3])); }, ""},
    {"granule_equal_to_the_page_before", 2,
     [](OggPages& p, const Layout& at) { set_page_granule(p[at.middle], page_granule(p[at.middle - 1])); }, ""},
    {"granule_huge_midway", 2, [](OggPages& p, const Layout& at) { set_page_granule(p[at.middle], TWO_TO_THE_62); },
     ""},
    {"granule_largest_on_the_last_page", 2,
     [](OggPages& p, const Layout& at) { set_page_granule(p[at.last], std::numeric_limits<std::int64_t>::max()); },
     ""},
    {"granule_zero_on_the_last_page", 2, [](OggPages& p, const Layout& at) { set_page_granule(p[at.last], 0); }, ""},
    {"granule_unset_on_the_last_page", 2, [](OggPages& p, const Layout& at) { set_page_granule(p[at.last], -1); },
     ""},
    // Times four channels, 2^62 + g wraps around to 4g: a byte count that
    // looks sound.
    {"granule_wrapping_times_four_channels_on_every_page", 4,
     [](OggPages& p, const Layout& at) {
       for (std::size_t i = at.FIRST_AUDIO; i <= at.last; ++i) {
         set_page_granule(p[i], TWO_TO_THE_62 + page_granule(p[i]));
       }
     },
     ""},
    {"granule_wrapping_times_four_channels_on_the_last_page", 4,
     [](OggPages& p, const Layout& at) { set_page_granule(p[at.last], TWO_TO_THE_62 + page_granule(p[at.last])); },
     ""},
    {"page_repeated_midway", 2, [](OggPages& p, const Layout& at) { duplicate(p, at.middle); },
     "Constraint violated"},
    {"page_repeated_midway_renumbered", 2,
     [](OggPages& p, const Layout& at) {
       duplicate(p, at.middle);
       renumber(p);
     },
     ""},
    {"first_audio_page_repeated_renumbered", 2,
     [](OggPages& p, const Layout& at) {
       duplicate(p, at.FIRST_AUDIO);
       renumber(p);
     },
     ""},
    {"several_pages_repeated_renumbered", 2,
     [](OggPages& p, const Layout& at) {
       for (std::size_t i = at.last - 1; i > at.middle; --i) duplicate(p, i);
       renumber(p);
     },
     ""},
    // Past the end of the stream, where the reference decoder plays a
    // repeated page as more of the stream.
    {"last_page_repeated", 2, [](OggPages& p, const Layout& at) { duplicate(p, at.last); }, "Constraint violated"},
    {"last_page_repeated_renumbered", 2,
     [](OggPages& p, const Layout& at) {
       duplicate(p, at.last);
       renumber(p);
     },
     "Constraint violated"},
    {"headers_page_repeated_among_the_audio_renumbered", 2,
     [](OggPages& p, const Layout& at) {
       p.insert(p.begin() + static_cast<std::ptrdiff_t>(at.middle), p[at.HEADERS]);
       renumber(p);
     },
     "Vorbis bitstream audio decode problem"},
    {"pages_swapped_midway", 2, [](OggPages& p, const Layout& at) { std::swap(p[at.middle], p[at.middle + 1]); },
     "Constraint violated"},
    {"pages_swapped_midway_renumbered", 2,
     [](OggPages& p, const Layout& at) {
       std::swap(p[at.middle], p[at.middle + 1]);
       renumber(p);
     },
     ""},
    {"page_moved_before_the_last_renumbered", 2,
     [](OggPages& p, const Layout& at) {
       auto moved = p[at.middle];
       p.erase(p.begin() + static_cast<std::ptrdiff_t>(at.middle));
       p.insert(p.begin() + static_cast<std::ptrdiff_t>(at.last) - 1, std::move(moved));
       renumber(p);
     },
     ""},
    {"audio_page_before_the_headers_page_renumbered", 2,
     [](OggPages& p, const Layout& at) {
       std::swap(p[at.HEADERS], p[at.FIRST_AUDIO]);
       renumber(p);
     },
     "Vorbis bitstream header decode problem"},
    {"page_missing_midway", 2,
     [](OggPages& p, const Layout& at) { p.erase(p.begin() + static_cast<std::ptrdiff_t>(at.middle)); },
     "Constraint violated"},
};

}  // namespace hostile_detail

// Every hostile case, made from a tone of `frames` frames.
inline std::vector<HostileOgg> hostile_ogg_files(int frames) {
  std::vector<HostileOgg> files;
  for (const hostile_detail::Edit& edit : hostile_detail::EDITS) {
    OggPages pages = ogg_pages(ogg_file(encode_vorbis(edit.channels, 8000, frames).packets));
    edit.edit(pages, hostile_detail::Layout(pages));
    files.push_back({edit.name, joined(pages), edit.channels,
                     static_cast<std::size_t>(frames) * static_cast<std::size_t>(edit.channels), edit.failure});
  }
  return files;
}

}  // namespace pawforge_test
