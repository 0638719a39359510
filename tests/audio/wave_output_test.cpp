// OpenAL Soft's wave-file writer stands in for a sound card here: the test
// plays a sound through the backend, releases it (which finishes the file)
// and reads back what reached the output.

#include "audio/load_sound.hpp"
#include "audio/openal_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>

namespace {

std::vector<std::uint8_t> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int peak(std::span<const std::int16_t> samples) {
  int loudest = 0;
  for (const std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  return loudest;
}

TEST(WaveOutput, APlayedSoundReachesTheOutputAndSilenceStaysSilent) {
  const char* output = PAWFORGE_TEST_WAVE_OUTPUT;
  std::remove(output);
  {
    pawforge_test::SoundPackage package;
    package.write("sfx", "tone.wav", pawforge_test::square_wave(1, 2000));
    auto audio = pawforge::openal::OpenAlAudio::create(package.store());
    ASSERT_TRUE(audio.has_value()) << display_text(audio.error());
    const pawforge::DataId tone = package.id("sfx", "tone.wav");
    ASSERT_TRUE((*audio)->sync_sound_store(package.store()).has_value());
    // Some silence first, so the output shows where playing began.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto played = (*audio)->play_sound(tone);
    ASSERT_TRUE(played.has_value());
    ASSERT_TRUE(pawforge_test::eventually([&] { return !(*audio)->voice_params(*played).has_value(); }));
  }

  auto written = pawforge_test::load_sound(read_file(output));
  ASSERT_TRUE(written.has_value()) << pawforge_test::load_failure(written);
  const auto& samples = written->samples;
  ASSERT_GT(samples.size(), 1000U);
  EXPECT_EQ(peak({samples.begin(), 400}), 0) << "nothing plays before the sound starts";
  EXPECT_GT(peak({samples.begin(), samples.end()}), 4000) << "the square wave at full gain reached the output";
}

}  // namespace
