/*
 * Maps each Vorbis error kind, and for container errors its Ogg kind, to the text a failed sound
 * load shows; Header and HeaderNotVorbis share one text.
 */
#include "audio/vorbis_error.hpp"

namespace pawforge {
namespace {

std::string ogg_text(OggErrorKind kind) {
  switch (kind) {
    case OggErrorKind::NoCapturePattern: return "No Ogg capture pattern found";
    case OggErrorKind::InvalidStreamStructureVersion: return "A non zero stream structure version was passed";
    case OggErrorKind::HashMismatch: return "CRC32 hash mismatch";
    case OggErrorKind::ReadError: return "I/O error";
    case OggErrorKind::ConstraintViolated: return "Constraint violated";
  }
  // Returned only for a value outside the enumerators, as is the fallback after the switch below.
  return "Constraint violated";
}

}  // namespace

std::string display_text(const VorbisError& error) {
  switch (error.kind) {
    case VorbisErrorKind::Ogg: return ogg_text(error.ogg);
    case VorbisErrorKind::Header:
    case VorbisErrorKind::HeaderNotVorbis: return "Vorbis bitstream header decode problem";
    case VorbisErrorKind::LinkFormatChanged: return "Vorbis link changes channels or sample rate";
    case VorbisErrorKind::AudioPacket: return "Vorbis bitstream audio decode problem";
    case VorbisErrorKind::Read: return "A read from media returned an error";
  }
  return "Vorbis bitstream audio decode problem";
}

}  // namespace pawforge
