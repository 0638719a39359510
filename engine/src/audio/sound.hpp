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
#include <string>
#include <string_view>

namespace pawforge {

struct Sound {
  static constexpr std::string_view folder_name = "sounds";
  static constexpr std::array<std::string_view, 2> file_endings = {".wav", ".ogg"};

  // Decodes the whole file. Any failure, also one that arises while the
  // samples are read, is BadData "<path>: <decoder's text>", as a sheet's is.
  static std::expected<Sound, DataError> load(std::unique_ptr<ReadSeek> stream, std::string_view path,
                                              PackageSource& source);

  // Sample frames per second.
  std::uint32_t sample_rate = 0;
  std::uint32_t channels = 0;
  // Interleaved frame by frame; emptied once the sound is prepared for playing.
  SampleBuffer samples;
  // Where the sound was loaded from (common/sounds/ollie.wav), kept so that
  // preparing it, which is handed only the sound and its id, can name it
  // when it stops the program.
  std::string package_path;
};

}  // namespace pawforge
