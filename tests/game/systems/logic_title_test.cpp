/*
 * Tests the title scene's logic thinker through ThinkerDriver over the same temporary package.
 * Start queues two title sprites, the second mirrored. Each think steps a counter that wraps from
 * 179 to 0, and each wrap moves on to the next of the pages 0 to 8, then back to 0. Each page is
 * typed one byte per think into boxes a and b in turn, while the other box keeps the previous
 * page. The intro music plays when the counter reaches 125 and is tried again at a later 125 only
 * if no voice was free, and end stops it. A fresh press of start with dont_start up requests a
 * new, unstarted play scene.
 */
#include "game/systems/logic_driver.hpp"
#include "game/systems/logic_package.hpp"
#include "gameloop/resource_lookup.hpp"
#include "objects/body.hpp"
#include "objects/play_scene.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "scene/scene.hpp"
#include "systems/title_logic_thinker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

using grovewheel_test::GamePackage;
using grovewheel_test::ThinkerDriver;
using pawforge_test::AudioCall;

// Expected texts of pages 0, 1, 2 and 8. Pages 3 to 7 appear inline in the cases.
const std::string PAGE0 = "grovewheel\n\nby tobrin\nfor quessel";
const std::string PAGE1 = "arrow keys to\nturn\nhold/release\nspace to ollie";
const std::string PAGE2 = "hold ctrl to\nplant seeds";
const std::string PAGE8 = "\nenter to begin";

// Same member order rule as the game fixture: package before game, and thinker before run.
class TitleLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.control.input.add_bind("start", "start");
    game.control.input.add_bind("dont_start", "dont_start");
  }

  std::vector<AudioCall> calls_of(AudioCall::Kind kind) const {
    std::vector<AudioCall> found;
    std::copy_if(game.audio->calls().begin(), game.audio->calls().end(), std::back_inserter(found),
                 [kind](const AudioCall& call) { return call.kind == kind; });
    return found;
  }

  // Dereferences the TitleState singleton unchecked, so call it only after start.
  const TitleState& state() { return *run.components().store_mut<TitleState>().singleton(); }

  GamePackage package;
  pawforge_test::TestGameControl game = package.game_control();
  TitleLogicThinker thinker;
  ThinkerDriver<TitleScene> run{thinker, game.control};
};

// The bodies sit at x 96 and 288 with z 0, and mirroring is a negative scale_x on the second
// sprite.
TEST_F(TitleLogicTest, StartQueuesTheTwoTitleSpritesTheSecondMirrored) {
  run.start();
  ASSERT_EQ(run.contents.entity_count(), 2u);
  const auto& bodies = run.components().store_mut<Body>().items();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0].component.x, 96.0);
  EXPECT_EQ(bodies[1].component.x, 288.0);
  EXPECT_EQ(bodies[0].component.z, 0.0);
  EXPECT_EQ(bodies[1].component.z, 0.0);
  const auto& sprites = run.components().store_mut<Sprite>().items();
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_GT(sprites[0].component.scale_x, 0.0f);
  EXPECT_LT(sprites[1].component.scale_x, 0.0f);
  EXPECT_TRUE(game.audio->calls().empty()) << "the music waits for the fifth think";
}

// The state after a number of thinks of a new title scene.
struct PageCase {
  const char* name;
  int thinks;
  std::uint32_t page;
  // typing_a and typing_b tell which box the current page is typed into. text_a and text_b stay
  // nullopt until a page first reaches that box.
  bool typing_a;
  bool typing_b;
  std::optional<std::string> text_a;
  std::optional<std::string> text_b;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Page p begins at think 60 + 180p in an empty box and gains one byte per think. Think 72 shows 12
// bytes of page 0, which is whole at think 93, 33 bytes after think 60. The box alternates with
// each step, so page 0 goes to box a first but to box b after page 8, at think 1680.
const PageCase PAGE_CASES[] = {
    {"first_think", 1, 0, false, false, std::nullopt, std::nullopt},
    {"nothing_before_the_60th_think", 59, 0, false, false, std::nullopt, std::nullopt},
    {"page_0_empty_in_the_left_box", 60, 0, true, false, "", std::nullopt},
    {"page_0_one_byte", 61, 0, true, false, "g", std::nullopt},
    {"page_0_across_a_line_break", 72, 0, true, false, "grovewheel\n\n", std::nullopt},
    {"page_0_whole_at_its_length", 93, 0, true, false, PAGE0, std::nullopt},
    {"page_0_stays_whole", 239, 0, true, false, PAGE0, std::nullopt},
    {"page_1_empty_in_the_right_box", 240, 1, false, true, PAGE0, ""},
    {"page_1_typing", 245, 1, false, true, PAGE0, "arrow"},
    {"page_2_replaces_page_0", 420, 2, true, false, "", PAGE1},
    {"page_2_typing", 424, 2, true, false, "hold", PAGE1},
    {"pages_4_and_3_whole", 60 + 4 * 180 + 179, 4, true, false, "water seeds to\ngrow trees", "grab bags for\nmore seeds"},
    {"pages_6_and_5_whole", 60 + 6 * 180 + 179, 6, true, false, "ride by trees\nto harvest\npomegranates",
     "ctrl to drop\nwatering can"},
    {"page_7_whole_on_the_right", 60 + 7 * 180 + 179, 7, false, true, "ride by trees\nto harvest\npomegranates",
     "do not hit\nthe trees!"},
    {"page_8_on_the_left", 1500 + 15, 8, true, false, PAGE8, "do not hit\nthe trees!"},
    {"page_0_again_on_the_right", 1680 + 5, 0, false, true, PAGE8, "grove"},
};

class TitlePages : public TitleLogicTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(TitlePages, TypesEachPageIntoTheOtherBox) {
  run.start();
  run.think_times(GetParam().thinks);
  EXPECT_EQ(state().page, GetParam().page);
  EXPECT_EQ(state().typing_a, GetParam().typing_a);
  EXPECT_EQ(state().typing_b, GetParam().typing_b);
  EXPECT_EQ(state().text_a, GetParam().text_a);
  EXPECT_EQ(state().text_b, GetParam().text_b);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlePages, ::testing::ValuesIn(PAGE_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// The first think leaves 121 and each think adds one. After 58 more thinks the counter reads 179,
// and the next think wraps it to 0, the same think that opens page 0.
TEST_F(TitleLogicTest, CounterStartsAt121AndStepsBackToZeroAfter180) {
  run.start();
  run.think();
  EXPECT_EQ(state().counter, 121u);
  run.think_times(58);
  EXPECT_EQ(state().counter, 179u);
  run.think();
  EXPECT_EQ(state().counter, 0u);
  run.think_times(179);
  EXPECT_EQ(state().counter, 179u);
}

// At the fifth think the counter reaches 125 and the music plays once, at 0.2 gain, relative and
// looping.
TEST_F(TitleLogicTest, IntroMusicStartsOnTheFifthThinkAndLoops) {
  run.start();
  run.think_times(4);
  EXPECT_TRUE(calls_of(AudioCall::Kind::PlaySoundWith).empty());
  run.think();
  std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].sound, pawforge::sound_id(game.control, "common", "music-intro.ogg"));
  pawforge::VoiceParams intro;
  intro.gain = 0.2f;
  intro.relative = true;
  intro.looping = true;
  EXPECT_EQ(plays[0].params, intro);

  // Held: not played again when the counter comes round to 125.
  run.think_times(1000);
  EXPECT_EQ(calls_of(AudioCall::Kind::PlaySoundWith).size(), 1u);
}

// 32 plays of sound id 1 occupy every voice, so the attempt at the fifth think gets no handle.
TEST_F(TitleLogicTest, IntroMusicWithoutAFreeVoiceIsTriedAgainAtTheNext125) {
  for (int i = 0; i < 32; ++i) {
    ASSERT_TRUE(game.audio->play_sound(1).has_value());
  }
  run.start();
  run.think_times(5);
  std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FALSE(plays[0].handle.has_value());

  // Freeing the voices is not enough on its own, since the retry waits for the counter's next 125.
  game.audio->end_all_voices();
  run.think_times(179);
  EXPECT_EQ(calls_of(AudioCall::Kind::PlaySoundWith).size(), 1u);
  // Think 185: 60 thinks to the first page step, then 125.
  run.think();
  plays = calls_of(AudioCall::Kind::PlaySoundWith);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[1].handle.has_value());
}

// After 300 thinks the only PlaySoundWith is the music, and end stops its handle once.
TEST_F(TitleLogicTest, EndStopsTheIntroMusic) {
  run.start();
  run.think_times(300);
  run.end();
  const std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  const std::vector<AudioCall> stops = calls_of(AudioCall::Kind::StopVoice);
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].handle, plays[0].handle);
}

// Before the fifth think nothing has played, so end has no handle to stop.
TEST_F(TitleLogicTest, EndBeforeTheMusicStopsNothing) {
  run.start();
  run.think_times(4);
  run.end();
  EXPECT_TRUE(calls_of(AudioCall::Kind::StopVoice).empty());
}

struct StartCase {
  const char* name;
  // One set of held key names per think, indexed from 0.
  std::vector<std::set<std::string>> ticks;
  // The think on which the play scene is requested; -1: never.
  int switches_at;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// In held_counts_once, start held with dont_start at 0 does not count, and keeping it held at 1
// and 2 is no fresh press. Only the press at 4, after the release at 3, switches.
const StartCase START_CASES[] = {
    {"press_on_the_first_think", {{"start"}}, 0},
    {"press_later", {{}, {}, {}, {"start"}}, 3},
    {"held_counts_once", {{"start", "dont_start"}, {"start"}, {"start"}, {}, {"start"}}, 4},
    {"alt_return_never_starts", {{"dont_start"}, {"dont_start", "start"}, {"dont_start"}, {"dont_start", "start"}}, -1},
    {"release_dont_start_and_press_again", {{"dont_start", "start"}, {"dont_start"}, {"start"}}, 2},
};

class TitleStart : public TitleLogicTest, public ::testing::WithParamInterface<StartCase> {};

// On a switch, the next scene must be a PlayScene that has not started yet.
TEST_P(TitleStart, BuildsAPlaySceneOnAFreshPress) {
  run.start();
  const int switched = run.think_until_switch(GetParam().ticks);
  EXPECT_EQ(switched, GetParam().switches_at);
  if (switched >= 0) {
    auto* play = dynamic_cast<pawforge::Scene<PlayScene>*>(game.control.next_scene.get());
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->started());
    EXPECT_EQ(play->scene_type().skater_set->size(), 0u);
    EXPECT_EQ(play->scene_type().dropcan_sound, 0u);
  }
}

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, TitleStart, ::testing::ValuesIn(START_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace grovewheel
