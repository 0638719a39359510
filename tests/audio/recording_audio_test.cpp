// The recording backend that game tests use must hand out handles the way
// the OpenAL backend does, or game tests would pass against wrong behaviour.

#include "support/recording_audio.hpp"

#include <gtest/gtest.h>

namespace {

using pawforge::VoiceHandle;
using pawforge::VoiceParams;
using pawforge_test::AudioCall;
using pawforge_test::RecordingAudio;

// Same handle scheme as the OpenAL backend: lowest free index first, its generation raised on
// reuse, and a stale handle refused by stop, voice_params and set_voice_params.
TEST(RecordingAudio, TakesTheLowestFreeVoiceAndRaisesItsGeneration) {
  RecordingAudio audio;
  const auto first = audio.play_sound(4);
  EXPECT_EQ(first, (VoiceHandle{1, 0}));
  EXPECT_EQ(audio.play_sound_with(5, VoiceParams{.gain = 0.5f}), (VoiceHandle{1, 1}));
  EXPECT_TRUE(audio.stop_voice(*first));
  EXPECT_EQ(audio.play_sound(6), (VoiceHandle{2, 0}));

  EXPECT_FALSE(audio.stop_voice(*first));
  EXPECT_FALSE(audio.voice_params(*first).has_value());
  EXPECT_FALSE(audio.set_voice_params(*first, VoiceParams{}));
  // Parameters are kept as given at play time for the voice at index 1.
  EXPECT_EQ(audio.voice_params({1, 1}), VoiceParams{.gain = 0.5f});
}

TEST(RecordingAudio, GivesNoHandleWhenEveryVoiceSoundsAndFreesVoicesThatEnded) {
  RecordingAudio audio;
  for (std::uint32_t voice = 0; voice < 32; ++voice) ASSERT_TRUE(audio.play_sound(1).has_value());
  EXPECT_FALSE(audio.play_sound(1).has_value());
  // end_voice acts as a sound finishing on its own, freeing index 9 for the next play at
  // generation 2.
  audio.end_voice({1, 9});
  EXPECT_EQ(audio.play_sound(1), (VoiceHandle{2, 9}));
  // Index 32 is one past the 32 voices.
  EXPECT_FALSE(audio.stop_voice({1, 32}));
}

// Every call is recorded, in order, with its kind and arguments, including the handle returned by
// play_sound.
TEST(RecordingAudio, KeepsEveryCallInOrder) {
  RecordingAudio audio;
  const auto handle = audio.play_sound(3);
  audio.set_voice_params(*handle, VoiceParams{.pitch = 2.0f});
  audio.stop_voice(*handle);
  audio.set_listener_position(1.0f, 2.0f);

  const auto& calls = audio.calls();
  ASSERT_EQ(calls.size(), 4U);
  EXPECT_EQ(calls[0].kind, AudioCall::Kind::PlaySound);
  EXPECT_EQ(calls[0].sound, 3U);
  EXPECT_EQ(calls[0].handle, handle);
  EXPECT_EQ(calls[1].kind, AudioCall::Kind::SetVoiceParams);
  EXPECT_EQ(calls[1].params.pitch, 2.0f);
  EXPECT_EQ(calls[2].kind, AudioCall::Kind::StopVoice);
  EXPECT_EQ(calls[3].kind, AudioCall::Kind::SetListenerPosition);
  EXPECT_EQ(calls[3].y, 2.0f);
}

}  // namespace
