/*
 * Checks how the sound store treats the files in a package. Files whose endings disagree with
 * their contents are loaded by what the bytes are. An upper-case ending is not found at all. A
 * lookup that meets a broken file stops the program with a report naming both the sound asked for
 * and the file that failed.
 */
#include "audio/ogg_bytes.hpp"
#include "audio/sound.hpp"
#include "audio/sound_package.hpp"
#include "audio/wav_bytes.hpp"
#include "datapack/data_store.hpp"
#include "datapack/lookup_or_fatal.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A package folder "mixed" whose file names lie about their contents.
class MisnamedSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    package_.write("mixed", "wave-inside.ogg", pawforge_test::wav_file({}, {0x10, 0x00, 0x20, 0x00}));
    package_.write("mixed", "vorbis-inside.wav",
                   pawforge_test::ogg_file(pawforge_test::encode_vorbis(2, 11025, 2000).packets));
    package_.write("mixed", "SHOUTED.WAV", pawforge_test::wav_file({}, {0x10, 0x00}));
  }

  const pawforge::Sound& loaded(pawforge::DataId id) { return *store_.slots().at(id); }

  pawforge_test::SoundPackage package_;
  // Bound to the store of package_, which is declared first and so is built before this reference
  // is set.
  pawforge::DataStore<pawforge::Sound>& store_ = package_.store();
};

TEST_F(MisnamedSounds, AreRecognisedByContentNotByEnding) {
  auto wave = store_.get_id("mixed", "wave-inside.ogg");
  auto vorbis = store_.get_id("mixed", "vorbis-inside.wav");
  ASSERT_TRUE(wave.has_value()) << debug_text(wave.error());
  ASSERT_TRUE(vorbis.has_value()) << debug_text(vorbis.error());

  // The default format is 16-bit mono, so the four data bytes read little-endian as two samples,
  // 16 and 32.
  EXPECT_EQ(loaded(*wave).samples, (std::vector<std::int16_t>{0x10, 0x20}));
  EXPECT_EQ(loaded(*vorbis).channels, 2U);
  EXPECT_EQ(loaded(*vorbis).sample_rate, 11025U);
  // The data holds 2000 frames of two channels, so there are 2 × 2000 = 4000 interleaved samples.
  EXPECT_EQ(loaded(*vorbis).samples.size(), 4000U);
}

TEST_F(MisnamedSounds, AnUpperCaseEndingIsNotLoaded) {
  auto shouted = store_.get_id("mixed", "SHOUTED.WAV");
  ASSERT_FALSE(shouted.has_value());
  // The kind is DataNotFound, not BadData, so the upper-case file is never taken as a sound to
  // load.
  EXPECT_EQ(shouted.error().kind(), pawforge::DataError::Kind::DataNotFound);
}

// The lookup names the sound it asked for; the BadData text names the file
// that failed, among good ones. The package is written before the child
// forks, so that the parent removes it.
TEST(BrokenSoundDeathTest, StopsTheLookupNamingTheFileThatFailed) {
  pawforge_test::SoundPackage package;
  package.write("common", "music-intro.ogg",
                pawforge_test::ogg_file(pawforge_test::encode_vorbis(2, 8000, 1000).packets));
  package.write("common", "dropcan.wav", pawforge_test::wav_file({}, {0x10, 0x00}));
  package.write("common", "ollie.wav", {});
  PF_EXPECT_FATAL((void)pawforge::lookup_or_fatal(package.store(), "common", "music-intro.ogg"),
                  "Failed to load common/music-intro\\.ogg: "
                  "BadData\\(\"common/sounds/ollie\\.wav: Failed to read enough bytes\\.\"\\)");
}

}  // namespace
