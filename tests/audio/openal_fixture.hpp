/*
 * Builds a fixture that starts an OpenAL backend over a package of generated WAV sounds and reads
 * back what that backend sent to OpenAL. SetUp writes four sounds into the package and creates the
 * backend over its store. Tests then call load_and_sync to look up the sound ids and prepare them
 * before playing. The read helpers run OpenAL queries with the backend's context current and
 * address sources by voice index, not by handle.
 */
#pragma once

// A started OpenAL backend over a package of test sounds, and read-back of
// what it sent to OpenAL.

#include "audio/openal/al_library.hpp"
#include "audio/openal/openal_audio.hpp"
#include "audio/sound_package.hpp"
#include "audio/wav_bytes.hpp"
#include "support/captured_log.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

namespace pawforge_test {

// A square wave of 16-bit samples.
inline std::vector<std::uint8_t> square_wave(std::uint16_t channels, std::size_t frames) {
  // Each sample is written as the same value on every channel; the level flips every 20 frames, so
  // one period is 40 frames.
  ByteWriter data;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    for (std::uint16_t channel = 0; channel < channels; ++channel) {
      // Casting -12000 to uint16 wraps to the two's-complement pattern, so the 16-bit sample reads
      // back as -12000.
      data.u16((frame / 20) % 2 == 0 ? 12000 : static_cast<std::uint16_t>(-12000));
    }
  }
  return wav_file({.channels = channels}, data.data());
}

// The OpenAL entry points, for reading back state in tests.
inline const pawforge::openal::AlApi& al() {
  // Loaded once, on the first call, and kept for the whole run; a failed load throws instead of
  // returning an unusable table.
  static const std::shared_ptr<const pawforge::openal::AlLibrary> library = [] {
    pawforge::openal::DynamicLoader loader;
    auto loaded = pawforge::openal::AlLibrary::load(loader);
    if (!loaded) throw std::runtime_error("OpenAL did not load: " + loaded.error().text());
    return *loaded;
  }();
  return library->api();
}

// Waits (polling) until the condition holds or a generous limit passes.
inline bool eventually(const std::function<bool()>& condition) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Returns true as soon as the condition holds, checking every 5 ms, and false only once 10
  // seconds have passed without it holding.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class OpenAlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    captured_log();
    // At 2 bytes per mono frame these make sample data of 48000, 32 and 400 bytes, and the empty
    // sound has none; the sync test checks the first, third and last sizes in the OpenAL buffers.
    package_.write("sfx", "long.wav", square_wave(1, 24000));
    package_.write("sfx", "short.wav", square_wave(1, 16));
    package_.write("sfx", "stereo.wav", square_wave(2, 100));
    package_.write("sfx", "empty.wav", wav_file({}, {}));
    // A store can belong to only one backend, so tests that need a second backend build a second
    // store from the same sources.
    auto created = pawforge::openal::OpenAlAudio::create(package_.store());
    ASSERT_TRUE(created.has_value()) << display_text(created.error());
    audio_ = std::move(*created);
  }

  // Loads the test package and prepares its sounds.
  void load_and_sync() {
    // Ids are taken from the package before syncing, so they stay valid for play calls after the
    // samples are freed.
    long_ = package_.id("sfx", "long.wav");
    short_ = package_.id("sfx", "short.wav");
    stereo_ = package_.id("sfx", "stereo.wav");
    empty_ = package_.id("sfx", "empty.wav");
    ASSERT_TRUE(audio_->sync_sound_store(package_.store()).has_value());
  }

  template <class Read>
  auto read(Read&& read_state) const {
    // Queries only give meaningful results with the backend's own context current; the callable's
    // return value is passed back.
    return audio_->context().with_current(std::forward<Read>(read_state));
  }

  ALint source_int(std::uint32_t voice, ALenum parameter) const {
    // Starts at -1, so a query that writes nothing shows up as a mismatch rather than as a
    // plausible zero.
    ALint value = -1;
    read([&] { al().alGetSourcei(audio_->voice_source(voice), parameter, &value); });
    return value;
  }

  float source_float(std::uint32_t voice, ALenum parameter) const {
    ALfloat value = -1.0f;
    read([&] { al().alGetSourcef(audio_->voice_source(voice), parameter, &value); });
    return value;
  }

  std::array<float, 3> source_position(std::uint32_t voice) const {
    std::array<ALfloat, 3> value{};
    read([&] { al().alGetSourcefv(audio_->voice_source(voice), AL_POSITION, value.data()); });
    return value;
  }

  std::array<float, 3> listener_position() const {
    std::array<ALfloat, 3> value{};
    read([&] { al().alGetListenerfv(AL_POSITION, value.data()); });
    return value;
  }

  ALint state(std::uint32_t voice) const { return source_int(voice, AL_SOURCE_STATE); }

  SoundPackage package_;
  std::unique_ptr<pawforge::openal::OpenAlAudio> audio_;
  pawforge::DataId long_ = 0;
  pawforge::DataId short_ = 0;
  pawforge::DataId stereo_ = 0;
  pawforge::DataId empty_ = 0;
};

}  // namespace pawforge_test
