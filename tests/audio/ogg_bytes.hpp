#pragma once

// Ogg Vorbis fixtures encoded by the test with libvorbisenc, kept as packets
// so that a test can damage one packet and page the stream again with valid
// checksums; and a reference decode through libvorbisfile.

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace pawforge_test {

struct VorbisPacket {
  std::vector<std::uint8_t> bytes;
  std::int64_t granule = 0;
  bool end_of_stream = false;
};

struct EncodedVorbis {
  // The three headers first, then the audio packets.
  std::vector<VorbisPacket> packets;
};

// A few tones, a different one per channel, `frames` long.
inline EncodedVorbis encode_vorbis(int channels, long rate, int frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, channels, rate, 0.3f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);

  EncodedVorbis encoded;
  auto keep = [&](const ogg_packet& packet) {
    encoded.packets.push_back({std::vector<std::uint8_t>(packet.packet, packet.packet + packet.bytes),
                               packet.granulepos, packet.e_o_s != 0});
  };
  ogg_packet identification, comments, setup;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &setup);
  keep(identification);
  keep(comments);
  keep(setup);

  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int channel = 0; channel < channels; ++channel) {
    const double frequency = 220.0 * (channel + 1);
    for (int frame = 0; frame < frames; ++frame) {
      buffer[channel][frame] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * frequency * frame / rate));
    }
  }
  vorbis_analysis_wrote(&dsp, frames);
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
      keep(packet);
    }
  }
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return encoded;
}

// Pages the packets as one logical stream: the identification header alone
// on the first page, the other headers on the next, then one page per audio
// packet.
inline std::vector<std::uint8_t> ogg_file(const std::vector<VorbisPacket>& packets, long serial = 0x5eed) {
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(serial));
  std::vector<std::uint8_t> file;
  ogg_page page;
  auto append = [&](const ogg_page& out) {
    file.insert(file.end(), out.header, out.header + out.header_len);
    file.insert(file.end(), out.body, out.body + out.body_len);
  };
  for (std::size_t index = 0; index < packets.size(); ++index) {
    ogg_packet packet{};
    packet.packet = const_cast<unsigned char*>(packets[index].bytes.data());
    packet.bytes = static_cast<long>(packets[index].bytes.size());
    packet.b_o_s = index == 0 ? 1 : 0;
    packet.e_o_s = packets[index].end_of_stream ? 1 : 0;
    packet.granulepos = packets[index].granule;
    packet.packetno = static_cast<ogg_int64_t>(index);
    ogg_stream_packetin(&stream, &packet);
    if (index != 1) {
      while (ogg_stream_flush(&stream, &page) != 0) append(page);
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  ogg_stream_clear(&stream);
  return file;
}

// What the reference decoder made of a file.
struct ReferenceDecode {
  bool opened = false;
  // 16-bit samples, interleaved.
  std::vector<std::int16_t> samples;
  // Gaps in the page sequence that it reported and read on past.
  int holes = 0;
  // It stopped at an error other than a gap.
  bool failed = false;
};

// The file decoded by the reference decoder, read on past every gap it
// reports, as a player that only counts them would.
inline ReferenceDecode reference_decode_all(const std::vector<std::uint8_t>& file) {
  struct Cursor {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at;
  } cursor{&file, 0};
  ov_callbacks callbacks{};
  callbacks.read_func = [](void* out, std::size_t size, std::size_t count, void* source) -> std::size_t {
    auto* from = static_cast<Cursor*>(source);
    const std::size_t wanted = size * count;
    const std::size_t left = from->bytes->size() - from->at;
    const std::size_t taken = wanted < left ? wanted : left;
    if (taken > 0) std::memcpy(out, from->bytes->data() + from->at, taken);
    from->at += taken;
    return taken / size;
  };
  OggVorbis_File vorbis_file;
  ReferenceDecode decoded;
  if (ov_open_callbacks(&cursor, &vorbis_file, nullptr, 0, callbacks) != 0) {
    return decoded;
  }
  decoded.opened = true;
  char block[4096];
  int section = 0;
  while (true) {
    const long read = ov_read(&vorbis_file, block, sizeof block, 0, 2, 1, &section);
    if (read == OV_HOLE) {
      ++decoded.holes;
      continue;
    }
    if (read <= 0) {
      decoded.failed = read < 0;
      break;
    }
    const std::size_t before = decoded.samples.size();
    decoded.samples.resize(before + static_cast<std::size_t>(read) / 2);
    std::memcpy(decoded.samples.data() + before, block, static_cast<std::size_t>(read));
  }
  ov_clear(&vorbis_file);
  return decoded;
}

// The file decoded by the reference decoder to 16-bit interleaved samples.
inline std::vector<std::int16_t> reference_decode(const std::vector<std::uint8_t>& file) {
  return reference_decode_all(file).samples;
}

}  // namespace pawforge_test

namespace pawforge_test {

// The pages of an Ogg file, each whole (header and body).
using OggPages = std::vector<std::vector<std::uint8_t>>;

// Where each page of an Ogg file starts.
inline std::vector<std::size_t> ogg_page_offsets(const std::vector<std::uint8_t>& file) {
  std::vector<std::size_t> offsets;
  std::size_t at = 0;
  while (at + 27 <= file.size()) {
    offsets.push_back(at);
    const std::size_t segments = file[at + 26];
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += file[at + 27 + i];
    at += 27 + segments + body;
  }
  return offsets;
}

inline OggPages ogg_pages(const std::vector<std::uint8_t>& file) {
  OggPages pages;
  const std::vector<std::size_t> offsets = ogg_page_offsets(file);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : file.size();
    pages.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(offsets[i]),
                       file.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return pages;
}

inline std::vector<std::uint8_t> joined(const OggPages& pages) {
  std::vector<std::uint8_t> file;
  for (const auto& page : pages) file.insert(file.end(), page.begin(), page.end());
  return file;
}

// Computes the page's checksum anew, after a change to its header.
inline void reseal(std::vector<std::uint8_t>& page) {
  const std::size_t header = 27 + std::size_t{page[26]};
  ogg_page view{};
  view.header = page.data();
  view.header_len = static_cast<long>(header);
  view.body = page.data() + header;
  view.body_len = static_cast<long>(page.size() - header);
  ogg_page_checksum_set(&view);
}

inline std::int64_t page_granule(const std::vector<std::uint8_t>& page) {
  std::uint64_t granule = 0;
  for (int i = 7; i >= 0; --i) granule = granule << 8 | page[6 + static_cast<std::size_t>(i)];
  return static_cast<std::int64_t>(granule);
}

inline void set_page_granule(std::vector<std::uint8_t>& page, std::int64_t granule) {
  const auto bits = static_cast<std::uint64_t>(granule);
  for (std::size_t i = 0; i < 8; ++i) page[6 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  reseal(page);
}

inline std::uint32_t page_number(const std::vector<std::uint8_t>& page) {
  std::uint32_t number = 0;
  for (int i = 3; i >= 0; --i) number = number << 8 | page[18 + static_cast<std::size_t>(i)];
  return number;
}

// Numbers the pages first, first + 1, ... in their order, as a muxer would
// have; after 2^32 - 1 the numbers go on from 0, as the 32-bit field does.
inline void renumber(OggPages& pages, std::uint32_t first = 0) {
  for (std::size_t index = 0; index < pages.size(); ++index) {
    const std::uint32_t number = first + static_cast<std::uint32_t>(index);
    for (std::size_t i = 0; i < 4; ++i) pages[index][18 + i] = static_cast<std::uint8_t>(number >> (8 * i));
    reseal(pages[index]);
  }
}

// A page of headers, whose packets all have granule position 0, cut into
// pages of at most `lacing_values` lacing values each: a packet cut there
// goes on in the next page, flagged as continued there, and a page on which
// no packet ends has granule position -1. Each keeps the page's number;
// renumber them after.
inline OggPages split_headers_page(const std::vector<std::uint8_t>& page, std::size_t lacing_values) {
  constexpr std::uint8_t CONTINUED = 0x01;
  constexpr std::uint8_t BEGINNING_OF_STREAM = 0x02;
  constexpr std::uint8_t END_OF_STREAM = 0x04;
  const std::size_t count = page[26];
  std::size_t body_at = 27 + count;
  OggPages pieces;
  for (std::size_t first = 0; first < count; first += lacing_values) {
    const std::size_t end = std::min(first + lacing_values, count);
    std::vector<std::uint8_t> piece(page.begin(), page.begin() + 27);
    piece[26] = static_cast<std::uint8_t>(end - first);
    std::size_t body = 0;
    bool ends_a_packet = false;
    for (std::size_t i = first; i < end; ++i) {
      const std::uint8_t lacing = page[27 + i];
      piece.push_back(lacing);
      body += lacing;
      ends_a_packet = ends_a_packet || lacing < 255;
    }
    const auto body_start = page.begin() + static_cast<std::ptrdiff_t>(body_at);
    piece.insert(piece.end(), body_start, body_start + static_cast<std::ptrdiff_t>(body));
    body_at += body;
    const bool continued = first == 0 ? (page[5] & CONTINUED) != 0 : page[27 + first - 1] == 255;
    const int begins = first == 0 ? page[5] & BEGINNING_OF_STREAM : 0;
    const int ends = end == count ? page[5] & END_OF_STREAM : 0;
    piece[5] = static_cast<std::uint8_t>((continued ? CONTINUED : 0) | begins | ends);
    if (ends_a_packet) {
      reseal(piece);
    } else {
      set_page_granule(piece, -1);
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Takes the end-of-stream flag off the page.
inline void clear_end_of_stream(std::vector<std::uint8_t>& page) {
  constexpr std::uint8_t END_OF_STREAM = 0x04;
  page[5] &= static_cast<std::uint8_t>(~END_OF_STREAM);
  reseal(page);
}

}  // namespace pawforge_test
