/*
 * Decodes the package's PNG, WAV and Ogg Vorbis files into Picture and Audio values, and measures
 * sound levels for the asset checks. Each reader takes a path and an error string, and on failure
 * returns an empty optional with the reason left in that string. PNG goes through libpng's
 * simplified API, WAV is walked chunk by chunk with the little-endian helpers, and Ogg is decoded
 * by libvorbisfile to signed 16-bit samples. peak, rms and loudest_window_rms read only the
 * interleaved samples, with levels given as fractions of 32768.
 */
#include "asset_files.hpp"

#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace asset_check {

std::optional<Picture> read_png(const std::string& path, std::string& error) {
  png_image image;
  // The simplified API needs the struct zeroed, apart from the version, before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = image.message;
    return std::nullopt;
  }
  Picture picture;
  picture.width = image.width;
  picture.height = image.height;
  // Read before format is overwritten below, so it reports the file's own layout, not the
  // conversion.
  picture.eight_bit_rgba = image.format == PNG_FORMAT_RGBA;
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE follows the format just set, at 4 bytes per pixel: a 512 x 512 sheet takes
  // 1048576 bytes.
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

namespace {

std::uint32_t le32(const std::uint8_t* p) {
  // RIFF stores numbers little-endian: bytes 0x10, 0, 0, 0 give 16.
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<Audio> read_wav(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open";
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  // A RIFF header is 12 bytes: the tag, an unchecked size, and the form type.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  Audio audio;
  bool have_format = false;
  bool pcm = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = le32(bytes.data() + at + 4);
    const std::uint8_t* body = bytes.data() + at + 8;
    // Rejects a chunk whose declared size would read beyond the buffer.
    if (at + 8 + size > bytes.size()) {
      error = "chunk runs past the end of the file";
      return std::nullopt;
    }
    // A format chunk shorter than 16 bytes is skipped like an unknown chunk. Format code 1 means
    // integer PCM, and bits per sample sit at offset 14.
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      pcm = le16(body) == 1;
      audio.channels = le16(body + 2);
      audio.rate = static_cast<long>(le32(body + 4));
      audio.sixteen_bit = le16(body + 14) == 16;
      have_format = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      if (!have_format || !pcm || !audio.sixteen_bit) {
        error = "data is not 16-bit integer PCM";
        return std::nullopt;
      }
      // Two bytes per sample, so an odd trailing byte is dropped: size 10 gives 5 samples.
      audio.samples.resize(size / 2);
      for (std::size_t i = 0; i < audio.samples.size(); ++i) {
        audio.samples[i] = static_cast<std::int16_t>(le16(body + 2 * i));
      }
      return audio;
    }
    // Bodies are padded to an even length, so a 9-byte chunk advances 8 + 9 + 1 = 18 bytes.
    at += 8 + size + (size & 1U);
  }
  error = "no data chunk";
  return std::nullopt;
}

std::optional<Audio> read_ogg(const std::string& path, std::string& error) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    error = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  Audio audio;
  audio.sixteen_bit = true;  // decoded to 16 bits, as the game does
  audio.channels = info->channels;
  audio.rate = info->rate;
  char buffer[16384];
  int section = 0;
  for (;;) {
    // Asks for little-endian, 2-byte, signed samples. The return is the number of bytes read, 0 at
    // the end and negative on error.
    const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got < 0) {
      error = "decoding failed";
      ov_clear(&vf);
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    const auto* words = reinterpret_cast<const std::int16_t*>(buffer);
    audio.samples.insert(audio.samples.end(), words, words + got / 2);
  }
  ov_clear(&vf);
  return audio;
}

int peak(const Audio& audio) {
  int top = 0;
  for (const std::int16_t s : audio.samples) {
    // Widened to int first, so -32768 gives 32768.
    top = std::max(top, std::abs(static_cast<int>(s)));
  }
  return top;
}

double rms(const Audio& audio) {
  double sum = 0.0;
  for (const std::int16_t s : audio.samples) {
    sum += (s / 32768.0) * (s / 32768.0);
  }
  return audio.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(audio.samples.size()));
}

double loudest_window_rms(const Audio& audio) {
  // This is 50 ms of interleaved samples: at 44100 Hz stereo, 2205 frames times 2 channels gives
  // 4410.
  const std::size_t window = static_cast<std::size_t>(audio.rate / 20) * static_cast<std::size_t>(audio.channels);
  // With no full window to slide, or a rate below 20 giving an empty window, the whole sound's rms
  // stands in.
  if (audio.samples.size() <= window || window == 0) {
    return rms(audio);
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < window; ++i) {
    sum += (audio.samples[i] / 32768.0) * (audio.samples[i] / 32768.0);
  }
  double best = sum;
  // Slides the window one sample at a time, adding the new square and subtracting the one that
  // left, and keeps the largest sum.
  for (std::size_t i = window; i < audio.samples.size(); ++i) {
    sum += (audio.samples[i] / 32768.0) * (audio.samples[i] / 32768.0);
    sum -= (audio.samples[i - window] / 32768.0) * (audio.samples[i - window] / 32768.0);
    best = std::max(best, sum);
  }
  // Repeated subtraction can leave a rounding error, so a sum a hair below zero is clamped before
  // the square root.
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

}  // namespace asset_check
