/*
 * An Io error shows only the stream's own text and a Format error prefixes its reason; the other
 * kinds have fixed texts and leave detail unused.
 */
#include "audio/wav_error.hpp"

namespace pawforge {

std::string display_text(const WavError& error) {
  switch (error.kind) {
    case WavErrorKind::Io: return error.detail;
    case WavErrorKind::Format: return "Ill-formed WAVE file: " + error.detail;
    case WavErrorKind::TooWide: return "The sample has more bits than the destination type.";
    case WavErrorKind::Unsupported: return "The wave format of the file is not supported.";
    case WavErrorKind::InvalidSampleFormat: return "The sample format differs from the destination format.";
  }
  return error.detail;
}

}  // namespace pawforge
