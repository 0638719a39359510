/*
 * Turns an AudioError into user-facing text by putting a prefix for its kind in front of the
 * failure's own text.
 */
#include "audio/audio_backend.hpp"

namespace pawforge {

std::string display_text(const AudioError& error) {
  switch (error.kind) {
    case AudioError::Kind::OpenAlFailed: return "OpenAL failed: " + error.text;
    case AudioError::Kind::ResourceLoadFailed: return "Failed to load resource: " + error.text;
  }
  return error.text;
}

}  // namespace pawforge
