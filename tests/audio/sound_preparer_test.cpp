#include "audio/ogg_bytes.hpp"
#include "audio/openal_fixture.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sound that loads but cannot be prepared, and the fatal report that
// naming it gives at the next sync.
struct UnplayableCase {
  const char* name;
  const char* file;
  std::vector<std::uint8_t> bytes;
  const char* report;
};
void PrintTo(const UnplayableCase& c, std::ostream* os) { *os << c.name; }

const UnplayableCase UNPLAYABLE_CASES[] = {
    {"three_channel_wav", "surround.wav", pawforge_test::square_wave(3, 10),
     "OpenAL sound with unexpected number of channels: odd/sounds/surround\\.wav has 3"},
    {"four_channel_ogg", "quad.ogg", pawforge_test::ogg_file(pawforge_test::encode_vorbis(4, 8000, 500).packets),
     "OpenAL sound with unexpected number of channels: odd/sounds/quad\\.ogg has 4"},
    // Beyond what OpenAL's signed frequency holds.
    {"rate_of_0xFFFFFFFF", "rate.wav",
     pawforge_test::wav_file({.sample_rate = 0xFFFFFFFF, .bits_per_sample = 8}, {128, 128}),
     "OpenAL buffer creation failed: InvalidValue \\(odd/sounds/rate\\.wav\\)"},
};

// The sound loads, and stops the program when the next sync prepares it.
void sync_unplayable_sound(pawforge_test::SoundPackage& package, const char* file) {
  auto audio = pawforge::openal::OpenAlAudio::create(package.store());
  if (!audio) return;
  (void)package.id("odd", file);
  (void)(*audio)->sync_sound_store(package.store());
}

class SoundPreparerDeathTest : public ::testing::TestWithParam<UnplayableCase> {};

// The package is written before the child forks, so that the parent removes
// it.
TEST_P(SoundPreparerDeathTest, StopsTheProgramAtSyncNamingTheSound) {
  const UnplayableCase& c = GetParam();
  pawforge_test::SoundPackage package;
  package.write("odd", "fine.wav", pawforge_test::square_wave(2, 10));
  package.write("odd", c.file, c.bytes);
  PF_EXPECT_FATAL(sync_unplayable_sound(package, c.file), c.report);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundPreparerDeathTest, ::testing::ValuesIn(UNPLAYABLE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
