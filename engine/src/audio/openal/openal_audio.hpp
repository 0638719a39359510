#pragma once

// The OpenAL backend: the library loaded at run time, the default output
// device, one context, 32 voices (one source each) and the prepared store
// that turns loaded sounds into OpenAL buffers.

#include "audio/audio_backend.hpp"
#include "audio/openal/al_context.hpp"
#include "audio/openal/al_source.hpp"
#include "audio/openal/shared_library.hpp"
#include "audio/openal/sound_buffer.hpp"
#include "audio/sound.hpp"
#include "datapack/data_store.hpp"
#include "datapack/prepared_store.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <vector>

namespace pawforge::openal {

class OpenAlAudio final : public AudioBackend {
 public:
  static constexpr std::uint32_t VOICE_COUNT = 32;

  // Builds the backend on the platform's dynamic loader and links the sound
  // store to its buffers. A failure releases everything made so far.
  static std::expected<std::unique_ptr<OpenAlAudio>, AudioError> create(DataStore<Sound>& sound_store);
  // The same with another way of opening the library.
  static std::expected<std::unique_ptr<OpenAlAudio>, AudioError> create(DataStore<Sound>& sound_store,
                                                                        LibraryOpener& opener);

  float spatial_scale() const override { return scale_; }
  void set_spatial_scale(float scale) override;
  std::pair<float, float> listener_position() const override { return {listener_x_, listener_y_}; }
  void set_listener_position(float x, float y) override;
  std::optional<VoiceHandle> play_sound(DataId sound) override;
  std::optional<VoiceHandle> play_sound_with(DataId sound, const VoiceParams& params) override;
  bool stop_voice(VoiceHandle handle) override;
  std::optional<VoiceParams> voice_params(VoiceHandle handle) const override;
  bool set_voice_params(VoiceHandle handle, const VoiceParams& params) override;
  std::uint32_t voice_count() const override { return static_cast<std::uint32_t>(params_.size()); }
  std::expected<void, PreparedStoreError> sync_sound_store(DataStore<Sound>& store) override;

  // For inspection: the context and the OpenAL source of each voice.
  const AlContext& context() const { return *context_; }
  ALuint voice_source(std::uint32_t index) const { return sources_[index].name(); }

 private:
  OpenAlAudio(std::shared_ptr<const AlDevice> device, SharedContext context, std::vector<AlSource> sources,
              PreparedStore<Sound, SoundBuffer> buffers);

  bool valid(VoiceHandle handle) const;
  ALint source_state(std::uint32_t index) const;
  void apply_voice_params(std::uint32_t index, const VoiceParams& params);

  // Released bottom-up: first the sources, then the voices' buffer
  // references, then the prepared store's, so every buffer is deleted after
  // the sources it was bound to; the context, device and library go last.
  std::shared_ptr<const AlDevice> device_;
  SharedContext context_;
  PreparedStore<Sound, SoundBuffer> buffers_;
  std::array<std::optional<SoundBuffer>, VOICE_COUNT> bound_buffers_;
  std::array<std::uint64_t, VOICE_COUNT> generations_{};
  std::array<VoiceParams, VOICE_COUNT> params_{};
  std::vector<AlSource> sources_;
  float scale_ = 1.0f;
  float inverse_scale_ = 1.0f;
  float listener_x_ = 0.0f;
  float listener_y_ = 0.0f;
};

}  // namespace pawforge::openal
