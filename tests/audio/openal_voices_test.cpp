/*
 * Checks the OpenAL backend's voices: how handles of generation and index are handed out and
 * refused, how voice parameters map onto OpenAL source properties, how the spatial scale moves
 * sources and the listener, and how preparing a store turns sounds into OpenAL buffers. Each test
 * gets a fresh backend from the fixture; tests that play sounds first call load_and_sync.
 * Expectations are read back from OpenAL itself rather than from the backend's own bookkeeping.
 */
#include "audio/openal_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using pawforge::VoiceHandle;
using pawforge::VoiceParams;
using pawforge_test::eventually;
using pawforge_test::OpenAlBackend;

using Position = std::array<float, 3>;

TEST_F(OpenAlBackend, StartsWith32IdleVoicesAtGenerationZeroAndUnitScale) {
  EXPECT_EQ(audio_->voice_count(), 32U);
  EXPECT_EQ(audio_->spatial_scale(), 1.0f);
  EXPECT_EQ(audio_->listener_position(), (std::pair{0.0f, 0.0f}));
  for (std::uint32_t voice = 0; voice < 32; ++voice) {
    EXPECT_EQ(state(voice), AL_INITIAL);
    // No voice has been played yet, so even generation 0 handles name nothing sounding and have no
    // parameters.
    EXPECT_FALSE(audio_->stop_voice({0, voice}));
    EXPECT_FALSE(audio_->voice_params({0, voice}).has_value());
  }
  ALint model = 0;
  read([&] { model = pawforge_test::al().alGetInteger(AL_DISTANCE_MODEL); });
  EXPECT_EQ(model, AL_INVERSE_DISTANCE_CLAMPED);
}

TEST_F(OpenAlBackend, LogsTheDeviceItOpened) {
  // Capturing starts just before the second create, so the single line expected is the one that
  // create logs.
  pawforge_test::capture_log();
  auto second_store = pawforge::DataStore<pawforge::Sound>(package_.sources());
  auto second = pawforge::openal::OpenAlAudio::create(second_store);
  ASSERT_TRUE(second.has_value());
  const auto lines = pawforge_test::captured_log().lines;
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].level, pawforge::log::Level::Info);
  EXPECT_EQ(lines[0].target, "pawforge::audio");
  // rfind with position 0 is a starts-with check; the size check after it requires a non-empty
  // device name after the prefix.
  EXPECT_EQ(lines[0].message.rfind("OpenAL device: ", 0), 0U) << lines[0].message;
  EXPECT_GT(lines[0].message.size(), std::string("OpenAL device: ").size());
}

TEST_F(OpenAlBackend, HandsOutVoicesLowestFreeFirstWithRisingGenerations) {
  load_and_sync();
  const auto first = audio_->play_sound(long_);
  const auto second = audio_->play_sound(long_);
  // Handles are {generation, index}: the first play takes index 0 and raises its generation from 0
  // to 1.
  ASSERT_EQ(first, (VoiceHandle{1, 0}));
  ASSERT_EQ(second, (VoiceHandle{1, 1}));
  EXPECT_EQ(state(0), AL_PLAYING);

  EXPECT_TRUE(audio_->stop_voice(*first));
  // stop_voice returns true only when the voice was sounding, so a second stop on the same handle
  // is false.
  EXPECT_FALSE(audio_->stop_voice(*first)) << "a stopped voice is no longer sounding";
  const auto third = audio_->play_sound(long_);
  // Index 0 is free again and is the lowest free one, so it is reused with its generation raised
  // to 2.
  ASSERT_EQ(third, (VoiceHandle{2, 0}));

  // The first handle is stale now; the second still names its voice.
  EXPECT_FALSE(audio_->stop_voice(*first));
  EXPECT_FALSE(audio_->voice_params(*first).has_value());
  EXPECT_FALSE(audio_->set_voice_params(*first, VoiceParams{.gain = 0.5f}));
  // The refused set on the stale handle must leave the source's gain at its default.
  EXPECT_EQ(source_float(0, AL_GAIN), 1.0f);
  EXPECT_EQ(audio_->voice_params(*second), VoiceParams{});
}

TEST_F(OpenAlBackend, WithEveryVoicePlayingAPlayGivesNoHandleAndChangesNothing) {
  load_and_sync();
  for (std::uint32_t voice = 0; voice < 32; ++voice) {
    // Every index from 0 to 31 is taken once, all at generation 1.
    ASSERT_EQ(audio_->play_sound(long_), (VoiceHandle{1, voice}));
  }
  EXPECT_FALSE(audio_->play_sound(long_).has_value());
  // play_sound_with is refused too, and the loop below checks that the refusal touched no voice's
  // parameters.
  EXPECT_FALSE(audio_->play_sound_with(short_, VoiceParams{.gain = 0.1f}).has_value());

  for (std::uint32_t voice = 0; voice < 32; ++voice) {
    EXPECT_EQ(audio_->voice_params({1, voice}), VoiceParams{}) << voice;
  }
  ASSERT_TRUE(audio_->stop_voice({1, 17}));
  // Freeing index 17 makes it the only free voice, so it is reused at generation 2.
  EXPECT_EQ(audio_->play_sound(long_), (VoiceHandle{2, 17}));
}

TEST_F(OpenAlBackend, HandlesWithAnIndexPastTheVoicesAreRefused) {
  load_and_sync();
  ASSERT_TRUE(audio_->play_sound(long_).has_value());
  // 32 is one past the last voice; the uint32 maximum checks that a large index is refused.
  for (const std::uint32_t index : {32U, 33U, std::numeric_limits<std::uint32_t>::max()}) {
    EXPECT_FALSE(audio_->stop_voice({1, index}));
    EXPECT_FALSE(audio_->voice_params({1, index}).has_value());
    EXPECT_FALSE(audio_->set_voice_params({1, index}, VoiceParams{}));
  }
}

TEST_F(OpenAlBackend, PlayingASoundWithoutABufferTakesTheVoiceButLeavesItsSourceAlone) {
  load_and_sync();
  const auto played = audio_->play_sound_with(long_, VoiceParams{.gain = 0.5f});
  ASSERT_TRUE(played.has_value());
  const ALint long_buffer = source_int(0, AL_BUFFER);
  ASSERT_TRUE(audio_->stop_voice(*played));

  const pawforge::DataId never_loaded = 999;
  // Id 999 was never loaded, yet a voice is still handed out; its source keeps the buffer and gain
  // from the previous play and stays stopped.
  const auto silent = audio_->play_sound(never_loaded);
  ASSERT_EQ(silent, (VoiceHandle{2, 0}));
  EXPECT_EQ(state(0), AL_STOPPED);
  EXPECT_EQ(source_int(0, AL_BUFFER), long_buffer);
  EXPECT_EQ(source_float(0, AL_GAIN), 0.5f);

  // The voice never sounded, so stop is false, but the handle is current and setting parameters
  // succeeds.
  EXPECT_FALSE(audio_->stop_voice(*silent));
  EXPECT_TRUE(audio_->set_voice_params(*silent, VoiceParams{.gain = 0.25f}));
  EXPECT_EQ(source_float(0, AL_GAIN), 0.25f);
  EXPECT_EQ(state(0), AL_STOPPED) << "parameters never start a voice";
}

TEST_F(OpenAlBackend, ASoundThatEndedIsNoLongerSoundingButItsHandleStillTakesParameters) {
  load_and_sync();
  // The short sound has only 16 frames, so it ends quickly and eventually need not wait long.
  const auto played = audio_->play_sound(short_);
  ASSERT_TRUE(played.has_value());
  ASSERT_TRUE(eventually([&] { return state(played->index) == AL_STOPPED; }));
  EXPECT_FALSE(audio_->stop_voice(*played));
  EXPECT_FALSE(audio_->voice_params(*played).has_value());
  // Ended but not reused, the handle still sets the source's pitch, while voice_params reports
  // nothing because it no longer sounds.
  EXPECT_TRUE(audio_->set_voice_params(*played, VoiceParams{.pitch = 2.0f}));
  EXPECT_EQ(source_float(played->index, AL_PITCH), 2.0f);
}

TEST_F(OpenAlBackend, ALoopingSoundKeepsItsVoiceUntilStopped) {
  load_and_sync();
  const auto looping = audio_->play_sound_with(short_, VoiceParams{.looping = true});
  ASSERT_TRUE(looping.has_value());
  // Takes index 1 because the looping voice holds index 0.
  const auto once = audio_->play_sound(short_);
  ASSERT_TRUE(eventually([&] { return state(once->index) == AL_STOPPED; }));

  EXPECT_EQ(state(looping->index), AL_PLAYING);
  EXPECT_EQ(source_int(looping->index, AL_LOOPING), AL_TRUE);
  EXPECT_TRUE(audio_->voice_params(*looping).has_value());
  // Index 1 ended and is free again while index 0 still loops, so the next play reuses index 1 at
  // generation 2.
  EXPECT_EQ(audio_->play_sound(short_), (VoiceHandle{2, 1})) << "the looping voice is not free";
  EXPECT_TRUE(audio_->stop_voice(*looping));
  EXPECT_EQ(state(looping->index), AL_STOPPED);
}

TEST_F(OpenAlBackend, PlaySoundSendsTheDefaultParameters) {
  load_and_sync();
  VoiceParams odd{.gain = 0.3f, .pitch = 1.5f, .x = 4.0f, .y = -2.0f, .rolloff = 2.0f, .reference = 3.0f,
                  .relative = false, .looping = true};
  // Plays with non-default values first so the checks below prove play_sound overwrites each of
  // them on the reused source.
  const auto first = audio_->play_sound_with(long_, odd);
  ASSERT_TRUE(audio_->stop_voice(*first));

  const auto played = audio_->play_sound(long_);
  ASSERT_EQ(played, (VoiceHandle{2, 0}));
  EXPECT_EQ(audio_->voice_params(*played), VoiceParams{});
  // Default parameters map to a listener-relative source at (0, 0, -1), not looping, with gain,
  // pitch, reference distance and rolloff factor all 1.
  EXPECT_EQ(source_int(0, AL_SOURCE_RELATIVE), AL_TRUE);
  EXPECT_EQ(source_position(0), (Position{0.0f, 0.0f, -1.0f}));
  EXPECT_EQ(source_int(0, AL_LOOPING), AL_FALSE);
  EXPECT_EQ(source_float(0, AL_GAIN), 1.0f);
  EXPECT_EQ(source_float(0, AL_PITCH), 1.0f);
  EXPECT_EQ(source_float(0, AL_REFERENCE_DISTANCE), 1.0f);
  EXPECT_EQ(source_float(0, AL_ROLLOFF_FACTOR), 1.0f);
}

// One case: the spatial scale and voice parameters to play with, and the position, reference
// distance and rolloff factor expected on the source.
struct ParamsCase {
  const char* name;
  float spatial_scale;
  VoiceParams params;
  Position position;
  float reference_distance;
  float rolloff_factor;
};
// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const ParamsCase& c, std::ostream* os) { *os << c.name; }

const float INFINITE_VALUE = std::numeric_limits<float>::infinity();
const float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();
const float SUBNORMAL = std::numeric_limits<float>::denorm_min();

// Rolloff is sent as its reciprocal when positive and finite, so 4 becomes 0.25; zero, negative,
// infinite, NaN and subnormal values send 1, and 1 over the smallest subnormal would overflow
// float. Reference is sent as 1 plus its value, 2.5 giving 3.5. Positions are divided by the
// spatial scale, so (10, 4) at scale 2 is (5, 2); z is always -1, and scale 0 leaves positions
// unscaled.
const ParamsCase PARAMS_CASES[] = {
    {"rolloff_4_is_sent_inverted", 1.0f, {.rolloff = 4.0f}, {0, 0, -1}, 1.0f, 0.25f},
    {"rolloff_zero_sends_one", 1.0f, {.rolloff = 0.0f}, {0, 0, -1}, 1.0f, 1.0f},
    {"rolloff_negative_sends_one", 1.0f, {.rolloff = -1.0f}, {0, 0, -1}, 1.0f, 1.0f},
    {"rolloff_infinite_sends_one", 1.0f, {.rolloff = INFINITE_VALUE}, {0, 0, -1}, 1.0f, 1.0f},
    {"rolloff_nan_sends_one", 1.0f, {.rolloff = NAN_VALUE}, {0, 0, -1}, 1.0f, 1.0f},
    {"rolloff_subnormal_sends_one", 1.0f, {.rolloff = SUBNORMAL}, {0, 0, -1}, 1.0f, 1.0f},
    {"reference_is_added_to_one", 1.0f, {.reference = 2.5f}, {0, 0, -1}, 3.5f, 1.0f},
    {"position_divided_by_scale_2", 2.0f, {.x = 10.0f, .y = 4.0f}, {5, 2, -1}, 1.0f, 1.0f},
    {"y_is_not_flipped", 1.0f, {.x = -3.0f, .y = 7.0f, .relative = false}, {-3, 7, -1}, 1.0f, 1.0f},
    {"scale_zero_leaves_positions_unscaled", 0.0f, {.x = 10.0f, .y = 4.0f}, {10, 4, -1}, 1.0f, 1.0f},
};

class OpenAlParams : public OpenAlBackend, public ::testing::WithParamInterface<ParamsCase> {};

TEST_P(OpenAlParams, AreSentToTheSourceAndKeptAsGiven) {
  const ParamsCase& c = GetParam();
  load_and_sync();
  audio_->set_spatial_scale(c.spatial_scale);
  VoiceParams params = c.params;
  // Gain and pitch are fixed for every case, so each case differs only in the fields it names.
  params.gain = 0.75f;
  params.pitch = 0.5f;
  const auto played = audio_->play_sound_with(long_, params);
  ASSERT_TRUE(played.has_value());

  EXPECT_EQ(source_position(0), c.position);
  EXPECT_EQ(source_int(0, AL_SOURCE_RELATIVE), params.relative ? AL_TRUE : AL_FALSE);
  EXPECT_EQ(source_float(0, AL_GAIN), 0.75f);
  EXPECT_EQ(source_float(0, AL_PITCH), 0.5f);
  EXPECT_FLOAT_EQ(source_float(0, AL_REFERENCE_DISTANCE), c.reference_distance);
  EXPECT_FLOAT_EQ(source_float(0, AL_ROLLOFF_FACTOR), c.rolloff_factor);
  const auto kept = audio_->voice_params(*played);
  ASSERT_TRUE(kept.has_value());
  // NaN never compares equal, so a NaN rolloff is checked by isnan alone; all other kept
  // parameters must equal those given, not the converted values sent to OpenAL.
  EXPECT_EQ(std::isnan(kept->rolloff), std::isnan(params.rolloff));
  if (!std::isnan(params.rolloff)) {
    EXPECT_EQ(*kept, params);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenAlParams, ::testing::ValuesIn(PARAMS_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OpenAlBackend, SpatialScaleMovesEveryVoiceAndTheListener) {
  load_and_sync();
  // relative false so the position is placed in the scene, as the listener is.
  const auto played = audio_->play_sound_with(long_, VoiceParams{.x = 10.0f, .y = 4.0f, .relative = false});
  ASSERT_TRUE(played.has_value());
  audio_->set_spatial_scale(2.0f);
  audio_->set_listener_position(6.0f, 8.0f);
  // Positions are kept unscaled and re-sent when the scale changes: (10, 4) over 2 is (5, 2), and
  // the listener (6, 8) over 2 is (3, 4) with z 0.
  EXPECT_EQ(source_position(0), (Position{5, 2, -1}));
  EXPECT_EQ(listener_position(), (Position{3, 4, 0}));
  EXPECT_EQ(audio_->listener_position(), (std::pair{6.0f, 8.0f}));

  audio_->set_spatial_scale(4.0f);
  // Over 4: (10, 4) becomes (2.5, 1) and the listener becomes (1.5, 2), rescaled from the kept
  // values, not from the previous scale's.
  EXPECT_EQ(source_position(0), (Position{2.5f, 1, -1}));
  EXPECT_EQ(listener_position(), (Position{1.5f, 2, 0}));
  // Voices that never played are moved too, from their default (0, 0).
  EXPECT_EQ(source_position(31), (Position{0, 0, -1}));

  audio_->set_spatial_scale(0.0f);
  EXPECT_EQ(audio_->spatial_scale(), 0.0f);
  // Scale 0 sends the kept positions unchanged.
  EXPECT_EQ(source_position(0), (Position{10, 4, -1}));
  EXPECT_EQ(listener_position(), (Position{6, 8, 0}));
}

TEST_F(OpenAlBackend, AnUnchangedSpatialScaleMakesNoOpenAlCall) {
  load_and_sync();
  // The scale starts at 1, so this first call to 0 is a change; the second call below sets the
  // same value.
  audio_->set_spatial_scale(0.0f);
  const std::array<ALfloat, 3> moved_behind_its_back = {7.0f, 7.0f, 7.0f};
  read([&] { pawforge_test::al().alSourcefv(audio_->voice_source(3), AL_POSITION, moved_behind_its_back.data()); });
  audio_->set_spatial_scale(0.0f);
  // The position written straight to OpenAL survives, so setting an unchanged scale re-sent
  // nothing.
  EXPECT_EQ(source_position(3), (Position{7, 7, 7}));
}

TEST_F(OpenAlBackend, AnOpenAlErrorInOneSettingWarnsAndTheOthersStillApply) {
  load_and_sync();
  pawforge_test::capture_log();
  // A negative gain is an invalid value for OpenAL; reference 1 is sent as 2.
  const VoiceParams params{.gain = -1.0f, .pitch = 1.25f, .reference = 1.0f};
  const auto played = audio_->play_sound_with(long_, params);
  ASSERT_TRUE(played.has_value());

  const auto lines = pawforge_test::captured_log().lines;
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].level, pawforge::log::Level::Warn);
  EXPECT_EQ(lines[0].target, "pawforge::audio");
  // The one failed setting gives exactly one warning, and the pitch and reference still reach the
  // source.
  EXPECT_EQ(lines[0].message, "OpenAL source error: invalid value");
  EXPECT_EQ(source_float(0, AL_PITCH), 1.25f);
  EXPECT_EQ(source_float(0, AL_REFERENCE_DISTANCE), 2.0f);
  // The kept parameters are the ones given, including the gain OpenAL refused.
  EXPECT_EQ(audio_->voice_params(*played), params);
}

TEST_F(OpenAlBackend, SyncPreparesNewSoundsIntoBuffersAndFreesTheirSamples) {
  load_and_sync();
  const auto& slots = package_.store().slots();
  for (const pawforge::DataId id : {long_, short_, stereo_, empty_}) {
    // Preparing moves each sound's samples into OpenAL, so the store's sample vectors end empty
    // while channels and sample rate stay.
    EXPECT_TRUE(slots[id]->samples.empty()) << id;
  }
  EXPECT_EQ(slots[stereo_]->channels, 2U);
  EXPECT_EQ(slots[stereo_]->sample_rate, 8000U);

  struct Expected {
    pawforge::DataId id;
    ALint channels;
    ALint size;
  };
  // Sizes are bytes: 24000 mono frames at 2 bytes give 48000, and 100 stereo frames give 400; the
  // empty sound still gets a buffer, of size 0.
  for (const Expected& sound : {Expected{long_, 1, 48000}, Expected{stereo_, 2, 400}, Expected{empty_, 1, 0}}) {
    const auto played = audio_->play_sound(sound.id);
    ASSERT_TRUE(played.has_value());
    const auto buffer = static_cast<ALuint>(source_int(played->index, AL_BUFFER));
    // A zero buffer would mean the source has no buffer attached at all.
    ASSERT_NE(buffer, 0U);
    ALint channels = 0, bits = 0, size = -1, frequency = 0;
    read([&] {
      pawforge_test::al().alGetBufferi(buffer, AL_CHANNELS, &channels);
      pawforge_test::al().alGetBufferi(buffer, AL_BITS, &bits);
      pawforge_test::al().alGetBufferi(buffer, AL_SIZE, &size);
      pawforge_test::al().alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    });
    EXPECT_EQ(channels, sound.channels);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(size, sound.size);
    EXPECT_EQ(frequency, 8000);
  }
}

TEST_F(OpenAlBackend, SyncAgainstAnotherStoreIsRefused) {
  pawforge::DataStore<pawforge::Sound> other(package_.sources());
  // The backend was created over the fixture's store, so syncing a different store, even one from
  // the same sources, is refused.
  auto synced = audio_->sync_sound_store(other);
  ASSERT_FALSE(synced.has_value());
  EXPECT_EQ(synced.error(), pawforge::PreparedStoreError::WrongDataStore);
}

TEST_F(OpenAlBackend, ASecondBackendOnTheSameStoreFailsAndTheFirstPlaysOn) {
  // The fixture's backend already holds this store, so a second backend over it fails to create.
  auto second = pawforge::openal::OpenAlAudio::create(package_.store());
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error().kind, pawforge::AudioError::Kind::ResourceLoadFailed);
  EXPECT_EQ(display_text(second.error()),
            "Failed to load resource: Failed to create OpenAL sound handle store: "
            "The provided DataStore is already associated with a PreparedStore.");
  // The failed create must not disturb the first backend: syncing and playing still work.
  load_and_sync();
  EXPECT_TRUE(audio_->play_sound(long_).has_value());
  EXPECT_EQ(state(0), AL_PLAYING);
}

}  // namespace
