#pragma once

// Readers for the checks of the generated package: PNG through libpng's
// simplified API, WAV by its RIFF chunks, Ogg Vorbis through libvorbisfile.
// Each returns what the check needs and records why it failed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace asset_check {

struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool eight_bit_rgba = false;  // the file itself, not a conversion
  std::vector<std::uint8_t> rgba;

  std::uint8_t alpha(std::uint32_t x, std::uint32_t y) const { return rgba[(std::size_t{y} * width + x) * 4 + 3]; }
};

struct Audio {
  bool sixteen_bit = false;
  int channels = 0;
  long rate = 0;
  std::vector<std::int16_t> samples;  // interleaved

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / static_cast<double>(rate) : 0.0; }
};

std::optional<Picture> read_png(const std::string& path, std::string& error);
std::optional<Audio> read_wav(const std::string& path, std::string& error);
std::optional<Audio> read_ogg(const std::string& path, std::string& error);

// Largest sample magnitude.
int peak(const Audio& audio);
// Root mean square of the loudest 50 ms window, as a fraction of full scale.
double loudest_window_rms(const Audio& audio);
// Root mean square of the whole sound, as a fraction of full scale.
double rms(const Audio& audio);

}  // namespace asset_check
