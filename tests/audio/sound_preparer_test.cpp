#include "audio/openal_fixture.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

namespace {

// Three channels load, and stop the program when the next sync prepares them.
void sync_three_channel_sound() {
  pawforge_test::SoundPackage package;
  package.write("trio", "surround.wav", pawforge_test::square_wave(3, 10));
  auto audio = pawforge::OpenAlAudio::create(package.store());
  if (!audio) return;
  const pawforge::DataId id = package.id("trio", "surround.wav");
  if (package.store().slots()[id]->channels != 3) return;
  (void)(*audio)->sync_sound_store(package.store());
}

TEST(SoundPreparerDeathTest, ASoundOfThreeChannelsStopsTheProgramAtSync) {
  PF_EXPECT_FATAL(sync_three_channel_sound(), "OpenAL sound with unexpected number of channels");
}

}  // namespace
