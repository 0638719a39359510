#pragma once

// The engine's sound output. Game systems start and stop sounds through it;
// the main loop hands it the sound store once per frame so that newly
// loaded sounds get playable buffers. The only implementation is the OpenAL
// backend; there is no silent fallback.

#include "datapack/data_id.hpp"
#include "datapack/prepared_store_error.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>

namespace pawforge {

template <class T>
class DataStore;
struct Sound;

// Names one started sound. It stays valid while the voice at `index` keeps
// this generation; the next play that takes the voice makes it stale.
struct VoiceHandle {
  // The generation the voice had right after it was taken for this sound.
  std::uint64_t generation = 0;
  // The voice's index, 0 to 31.
  std::uint32_t index = 0;

  friend bool operator==(const VoiceHandle&, const VoiceHandle&) = default;
};

// How one voice plays. The defaults play a sound at full volume straight in
// front of the listener.
struct VoiceParams {
  // Volume factor.
  float gain = 1.0f;
  // Pitch and speed factor.
  float pitch = 1.0f;
  // Position in world units; divided by the spatial scale for OpenAL. y is not flipped.
  float x = 0.0f;
  float y = 0.0f;
  // Larger values fade more slowly with distance: OpenAL gets the reciprocal.
  float rolloff = 1.0f;
  // Added to 1.0 to give the distance at which the sound is at full gain.
  float reference = 0.0f;
  // Position relative to the listener rather than to the world.
  bool relative = true;
  // Repeat until stopped.
  bool looping = false;

  friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

// The error of building the backend; each carries the text of the failure.
struct AudioError {
  enum class Kind : std::uint8_t { OpenAlFailed, ResourceLoadFailed };

  Kind kind;
  std::string text;

  static AudioError open_al_failed(std::string text) { return {Kind::OpenAlFailed, std::move(text)}; }
  static AudioError resource_load_failed(std::string text) { return {Kind::ResourceLoadFailed, std::move(text)}; }

  friend bool operator==(const AudioError&, const AudioError&) = default;
};

// "OpenAL failed: {}" or "Failed to load resource: {}".
std::string display_text(const AudioError& error);

class AudioBackend {
 public:
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend() = default;

  // World units per OpenAL distance unit; 1.0 at start.
  virtual float spatial_scale() const = 0;
  // Sets the scale and moves every voice and the listener to match.
  virtual void set_spatial_scale(float scale) = 0;
  // The listener position last given, in world units; (0, 0) at start.
  virtual std::pair<float, float> listener_position() const = 0;
  virtual void set_listener_position(float x, float y) = 0;
  // play_sound_with and the default parameters.
  virtual std::optional<VoiceHandle> play_sound(DataId sound) = 0;
  // Takes a free voice and plays the sound on it. No handle when every voice
  // is busy; a handle (and silence) when the sound has no buffer yet.
  virtual std::optional<VoiceHandle> play_sound_with(DataId sound, const VoiceParams& params) = 0;
  // True only when a playing or paused voice was stopped.
  virtual bool stop_voice(VoiceHandle handle) = 0;
  // The parameters of a voice that is playing or paused.
  virtual std::optional<VoiceParams> voice_params(VoiceHandle handle) const = 0;
  // Applies new parameters to the voice, sounding or not; true when the handle is valid.
  virtual bool set_voice_params(VoiceHandle handle, const VoiceParams& params) = 0;
  virtual std::uint32_t voice_count() const = 0;
  // Prepares the sounds loaded since the last call. Fails only with
  // WrongDataStore, for another store than the one the backend was built with.
  virtual std::expected<void, PreparedStoreError> sync_sound_store(DataStore<Sound>& store) = 0;
};

}  // namespace pawforge
