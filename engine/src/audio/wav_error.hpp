#pragma once

// Failures of the WAV reader, in the classes the sound loader tells apart.

#include <string>

namespace pawforge {

enum class WavErrorKind {
  // A read failed, or the stream ended early.
  Io,
  // The header is not a well-formed RIFF WAVE header.
  Format,
  // A sample is stored wider than the type it is read as.
  TooWide,
  // A consistent header of an encoding the reader does not decode.
  Unsupported,
  // Float data read as integer, or the reverse.
  InvalidSampleFormat,
};

struct WavError {
  WavErrorKind kind;
  // The I/O error's text, or the reason of a format error.
  std::string detail;

  static WavError io(std::string text) { return {WavErrorKind::Io, std::move(text)}; }
  static WavError format(std::string reason) { return {WavErrorKind::Format, std::move(reason)}; }
  static WavError of(WavErrorKind kind) { return {kind, {}}; }
};

std::string display_text(const WavError& error);

}  // namespace pawforge
