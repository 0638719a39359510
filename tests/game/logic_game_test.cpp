/*
 * Drives GameLogicThinker through a ThinkerDriver on a PlayScene, using a game control from a test
 * GamePackage whose audio records every call, and checks what start, think and end do. Start plays
 * the game music, creates the GameState, Camera and Tilemap singletons where they are absent, and
 * queues 44 objects. Each think counts the round clock down from 6000, with a tick sound every 60
 * thinks during the last 600. After the clock reaches zero, a fresh press of start with dont_start
 * up requests the title scene. End stops the voice that was played last.
 */
#include "game/logic_driver.hpp"
#include "game/logic_package.hpp"
#include "gameloop/resource_lookup.hpp"
#include "objects/body.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/spawn_kind.hpp"
#include "scene/scene.hpp"
#include "scenes/title_scene.hpp"
#include "systems/game_logic_thinker.hpp"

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

// Members are built in declaration order: the package, then the game control taken from it, then
// the thinker, then the driver that uses both.
class GameLogicTest : public ::testing::Test {
 protected:
  // Binds start and dont_start each to a name equal to itself, so a held set naming either one
  // presses it.
  void SetUp() override {
    game.control.input.add_bind("start", "start");
    game.control.input.add_bind("dont_start", "dont_start");
  }

  // Resolves a sound file in the common package to the id that audio calls carry, so the
  // expectations compare ids rather than names.
  pawforge::DataId sound(std::string_view name) { return pawforge::sound_id(game.control, "common", name); }

  // Keeps the recorded calls of one kind in their original order, so an index into the result
  // counts only calls of that kind.
  std::vector<AudioCall> calls_of(AudioCall::Kind kind) const {
    std::vector<AudioCall> found;
    std::copy_if(game.audio->calls().begin(), game.audio->calls().end(), std::back_inserter(found),
                 [kind](const AudioCall& call) { return call.kind == kind; });
    return found;
  }

  // Valid only once the GameState singleton exists, which happens after start or think, or after a
  // test assigns it.
  GameState& state() { return *run.components().store_mut<GameState>().singleton_mut(); }

  // A title scene waits in the slot with the switch flag set.
  bool title_requested() const {
    // The dynamic_cast checks the type of the queued scene; a null next_scene also yields false.
    return game.control.scene_switch_requested &&
           dynamic_cast<pawforge::Scene<TitleScene>*>(game.control.next_scene.get()) != nullptr;
  }

  GamePackage package;
  pawforge_test::TestGameControl game = package.game_control();
  GameLogicThinker thinker;
  // The driver runs the thinker against game.control and owns the scene contents and the held keys
  // that the tests set.
  ThinkerDriver<PlayScene> run{thinker, game.control};
};

TEST_F(GameLogicTest, StartPlaysTheGameMusicAndCreatesTheRoundsSingletons) {
  run.start();

  // Start makes exactly one play with parameters: the music at gain 0.4, relative and not looping.
  const std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].sound, sound("music-game.ogg"));
  pawforge::VoiceParams music;
  music.gain = 0.4f;
  music.relative = true;
  music.looping = false;
  EXPECT_EQ(plays[0].params, music);

  const std::optional<GameState>& round = run.components().store_mut<GameState>().singleton();
  ASSERT_TRUE(round.has_value());
  // A new round has 120 seeds, no fruit, 6000 thinks on the clock and no end count.
  EXPECT_EQ(round->seeds, 120u);
  EXPECT_EQ(round->fruit, 0u);
  EXPECT_EQ(round->timer, 6000u);
  EXPECT_EQ(round->end_counter, 0u);

  const std::optional<Camera>& camera = run.components().store_mut<Camera>().singleton();
  ASSERT_TRUE(camera.has_value());
  // The bounds span x from 0 to 1152 and y from 96 to 224, and the position starts at zero.
  EXPECT_EQ(camera->min_x, 0.0);
  EXPECT_EQ(camera->min_y, 96.0);
  EXPECT_EQ(camera->max_x, 1152.0);
  EXPECT_EQ(camera->max_y, 224.0);
  EXPECT_EQ(camera->x, 0.0);
  EXPECT_EQ(camera->cur_y, 0.0);

  const std::optional<Tilemap>& tilemap = run.components().store_mut<Tilemap>().singleton();
  ASSERT_TRUE(tilemap.has_value());
  EXPECT_EQ(tilemap->sheet, pawforge::sheet_id(game.control, "common", "tiles.png"));
}

TEST_F(GameLogicTest, StartKeepsSingletonsThatExistAndSetsOnlyTheCameraBounds) {
  Camera camera;
  camera.x = 300.0;
  camera.min_x = 16.0;
  camera.min_y = 1.0;
  run.components().store_mut<Camera>().singleton_mut() = camera;
  GameState round;
  round.seeds = 3;
  round.timer = 42;
  run.components().store_mut<GameState>().singleton_mut() = round;
  Tilemap tilemap;
  tilemap.sheet = 77;
  run.components().store_mut<Tilemap>().singleton_mut() = tilemap;

  run.start();

  const Camera& bounded = *run.components().store_mut<Camera>().singleton();
  EXPECT_EQ(bounded.x, 300.0);
  // min_x keeps the value that was set before start, while min_y and both maxima are overwritten;
  // the position and the round's values are left untouched.
  EXPECT_EQ(bounded.min_x, 16.0);
  EXPECT_EQ(bounded.min_y, 96.0);
  EXPECT_EQ(bounded.max_x, 1152.0);
  EXPECT_EQ(bounded.max_y, 224.0);
  EXPECT_EQ(state().seeds, 3u);
  EXPECT_EQ(state().timer, 42u);
  EXPECT_EQ(run.components().store_mut<Tilemap>().singleton()->sheet, 77u);
}

TEST_F(GameLogicTest, StartQueuesTheRoundsFortyFourObjectsInOrder) {
  struct Placed {
    SpawnKind kind;
    double x, y, z;
  };
  struct Row {
    SpawnKind kind;
    std::vector<double> xs;
    double y, z;
  };
  // Each row expands to one spawn per x at a shared y and z; 1+4+2+3+3+1 plus six rows of 5 gives
  // 44.
  const std::vector<Row> rows = {
      {SpawnKind::Skater, {256}, 212, 80},
      {SpawnKind::SeedBag, {568, 616, 664, 712}, 192, 48},
      {SpawnKind::SeedBag, {320, 384}, 112, 72},
      {SpawnKind::SeedBag, {1040, 1072, 1104}, 112, 16},
      {SpawnKind::SeedBag, {1040, 1072, 1104}, 144, 16},
      {SpawnKind::WateringCan, {480}, 288, 72},
      {SpawnKind::Tree, {240, 272, 304, 336, 368}, 176, 64},
      {SpawnKind::Tree, {240, 272, 304, 336, 368}, 240, 64},
      {SpawnKind::Tree, {560, 592, 624, 656, 688}, 240, 64},
      {SpawnKind::Tree, {880, 912, 944, 976, 1008}, 208, 64},
      {SpawnKind::Tree, {880, 912, 944, 976, 1008}, 272, 64},
      {SpawnKind::Tree, {1168, 1200, 1232, 1264, 1296}, 240, 64},
  };
  std::vector<Placed> expected;
  for (const Row& row : rows) {
    for (const double x : row.xs) {
      expected.push_back({row.kind, x, row.y, row.z});
    }
  }
  ASSERT_EQ(expected.size(), 44u);

  run.start();

  EXPECT_EQ(run.contents.entity_count(), 44u);
  pawforge::SceneComponents& stores = run.components();
  // On a fresh scene the entities get ids 0 to 43 in queue order with generation 0, so each id
  // doubles as the index into expected.
  for (std::uint32_t id = 0; id < expected.size(); ++id) {
    SCOPED_TRACE("spawn " + std::to_string(id));
    const pawforge::Entity entity{.generation = 0, .id = id};
    const Body* body = stores.store_mut<Body>().get(entity);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->x, expected[id].x);
    EXPECT_EQ(body->y, expected[id].y);
    EXPECT_EQ(body->z, expected[id].z);
    // Each entity carries its own kind's component and none of the other three.
    EXPECT_EQ(stores.store_mut<Skater>().get(entity) != nullptr, expected[id].kind == SpawnKind::Skater);
    EXPECT_EQ(stores.store_mut<SeedBag>().get(entity) != nullptr, expected[id].kind == SpawnKind::SeedBag);
    EXPECT_EQ(stores.store_mut<WateringCan>().get(entity) != nullptr, expected[id].kind == SpawnKind::WateringCan);
    EXPECT_EQ(stores.store_mut<Tree>().get(entity) != nullptr, expected[id].kind == SpawnKind::Tree);
  }
}

TEST_F(GameLogicTest, TheClockRunsOutOnThe6000thThinkAndTicksInTheLastTenSeconds) {
  run.start();
  const pawforge::DataId timer = sound("timer.wav");
  std::vector<int> tick_thinks;
  // Think n leaves 6000 - n on the clock, so think 6000 leaves 0.
  for (int think = 1; think <= 6000; ++think) {
    const std::size_t before = game.audio->calls().size();
    run.think();
    EXPECT_EQ(state().timer, static_cast<std::uint32_t>(6000 - think));
    // Any call added during this think must be a timer tick at gain 0.8, relative and not looping.
    for (std::size_t i = before; i < game.audio->calls().size(); ++i) {
      const AudioCall& call = game.audio->calls()[i];
      ASSERT_EQ(call.kind, AudioCall::Kind::PlaySoundWith);
      EXPECT_EQ(call.sound, timer);
      EXPECT_EQ(call.params.gain, 0.8f);
      EXPECT_TRUE(call.params.relative);
      EXPECT_FALSE(call.params.looping);
      tick_thinks.push_back(think);
    }
  }
  // The thinks on which the clock leaves 600, 540, ..., 60.
  const std::vector<int> expected = {5401, 5461, 5521, 5581, 5641, 5701, 5761, 5821, 5881, 5941};
  EXPECT_EQ(tick_thinks, expected);
  EXPECT_EQ(state().end_counter, 0u);

  // Three more thinks at zero leave the clock at 0 and add them to end_counter, with no further
  // ticks and no scene switch because no key is held.
  run.think_times(3);
  EXPECT_EQ(state().timer, 0u);
  EXPECT_EQ(state().end_counter, 3u);
  // 11 is the start music plus the ten ticks.
  EXPECT_EQ(calls_of(AudioCall::Kind::PlaySoundWith).size(), 11u);
  EXPECT_FALSE(game.control.scene_switch_requested);
}

TEST_F(GameLogicTest, ThinkWithoutStartCreatesTheRound) {
  // Without start, the first think still creates a full round and counts it down once, from 6000
  // to 5999.
  run.think();
  EXPECT_EQ(state().timer, 5999u);
  EXPECT_EQ(state().seeds, 120u);
}

// Keys held on each think of a round that has two ticks left: the clock
// reaches 0 on the second think.
struct RestartCase {
  const char* name;
  // One set of held key names per think, in order.
  std::vector<std::set<std::string>> ticks;
  // The think on which the title scene is requested; -1: never.
  int switches_at;
  // When false, the fixture leaves dont_start unbound.
  bool bind_dont_start = true;
};

// Makes gtest print a case by its name.
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

// With 2 on the clock, think 0 leaves 1 and think 1 reaches 0. A switch needs start down after
// being up on the previous think, on a think after think 1, with dont_start up. For example,
// held_through_the_end switches only at 5, after start was released at 4.
const RestartCase kRestartCases[] = {
    {"fresh_press_after_the_end", {{}, {}, {"start"}}, 2},
    {"press_on_the_last_tick_is_not_a_restart", {{}, {"start"}, {}}, -1},
    {"press_while_running", {{"start"}, {}, {}}, -1},
    {"held_through_the_end_needs_a_new_press", {{}, {"start"}, {"start"}, {"start"}, {}, {"start"}}, 5},
    {"dont_start_blocks_the_press", {{}, {}, {"start", "dont_start"}, {"dont_start"}}, -1},
    {"release_dont_start_and_press_again", {{}, {}, {"start", "dont_start"}, {"dont_start"}, {"start"}}, 4},
    {"dont_start_pressed_with_start_blocks_it", {{}, {}, {"dont_start"}, {"dont_start", "start"}, {"start"}}, -1},
    {"unbound_dont_start_counts_as_up", {{}, {}, {"dont_start", "start"}}, 2, false},
};

class GameLogicRestart : public GameLogicTest, public ::testing::WithParamInterface<RestartCase> {
 protected:
  // Replaces the base SetUp so that dont_start is bound only when the case asks for it.
  void SetUp() override {
    game.control.input.add_bind("start", "start");
    if (GetParam().bind_dont_start) {
      game.control.input.add_bind("dont_start", "dont_start");
    }
  }
};

TEST_P(GameLogicRestart, RequestsTheTitleOnlyOnAFreshStartAfterTheRound) {
  GameState round;
  round.timer = 2;
  // Two thinks are left on the clock; start keeps an existing GameState, so the shortened clock
  // survives.
  run.components().store_mut<GameState>().singleton_mut() = round;
  run.start();

  int switched = -1;
  // Stops at the first think that raises the switch flag and records its 0-based index, so it
  // compares directly with switches_at.
  for (std::size_t tick = 0; tick < GetParam().ticks.size() && switched < 0; ++tick) {
    run.keys.held = GetParam().ticks[tick];
    run.think();
    if (game.control.scene_switch_requested) {
      switched = static_cast<int>(tick);
    }
  }
  EXPECT_EQ(switched, GetParam().switches_at);
  if (switched >= 0) {
    EXPECT_TRUE(title_requested());
    // The switch happens only with the clock at 0.
    EXPECT_EQ(state().timer, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameLogicRestart, ::testing::ValuesIn(kRestartCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameLogicTest, NoBindingsNeverRestart) {
  // A second control from the same package with no bindings: holding start and return through the
  // clock's end and two more thinks never requests the title.
  pawforge_test::TestGameControl unbound = package.game_control();
  GameLogicThinker fresh;
  ThinkerDriver<PlayScene> bare{fresh, unbound.control};
  GameState round;
  round.timer = 1;
  bare.components().store_mut<GameState>().singleton_mut() = round;
  bare.start();
  bare.keys.held = {"start", "return"};
  bare.think_times(3);
  EXPECT_FALSE(unbound.control.scene_switch_requested);
}

// How many thinks before the end, and which play's voice the end stops.
struct EndCase {
  const char* name;
  // The number of thinks run between start and end.
  int thinks;
  // Index among the PlaySoundWith calls.
  std::size_t stopped_play;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Play 0 is the music and tick k is play k. So 5400 thinks leave only the music, 5401 add the
// first tick, and after 5941 the tenth tick stays last.
const EndCase kEndCases[] = {
    {"game_music", 0, 0},
    {"game_music_before_the_ticks", 5400, 0},
    {"first_tick", 5401, 1},
    {"last_tick", 5941, 10},
    {"after_the_round", 6100, 10},
};

class GameLogicEnd : public GameLogicTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameLogicEnd, StopsTheVoiceLastPlayed) {
  run.start();
  run.think_times(GetParam().thinks);
  run.end();
  const std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  const std::vector<AudioCall> stops = calls_of(AudioCall::Kind::StopVoice);
  ASSERT_LT(GetParam().stopped_play, plays.size());
  ASSERT_EQ(stops.size(), 1u);
  // End issues exactly one StopVoice, for the handle of the last play, whether that is the music
  // or a tick.
  EXPECT_EQ(stops[0].handle, plays[GetParam().stopped_play].handle);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameLogicEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameLogicTest, ATickWithoutAFreeVoiceLeavesNoneHeld) {
  run.start();
  // Every other voice busy, so the first tick finds none.
  for (int i = 0; i < 31; ++i) {
    // Plain play_sound calls are recorded under another kind, so calls_of below still sees only
    // the music and the tick.
    ASSERT_TRUE(game.audio->play_sound(sound("ollie.wav")).has_value());
  }
  // 5401 thinks reach the first tick, and its play gets no handle.
  run.think_times(5401);
  const std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_FALSE(plays[1].handle.has_value());

  // With the last play holding no voice, end issues no StopVoice, even though the music still has
  // a handle.
  run.end();
  EXPECT_TRUE(calls_of(AudioCall::Kind::StopVoice).empty());
}

}  // namespace
}  // namespace grovewheel
