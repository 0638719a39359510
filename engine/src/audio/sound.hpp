#pragma once

// The sound resource: every sample of one file as signed 16 bits, loaded
// from a package's "sounds" folder. Files are recognised by content, not by
// name: a WAV file named ".ogg" loads as WAV.

#include "audio/sample_buffer.hpp"
#include "datapack/data_error.hpp"
#include "datapack/package_source.hpp"
#include "datapack/read_seek.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>

namespace pawforge {

struct Sound {
  static constexpr std::string_view folder_name = "sounds";
  static constexpr std::array<std::string_view, 2> file_endings = {".wav", ".ogg"};

  // Decodes the whole file. Any failure, also one that arises while the
  // samples are read, is BadData with the decoder's text alone.
  static std::expected<Sound, DataError> load(std::unique_ptr<ReadSeek> stream, std::string_view path,
                                              PackageSource& source);

  // Sample frames per second.
  std::uint32_t sample_rate = 0;
  std::uint32_t channels = 0;
  // Interleaved frame by frame; emptied once the sound is prepared for playing.
  SampleBuffer samples;
};

}  // namespace pawforge
