#pragma once

// Failures of the Ogg Vorbis decoder, in the classes the sound loader tells
// apart: the Ogg container, the three Vorbis headers, audio packets and
// reads from the stream.

#include <string>

namespace pawforge {

enum class OggErrorKind {
  NoCapturePattern,
  InvalidStreamStructureVersion,
  HashMismatch,
  // The stream ended inside a page, or while a header packet was expected.
  ReadError,
  ConstraintViolated,
};

enum class VorbisErrorKind {
  Ogg,
  // A header that is malformed or of an unsupported version.
  Header,
  // The first packet of the stream is not a Vorbis header at all.
  HeaderNotVorbis,
  // A later link of a chained file has another channel count or sample
  // rate than the first: a sound has one format.
  LinkFormatChanged,
  AudioPacket,
  // The stream itself failed to read.
  Read,
};

struct VorbisError {
  VorbisErrorKind kind;
  OggErrorKind ogg = OggErrorKind::ReadError;

  static VorbisError of(VorbisErrorKind kind) { return {kind}; }
  static VorbisError container(OggErrorKind ogg) { return {VorbisErrorKind::Ogg, ogg}; }
};

std::string display_text(const VorbisError& error);

}  // namespace pawforge
