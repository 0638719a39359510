/*
 * Builds the OpenAL backend and plays sounds on a fixed pool of sources, one per voice. A voice
 * handle pairs a source index with a generation that each new play on that source bumps, so older
 * handles stop matching. Positions are stored in world units and divided by the spatial scale only
 * when sent, which lets a scale change re-send them all. Source errors during play are logged, not
 * returned.
 */
#include "audio/openal/openal_audio.hpp"

#include "audio/openal/al_buffer.hpp"
#include "audio/openal/al_library.hpp"
#include "audio/openal/sound_preparer.hpp"
#include "base/log.hpp"
#include "base/utf8.hpp"

#include <cmath>
#include <string>
#include <utility>

namespace pawforge::openal {
namespace {

constexpr const char* LOG_TARGET = "pawforge::audio";

// Sources sit one unit in front of the listener's plane.
constexpr float SOURCE_Z = -1.0f;

// 1/v for a positive, normal, finite v; 1.0 for anything else (zero,
// negative, subnormal, infinite, NaN), so no setting ever divides by it.
float inverse_of(float value) { return value > 0.0f && std::isnormal(value) ? 1.0f / value : 1.0f; }

void warn_source_error(const OpenAlError& error) {
  PF_LOG_WARN(LOG_TARGET, "OpenAL source error: {}", error.text());
}

std::unexpected<AudioError> open_al_failed(const OpenAlError& error) {
  return std::unexpected(AudioError::open_al_failed(error.text()));
}

// Accepts major 1 with minor 1 or above, such as 1.1 or 1.5, and also 0.0, which some libraries
// report before any device exists; 1.0 and 2.0 fail.
std::expected<void, OpenAlError> check_library_version(const AlApi& api) {
  ALCint major = 0;
  ALCint minor = 0;
  api.alcGetIntegerv(nullptr, ALC_MAJOR_VERSION, 1, &major);
  api.alcGetIntegerv(nullptr, ALC_MINOR_VERSION, 1, &minor);
  // Some libraries answer 0.0 without a device; the device is checked again.
  if ((major == 1 && minor >= 1) || (major == 0 && minor == 0)) {
    return {};
  }
  return std::unexpected(OpenAlError::unsupported_version(major, minor));
}

std::expected<void, OpenAlError> check_device_version(const AlApi& api, ALCdevice* device) {
  ALCint major = 0;
  ALCint minor = 0;
  api.alcGetIntegerv(device, ALC_MAJOR_VERSION, 1, &major);
  api.alcGetIntegerv(device, ALC_MINOR_VERSION, 1, &minor);
  if (major == 1 && minor >= 1) {
    return {};
  }
  return std::unexpected(OpenAlError::unsupported_version(major, minor));
}

// Uses the all-devices specifier when the library probed it, else ALC_DEFAULT_DEVICE_SPECIFIER; a
// null string gives no name, and the device is then opened with null.
std::optional<std::string> default_device_name(const AlLibrary& library) {
  const ALCenum specifier = library.default_all_devices_specifier().value_or(ALC_DEFAULT_DEVICE_SPECIFIER);
  const ALCchar* name = library.api().alcGetString(nullptr, specifier);
  if (name == nullptr) {
    return std::nullopt;
  }
  return std::string(name);
}

std::expected<std::shared_ptr<const AlDevice>, OpenAlError> open_default_device(
    std::shared_ptr<const AlLibrary> library) {
  const AlApi& api = library->api();
  std::optional<std::string> name = default_device_name(*library);
  ALCdevice* opened = api.alcOpenDevice(name ? name->c_str() : nullptr);
  if (opened == nullptr) {
    return std::unexpected(OpenAlError::of(OpenAlErrorKind::InvalidDevice));
  }
  api.alcGetError(opened);
  // Wrapped before the version check, so a failed check drops the wrapper and closes the device.
  auto device = std::make_shared<const AlDevice>(std::move(library), opened, std::move(name));
  if (auto version = check_device_version(api, opened); !version) {
    return std::unexpected(std::move(version.error()));
  }
  if (device->name()) {
    const std::string& kept = *device->name();
    // A name that is not valid UTF-8 is logged as unknown.
    PF_LOG_INFO(LOG_TARGET, "OpenAL device: {}", is_valid_utf8(kept) ? std::string_view(kept) : "unknown");
  }
  return device;
}

}  // namespace

std::expected<std::unique_ptr<OpenAlAudio>, AudioError> OpenAlAudio::create(DataStore<Sound>& sound_store) {
  DynamicLoader loader;
  return create(sound_store, loader);
}

std::expected<std::unique_ptr<OpenAlAudio>, AudioError> OpenAlAudio::create(DataStore<Sound>& sound_store,
                                                                            LibraryOpener& opener) {
  // Steps run in order: library, version, device, context, sources, distance model, then the sound
  // store. The first failure returns and drops whatever was built.
  auto library = AlLibrary::load(opener);
  if (!library) {
    return open_al_failed(library.error());
  }
  if (auto version = check_library_version((*library)->api()); !version) {
    return open_al_failed(version.error());
  }
  auto device = open_default_device(std::move(*library));
  if (!device) {
    return open_al_failed(device.error());
  }
  auto context = AlContext::create(*device);
  if (!context) {
    return open_al_failed(context.error());
  }
  const SharedContext shared = std::move(*context);

  std::vector<AlSource> sources;
  sources.reserve(VOICE_COUNT);
  for (std::uint32_t index = 0; index < VOICE_COUNT; ++index) {
    auto source = AlSource::create(shared);
    // Sources already made are dropped with the vector, each deleted with the context current.
    if (!source) {
      return open_al_failed(source.error());
    }
    sources.push_back(std::move(*source));
  }
  // Set once for the whole context; the per-source reference distance and rolloff feed this model.
  shared->with_current([&] { shared->api().alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED); });

  // A store failure maps to a resource-load error rather than an OpenAL one.
  auto buffers = PreparedStore<Sound, SoundBuffer>::create(sound_store, std::make_unique<SoundPreparer>(shared));
  if (!buffers) {
    return std::unexpected(AudioError::resource_load_failed(
        "Failed to create OpenAL sound handle store: " + std::string(display_text(buffers.error()))));
  }
  return std::unique_ptr<OpenAlAudio>(
      new OpenAlAudio(std::move(*device), shared, std::move(sources), std::move(*buffers)));
}

OpenAlAudio::OpenAlAudio(std::shared_ptr<const AlDevice> device, SharedContext context, std::vector<AlSource> sources,
                         PreparedStore<Sound, SoundBuffer> buffers)
    : device_(std::move(device)),
      context_(std::move(context)),
      buffers_(std::move(buffers)),
      sources_(std::move(sources)) {}

// A handle matches only while its slot's generation is unchanged; an index past the table never
// matches.
bool OpenAlAudio::valid(VoiceHandle handle) const {
  return handle.index < generations_.size() && generations_[handle.index] == handle.generation;
}

ALint OpenAlAudio::source_state(std::uint32_t index) const {
  // A failed query leaves 0, which is no state and so counts as unrecognised.
  ALint state = 0;
  context_->with_current([&] { context_->api().alGetSourcei(sources_[index].name(), AL_SOURCE_STATE, &state); });
  return state;
}

// Caches the scale and its inverse, then re-sends every source and the listener, divided by the
// scale: with scale 100, a stored x of 250 goes out as 2.5. A NaN never compares equal, so it
// always re-sends, with an inverse of 1.
void OpenAlAudio::set_spatial_scale(float scale) {
  if (scale == scale_) {
    return;
  }
  const DeferredBatch batch(*context_);
  const AlApi& api = context_->api();
  scale_ = scale;
  inverse_scale_ = inverse_of(scale);
  bool logged = false;
  for (std::uint32_t index = 0; index < sources_.size(); ++index) {
    const ALfloat position[3] = {params_[index].x * inverse_scale_, params_[index].y * inverse_scale_, SOURCE_Z};
    auto moved = context_->checked([&] { api.alSourcefv(sources_[index].name(), AL_POSITION, position); });
    // Only the first failing source is logged per call.
    if (!moved && !logged) {
      warn_source_error(moved.error());
      logged = true;
    }
  }
  const ALfloat listener[3] = {listener_x_ * inverse_scale_, listener_y_ * inverse_scale_, 0.0f};
  if (auto moved = context_->checked([&] { api.alListenerfv(AL_POSITION, listener); }); !moved) {
    warn_source_error(moved.error());
  }
}

// Stored unscaled so that set_spatial_scale can re-send it later.
void OpenAlAudio::set_listener_position(float x, float y) {
  listener_x_ = x;
  listener_y_ = y;
  const ALfloat position[3] = {x * inverse_scale_, y * inverse_scale_, 0.0f};
  if (auto moved = context_->checked([&] { context_->api().alListenerfv(AL_POSITION, position); }); !moved) {
    warn_source_error(moved.error());
  }
}

std::optional<VoiceHandle> OpenAlAudio::play_sound(DataId sound) { return play_sound_with(sound, VoiceParams{}); }

// Takes the first source that is not playing (paused, stopped or never used), or none when all are
// playing.
std::optional<VoiceHandle> OpenAlAudio::play_sound_with(DataId sound, const VoiceParams& params) {
  std::uint32_t index = 0;
  while (index < sources_.size() && source_state(index) == AL_PLAYING) {
    ++index;
  }
  if (index == sources_.size()) {
    return std::nullopt;
  }
  // The generation bumps before the buffer lookup, so a sound with no prepared buffer still yields
  // a fresh handle and leaves the source untouched.
  const VoiceHandle handle{++generations_[index], index};

  const SoundBuffer* prepared = buffers_.get(sound);
  if (prepared == nullptr) {
    return handle;
  }
  const AlApi& api = context_->api();
  const ALuint source = sources_[index].name();
  // Stopped before rebinding, since OpenAL refuses to change the buffer of a playing or paused
  // source.
  context_->with_current([&] { api.alSourceStop(source); });

  SoundBuffer reference = *prepared;
  // Compares AlDevice objects by address; a buffer from another device is not bound, and the voice
  // stays stopped.
  if (&reference.buffer().context().device() != &sources_[index].context().device()) {
    PF_LOG_WARN(LOG_TARGET, "OpenAL source bind failed: {}",
                OpenAlError::of(OpenAlErrorKind::WrongDevice).text());
    return handle;
  }
  context_->with_current(
      [&] { api.alSourcei(source, AL_BUFFER, static_cast<ALint>(reference.buffer().name())); });
  bound_buffers_[index] = std::move(reference);
  // Settings are applied before play, so the sound starts with them.
  apply_voice_params(index, params);
  context_->with_current([&] { api.alSourcePlay(source); });
  return handle;
}

// Sends every setting in one deferred batch and caches the params unscaled for voice_params and
// later rescaling; errors are only logged.
void OpenAlAudio::apply_voice_params(std::uint32_t index, const VoiceParams& params) {
  const DeferredBatch batch(*context_);
  const AlApi& api = context_->api();
  const ALuint source = sources_[index].name();
  const auto warn_on_error = [](const std::expected<void, OpenAlError>& result) {
    if (!result) {
      warn_source_error(result.error());
    }
  };

  // The relative and looping flags go out unchecked; only the float settings read the error back.
  context_->with_current([&] { api.alSourcei(source, AL_SOURCE_RELATIVE, params.relative ? AL_TRUE : AL_FALSE); });
  const ALfloat position[3] = {params.x * inverse_scale_, params.y * inverse_scale_, SOURCE_Z};
  warn_on_error(context_->checked([&] { api.alSourcefv(source, AL_POSITION, position); }));
  context_->with_current([&] { api.alSourcei(source, AL_LOOPING, params.looping ? AL_TRUE : AL_FALSE); });
  warn_on_error(context_->checked([&] { api.alSourcef(source, AL_GAIN, params.gain); }));
  warn_on_error(context_->checked([&] { api.alSourcef(source, AL_PITCH, params.pitch); }));
  // The reference distance is the given value plus one, so a reference of 0 becomes 1.
  warn_on_error(context_->checked([&] { api.alSourcef(source, AL_REFERENCE_DISTANCE, params.reference + 1.0f); }));
  // Rolloff is sent inverted: 4 gives 0.25, while 0, negatives and NaN give 1.
  warn_on_error(context_->checked([&] { api.alSourcef(source, AL_ROLLOFF_FACTOR, inverse_of(params.rolloff)); }));
  params_[index] = params;
}

// False for a stale handle or for a source that is neither playing nor paused; true once
// alSourceStop is issued.
bool OpenAlAudio::stop_voice(VoiceHandle handle) {
  if (!valid(handle)) {
    return false;
  }
  const ALint state = source_state(handle.index);
  if (state != AL_PLAYING && state != AL_PAUSED) {
    return false;
  }
  const ALuint source = sources_[handle.index].name();
  context_->with_current([&] { context_->api().alSourceStop(source); });
  return true;
}

// Returns the cached params, not values read back from OpenAL, and only while the source is
// playing or paused.
std::optional<VoiceParams> OpenAlAudio::voice_params(VoiceHandle handle) const {
  if (!valid(handle)) {
    return std::nullopt;
  }
  const ALint state = source_state(handle.index);
  if (state != AL_PLAYING && state != AL_PAUSED) {
    return std::nullopt;
  }
  return params_[handle.index];
}

// Unlike voice_params, there is no source-state check here, so a valid handle to a stopped voice
// still gets the settings.
bool OpenAlAudio::set_voice_params(VoiceHandle handle, const VoiceParams& params) {
  if (!valid(handle)) {
    return false;
  }
  apply_voice_params(handle.index, params);
  return true;
}

std::expected<void, PreparedStoreError> OpenAlAudio::sync_sound_store(DataStore<Sound>& store) {
  return buffers_.sync(store);
}

}  // namespace pawforge::openal
