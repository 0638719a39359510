#pragma once

// An AudioBackend that plays nothing and keeps every call in order, for game
// tests. It hands out handles the way the OpenAL backend does: the lowest
// free voice, its generation raised by one. A voice sounds from its play
// until stop_voice or end_voice (tests decide when a sound has ended).

#include "audio/audio_backend.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <utility>
#include <vector>

namespace pawforge_test {

struct AudioCall {
  enum class Kind {
    SetSpatialScale,
    SetListenerPosition,
    PlaySound,
    PlaySoundWith,
    StopVoice,
    SetVoiceParams,
    SyncSoundStore,
  };

  Kind kind;
  // PlaySound, PlaySoundWith.
  pawforge::DataId sound = 0;
  // PlaySound (the defaults), PlaySoundWith, SetVoiceParams.
  pawforge::VoiceParams params{};
  // The handle given (StopVoice, SetVoiceParams) or handed out (plays; none when no voice was free).
  std::optional<pawforge::VoiceHandle> handle = std::nullopt;
  // SetSpatialScale: the scale in x. SetListenerPosition: the position.
  float x = 0.0f;
  float y = 0.0f;
};

class RecordingAudio final : public pawforge::AudioBackend {
 public:
  static constexpr std::uint32_t VOICE_COUNT = 32;

  float spatial_scale() const override { return scale_; }

  void set_spatial_scale(float scale) override {
    scale_ = scale;
    calls_.push_back({.kind = AudioCall::Kind::SetSpatialScale, .x = scale});
  }

  std::pair<float, float> listener_position() const override { return listener_; }

  void set_listener_position(float x, float y) override {
    listener_ = {x, y};
    calls_.push_back({.kind = AudioCall::Kind::SetListenerPosition, .x = x, .y = y});
  }

  std::optional<pawforge::VoiceHandle> play_sound(pawforge::DataId sound) override {
    auto handle = take_voice(sound, pawforge::VoiceParams{});
    calls_.push_back({.kind = AudioCall::Kind::PlaySound, .sound = sound, .handle = handle});
    return handle;
  }

  std::optional<pawforge::VoiceHandle> play_sound_with(pawforge::DataId sound,
                                                       const pawforge::VoiceParams& params) override {
    auto handle = take_voice(sound, params);
    calls_.push_back({.kind = AudioCall::Kind::PlaySoundWith, .sound = sound, .params = params, .handle = handle});
    return handle;
  }

  bool stop_voice(pawforge::VoiceHandle handle) override {
    calls_.push_back({.kind = AudioCall::Kind::StopVoice, .handle = handle});
    if (!valid(handle) || !voices_[handle.index].sounding) {
      return false;
    }
    voices_[handle.index].sounding = false;
    return true;
  }

  std::optional<pawforge::VoiceParams> voice_params(pawforge::VoiceHandle handle) const override {
    if (!valid(handle) || !voices_[handle.index].sounding) {
      return std::nullopt;
    }
    return voices_[handle.index].params;
  }

  bool set_voice_params(pawforge::VoiceHandle handle, const pawforge::VoiceParams& params) override {
    calls_.push_back({.kind = AudioCall::Kind::SetVoiceParams, .params = params, .handle = handle});
    if (!valid(handle)) {
      return false;
    }
    voices_[handle.index].params = params;
    return true;
  }

  std::uint32_t voice_count() const override { return VOICE_COUNT; }

  std::expected<void, pawforge::PreparedStoreError> sync_sound_store(pawforge::DataStore<pawforge::Sound>&) override {
    calls_.push_back({.kind = AudioCall::Kind::SyncSoundStore});
    return {};
  }

  // Lets the sound on a voice end, as a non-looping sound does by itself.
  void end_voice(pawforge::VoiceHandle handle) {
    if (valid(handle)) {
      voices_[handle.index].sounding = false;
    }
  }

  void end_all_voices() {
    for (auto& voice : voices_) {
      voice.sounding = false;
    }
  }

  // The DataId on a voice, while it sounds.
  std::optional<pawforge::DataId> sounding(pawforge::VoiceHandle handle) const {
    if (!valid(handle) || !voices_[handle.index].sounding) {
      return std::nullopt;
    }
    return voices_[handle.index].sound;
  }

  const std::vector<AudioCall>& calls() const { return calls_; }
  void clear_calls() { calls_.clear(); }

 private:
  struct Voice {
    std::uint64_t generation = 0;
    bool sounding = false;
    pawforge::DataId sound = 0;
    pawforge::VoiceParams params{};
  };

  bool valid(pawforge::VoiceHandle handle) const {
    return handle.index < VOICE_COUNT && voices_[handle.index].generation == handle.generation;
  }

  std::optional<pawforge::VoiceHandle> take_voice(pawforge::DataId sound, const pawforge::VoiceParams& params) {
    for (std::uint32_t index = 0; index < VOICE_COUNT; ++index) {
      Voice& voice = voices_[index];
      if (!voice.sounding) {
        voice = {voice.generation + 1, true, sound, params};
        return pawforge::VoiceHandle{voice.generation, index};
      }
    }
    return std::nullopt;
  }

  float scale_ = 1.0f;
  std::pair<float, float> listener_{0.0f, 0.0f};
  std::array<Voice, VOICE_COUNT> voices_{};
  std::vector<AudioCall> calls_;
};

}  // namespace pawforge_test
