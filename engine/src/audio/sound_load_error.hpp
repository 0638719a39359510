#pragma once

// The errors of recognising and decoding a sound file. Their display texts
// are what a failed sound load reports.

#include "audio/vorbis_error.hpp"
#include "audio/wav_error.hpp"
#include "datapack/io_error.hpp"

#include <string>
#include <variant>

namespace pawforge {

// A failure of the reader that recognised the file.
using SoundDecodeError = std::variant<WavError, VorbisError>;

// Neither reader recognised the file.
struct NoSupportedFormat {};

// `IoError`: the stream failed while it was rewound between the probes.
using SoundLoadError = std::variant<IoError, SoundDecodeError, NoSupportedFormat>;

std::string display_text(const SoundDecodeError& error);
std::string display_text(const SoundLoadError& error);

}  // namespace pawforge
