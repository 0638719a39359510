/*
 * Checks that look_up_skater_sounds fills the SkaterSounds array, indexed by SkaterSound enum
 * value, with the id that pawforge::sound_id gives for that sound's file under "common". One
 * parameterised case runs per table row.
 */
#include "scenes/skater_sound_ids.hpp"

#include "game/systems/logic_package.hpp"
#include "gameloop/resource_lookup.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace grovewheel {
namespace {

struct SoundFileCase {
  const char* name;
  SkaterSound sound;
  const char* file;
};

// Lets gtest print a case as its name instead of its raw bytes.
void PrintTo(const SoundFileCase& c, std::ostream* os) { *os << c.name; }

// File names don't always follow the enum spelling (SeedPack is seedpack.wav), so each row pairs
// them by hand.
const SoundFileCase SOUND_FILE_CASES[] = {
    {"ollie", SkaterSound::Ollie, "ollie.wav"},
    {"bail", SkaterSound::Bail, "bail.wav"},
    {"seed_pack", SkaterSound::SeedPack, "seedpack.wav"},
    {"water", SkaterSound::Water, "water.wav"},
    {"get_fruit", SkaterSound::GetFruit, "get_fruit.wav"},
    {"hit_tree_1", SkaterSound::HitTree1, "hit_tree_1.wav"},
    {"hit_tree_2", SkaterSound::HitTree2, "hit_tree_2.wav"},
    {"hit_tree_3", SkaterSound::HitTree3, "hit_tree_3.wav"},
    {"buzzer", SkaterSound::Buzzer, "buzzer.wav"},
    {"what_are_you_doing", SkaterSound::WhatAreYouDoing, "whatareyoudoing.wav"},
};

class SkaterSoundLookup : public ::testing::TestWithParam<SoundFileCase> {};

TEST_P(SkaterSoundLookup, GivesEachSoundTheIdOfItsOwnFile) {
  const SoundFileCase& c = GetParam();
  grovewheel_test::GamePackage package;
  pawforge_test::TestGameControl game = package.game_control();
  const SkaterSounds sounds = look_up_skater_sounds(game.control);
  // Compared with a direct lookup rather than a fixed number, so the test holds whatever ids the
  // package assigns.
  EXPECT_EQ(sounds[static_cast<std::size_t>(c.sound)], pawforge::sound_id(game.control, "common", c.file));
}

INSTANTIATE_TEST_SUITE_P(Cases, SkaterSoundLookup, ::testing::ValuesIn(SOUND_FILE_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace grovewheel
