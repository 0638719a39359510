#include "audio/ogg_bytes.hpp"
#include "audio/sound.hpp"
#include "audio/sound_package.hpp"
#include "audio/wav_bytes.hpp"
#include "datapack/data_store.hpp"
#include "datapack/filesystem_source.hpp"
#include "datapack/lookup_or_fatal.hpp"
#include "datapack/source_manager.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A package folder "mixed" whose file names lie about their contents.
class MisnamedSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("pawforge-audio-store-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "mixed" / "sounds");
    write("wave-inside.ogg", pawforge_test::wav_file({}, {0x10, 0x00, 0x20, 0x00}));
    write("vorbis-inside.wav", pawforge_test::ogg_file(pawforge_test::encode_vorbis(2, 11025, 2000).packets));
    write("SHOUTED.WAV", pawforge_test::wav_file({}, {0x10, 0x00}));
    sources_->add_source(std::make_unique<pawforge::FilesystemSource>(root_.string()));
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(root_ / "mixed" / "sounds" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  const pawforge::Sound& loaded(pawforge::DataId id) { return *store_.slots().at(id); }

  fs::path root_;
  std::shared_ptr<pawforge::SourceManager> sources_ = std::make_shared<pawforge::SourceManager>();
  pawforge::DataStore<pawforge::Sound> store_{sources_};
};

TEST_F(MisnamedSounds, AreRecognisedByContentNotByEnding) {
  auto wave = store_.get_id("mixed", "wave-inside.ogg");
  auto vorbis = store_.get_id("mixed", "vorbis-inside.wav");
  ASSERT_TRUE(wave.has_value()) << debug_text(wave.error());
  ASSERT_TRUE(vorbis.has_value()) << debug_text(vorbis.error());

  EXPECT_EQ(loaded(*wave).samples, (std::vector<std::int16_t>{0x10, 0x20}));
  EXPECT_EQ(loaded(*vorbis).channels, 2U);
  EXPECT_EQ(loaded(*vorbis).sample_rate, 11025U);
  EXPECT_EQ(loaded(*vorbis).samples.size(), 4000U);
}

TEST_F(MisnamedSounds, AnUpperCaseEndingIsNotLoaded) {
  auto shouted = store_.get_id("mixed", "SHOUTED.WAV");
  ASSERT_FALSE(shouted.has_value());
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
