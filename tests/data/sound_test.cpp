// The sounds of package "common": each one the game loads decodes to 16-bit
// mono or stereo, none clips, the effects are short, the round's tune lasts
// a round, the title loop joins itself smoothly and the music sits under the
// effects.

#include "asset_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using asset_check::Audio;

enum class Kind { Effect, Music };

struct SoundCase {
  const char* file;
  Kind kind;
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.file; }

const SoundCase SOUNDS[] = {
    {"ollie.wav", Kind::Effect},          {"bail.wav", Kind::Effect},
    {"seedpack.wav", Kind::Effect},       {"water.wav", Kind::Effect},
    {"get_fruit.wav", Kind::Effect},      {"hit_tree_1.wav", Kind::Effect},
    {"hit_tree_2.wav", Kind::Effect},     {"hit_tree_3.wav", Kind::Effect},
    {"buzzer.wav", Kind::Effect},         {"whatareyoudoing.wav", Kind::Effect},
    {"tree_fed.wav", Kind::Effect},       {"dropcan.wav", Kind::Effect},
    {"timer.wav", Kind::Effect},          {"music-intro.ogg", Kind::Music},
    {"music-game.ogg", Kind::Music},
};

Audio load(const std::string& file) {
  const std::string path = std::string(GROVEWHEEL_DATA_DIR) + "/sounds/" + file;
  std::string error;
  const bool ogg = file.size() > 4 && file.substr(file.size() - 4) == ".ogg";
  auto audio = ogg ? asset_check::read_ogg(path, error) : asset_check::read_wav(path, error);
  if (!audio) {
    ADD_FAILURE() << file << ": " << error;
    return Audio{};
  }
  return *audio;
}

class Sound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Sound, DecodesToSixteenBitMonoOrStereo) {
  const Audio a = load(GetParam().file);
  EXPECT_TRUE(a.sixteen_bit);
  EXPECT_TRUE(a.channels == 1 || a.channels == 2) << a.channels << " channels";
  EXPECT_EQ(a.rate, 44100);
  EXPECT_GT(a.frames(), 0U);
}

TEST_P(Sound, NeverReachesFullScale) {
  const Audio a = load(GetParam().file);
  ASSERT_GT(a.frames(), 0U);
  EXPECT_LT(asset_check::peak(a), 32000);
}

TEST_P(Sound, IsShortUnlessMusic) {
  if (GetParam().kind == Kind::Music) {
    return;
  }
  const Audio a = load(GetParam().file);
  ASSERT_GT(a.frames(), 0U);
  EXPECT_LT(a.seconds(), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Package, Sound, ::testing::ValuesIn(SOUNDS), [](const auto& p) {
  std::string name = p.param.file;
  std::replace_if(name.begin(), name.end(), [](char ch) { return ch == '.' || ch == '-'; }, '_');
  return name;
});

TEST(Music, RoundTuneLastsAboutARound) {
  const Audio a = load("music-game.ogg");
  EXPECT_GE(a.seconds(), 95.0);
  EXPECT_LE(a.seconds(), 105.0);
}

// The title plays the intro looped: the step from its last sample back to
// its first must be no bigger than the steps inside the music, or the seam
// clicks.
TEST(Music, IntroLoopJoinsWithoutAClick) {
  const Audio a = load("music-intro.ogg");
  ASSERT_GT(a.frames(), 1000U);
  const auto channels = static_cast<std::size_t>(a.channels);
  std::vector<int> steps;
  for (std::size_t i = channels; i < a.samples.size(); ++i) {
    steps.push_back(std::abs(a.samples[i] - a.samples[i - channels]));
  }
  const auto percentile = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
  std::nth_element(steps.begin(), percentile, steps.end());
  const int typical = *percentile;
  for (std::size_t c = 0; c < channels; ++c) {
    const int seam = std::abs(a.samples[c] - a.samples[a.samples.size() - channels + c]);
    EXPECT_LE(seam, typical) << "channel " << c;
  }
}

TEST(Music, SitsUnderTheEffects) {
  double quietest_effect = 1.0;
  for (const SoundCase& s : SOUNDS) {
    if (s.kind == Kind::Effect) {
      quietest_effect = std::min(quietest_effect, asset_check::loudest_window_rms(load(s.file)));
    }
  }
  for (const char* music : {"music-intro.ogg", "music-game.ogg"}) {
    EXPECT_LT(asset_check::rms(load(music)), quietest_effect) << music;
  }
}

}  // namespace
