/*
 * Tests the play scene's game-logic thinker, driven through ThinkerDriver over a temporary data
 * package so that sound and sheet ids resolve, with a recording audio backend whose calls the
 * tests read back by kind. Start is checked to play the game music once, create or keep the
 * round's singletons, set the camera bounds and spawn 44 entities in a fixed order and at fixed
 * places. Think counts the round clock down from 6000 and plays a timer tick every 60 thinks over
 * the last 600. After the clock reaches zero, only a fresh press of the start binding with
 * dont_start up requests the title scene. End stops the voice of the most recent PlaySoundWith.
 */
#include "game/systems/logic_driver.hpp"
#include "game/systems/logic_package.hpp"
#include "gameloop/resource_lookup.hpp"
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/object_components.hpp"
#include "objects/singletons.hpp"
#include "objects/sprite.hpp"
#include "objects/street.hpp"
#include "objects/title_scene.hpp"
#include "scene/scene.hpp"
#include "systems/game_logic_thinker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace grovewheel {
namespace {

using grovewheel_test::GamePackage;
using grovewheel_test::ThinkerDriver;
using pawforge_test::AudioCall;

// Members are built in declaration order, so package must come before game, whose control reads
// the package folder, and thinker must come before run, which is constructed from both.
class GameLogicTest : public ::testing::Test {
 protected:
  // Binds each action to an input of the same name, so tests hold keys by action name.
  void SetUp() override {
    game.control.input.add_bind("start", "start");
    game.control.input.add_bind("dont_start", "dont_start");
  }

  // Resolves a file in package "common" to the id that recorded audio calls carry, so expectations
  // compare ids rather than file names.
  pawforge::DataId sound(std::string_view name) { return pawforge::sound_id(game.control, "common", name); }

  // Keeps the order of recording, so an index into the result is what EndCase::stopped_play
  // counts.
  std::vector<AudioCall> calls_of(AudioCall::Kind kind) const {
    std::vector<AudioCall> found;
    std::copy_if(game.audio->calls().begin(), game.audio->calls().end(), std::back_inserter(found),
                 [kind](const AudioCall& call) { return call.kind == kind; });
    return found;
  }

  // Dereferences the GameState singleton without a check, so call it only after start or think has
  // created the round.
  GameState& state() { return *run.components().store_mut<GameState>().singleton_mut(); }

  // A title scene waits in the slot with the switch flag set.
  bool title_requested() const {
    // Both checks are needed, because the flag alone would also pass for a switch to a scene of
    // another type.
    return game.control.scene_switch_requested &&
           dynamic_cast<pawforge::Scene<TitleScene>*>(game.control.next_scene.get()) != nullptr;
  }

  GamePackage package;
  pawforge_test::TestGameControl game = package.game_control();
  GameLogicThinker thinker;
  ThinkerDriver<PlayScene> run{thinker, game.control};
};

// With no singletons present, start makes exactly one PlaySoundWith for the music, at 0.4 gain,
// relative and not looping.
TEST_F(GameLogicTest, StartPlaysTheGameMusicAndCreatesTheRoundsSingletons) {
  run.start();

  const std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].sound, sound("music-game.ogg"));
  pawforge::VoiceParams music;
  music.gain = 0.4f;
  music.relative = true;
  music.looping = false;
  EXPECT_EQ(plays[0].params, music);

  // A new round holds 120 seeds and no fruit, with a 6000-think clock and end_counter at 0 until
  // the clock runs out.
  const std::optional<GameState>& round = run.components().store_mut<GameState>().singleton();
  ASSERT_TRUE(round.has_value());
  EXPECT_EQ(round->seeds, 120u);
  EXPECT_EQ(round->fruit, 0u);
  EXPECT_EQ(round->timer, 6000u);
  EXPECT_EQ(round->end_counter, 0u);

  // The camera's x range is 0 to 1152 and its y range is 96 to 224, with the position at the
  // origin.
  const std::optional<Camera>& camera = run.components().store_mut<Camera>().singleton();
  ASSERT_TRUE(camera.has_value());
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

// Pre-filled singletons survive start. The camera keeps x 300 and min_x 16, but min_y 1 becomes 96
// and max_x and max_y are set. The round and the tile map come through unchanged.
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
  EXPECT_EQ(bounded.min_x, 16.0);
  EXPECT_EQ(bounded.min_y, 96.0);
  EXPECT_EQ(bounded.max_x, 1152.0);
  EXPECT_EQ(bounded.max_y, 224.0);
  EXPECT_EQ(state().seeds, 3u);
  EXPECT_EQ(state().timer, 42u);
  EXPECT_EQ(run.components().store_mut<Tilemap>().singleton()->sheet, 77u);
}

// What one spawn of the round became, told apart by the components it got.
enum class Placed { Skater, SeedBag, WateringCan, PlantingSpot, Unknown };

// body is a copy of the entity's Body, or a default Body when it has none; the missing body is
// already reported as a failure.
struct Spawned {
  Placed kind;
  Body body;
};

// The street: x 0 to STREET_LENGTH along it, across and down as far as the
// tile map's rows and layers reach, with the top of the ground one cell above
// the bottom.
constexpr double STREET_WIDTH = static_cast<double>(TILEMAP_ROWS) * TILE_SIZE;
constexpr double STREET_HEIGHT = static_cast<double>(TILEMAP_LAYERS) * TILE_SIZE;
constexpr double GROUND_TOP = STREET_HEIGHT - TILE_SIZE;

// Reads back the round's spawns by entity id after start.
class RoundSpawns : public GameLogicTest {
 protected:
  // The entities of a new round in spawn order.
  std::vector<Spawned> start_round() {
    run.start();
    pawforge::SceneComponents& stores = run.components();
    std::vector<Spawned> found;
    // Ids 0 to entity_count-1 with generation 0 are the spawns in order only while nothing has
    // been despawned. Every spawn must have a Body, a Drawable and a Sprite.
    for (std::uint32_t id = 0; id < run.contents.entity_count(); ++id) {
      const pawforge::Entity entity{.generation = 0, .id = id};
      const Body* body = stores.store_mut<Body>().get(entity);
      EXPECT_NE(body, nullptr) << "spawn " << id;
      EXPECT_NE(stores.store_mut<Drawable>().get(entity), nullptr) << "spawn " << id;
      EXPECT_NE(stores.store_mut<Sprite>().get(entity), nullptr) << "spawn " << id;
      // A default Body stands in for a missing one, so the list keeps one entry per id and later
      // indexes stay aligned.
      found.push_back({kind_of(entity), body != nullptr ? *body : Body{}});
    }
    return found;
  }

  // Classifies an entity by which of four marker components it has, where Tree marks a planting
  // spot.
  Placed kind_of(pawforge::Entity entity) {
    pawforge::SceneComponents& stores = run.components();
    const bool skater = stores.store_mut<Skater>().get(entity) != nullptr;
    const bool bag = stores.store_mut<SeedBag>().get(entity) != nullptr;
    const bool can = stores.store_mut<WateringCan>().get(entity) != nullptr;
    const bool spot = stores.store_mut<Tree>().get(entity) != nullptr;
    // Adding the bools counts the markers. Zero markers, or two or more, give Unknown, so an
    // entity with both Skater and SeedBag fails the kind checks instead of passing as a skater.
    if (skater + bag + can + spot != 1) {
      return Placed::Unknown;
    }
    return skater ? Placed::Skater : bag ? Placed::SeedBag : can ? Placed::WateringCan : Placed::PlantingSpot;
  }
};

// 1 + 12 + 1 + 30 gives 44 spawns. The order matters because EachObjectStandsAtItsPlace walks the
// list by index.
TEST_F(RoundSpawns, OneSkaterTwelveBagsOneCanAndThirtySpotsInThatOrder) {
  const std::vector<Spawned> spawned = start_round();
  std::vector<Placed> kinds;
  std::transform(spawned.begin(), spawned.end(), std::back_inserter(kinds),
                 [](const Spawned& one) { return one.kind; });
  std::vector<Placed> expected = {Placed::Skater};
  expected.insert(expected.end(), 12, Placed::SeedBag);
  expected.push_back(Placed::WateringCan);
  expected.insert(expected.end(), 30, Placed::PlantingSpot);
  EXPECT_EQ(kinds, expected);
}

// Objects of one kind spaced evenly along x, left to right.
struct Row {
  Placed kind;
  double first_x;
  double spacing;
  // Spawn i of the row sits at x = first_x + spacing * i.
  int count;
  double y;
  double z;
};

// Rows are listed in spawn order and consumed by one running index. The bag rows hold 4 + 2 + 3 +
// 3 = 12 bags. For example, the third bag of the first bag row is spawn 3, right after the skater
// at 0, at x 568 + 48*2 = 664, y 192, z 48.
TEST_F(RoundSpawns, EachObjectStandsAtItsPlace) {
  const Row rows[] = {
      {Placed::Skater, 256, 0, 1, 212, 80},
      // Bags in a line along the street, a pair at the back, and a block of
      // two rows of three floating high.
      {Placed::SeedBag, 568, 48, 4, 192, 48},
      {Placed::SeedBag, 320, 64, 2, 112, 72},
      {Placed::SeedBag, 1040, 32, 3, 112, 16},
      {Placed::SeedBag, 1040, 32, 3, 144, 16},
      {Placed::WateringCan, 480, 0, 1, 288, 72},
      // Six rows of five planting spots side by side.
      {Placed::PlantingSpot, 240, 32, 5, 176, 64},
      {Placed::PlantingSpot, 240, 32, 5, 240, 64},
      {Placed::PlantingSpot, 560, 32, 5, 240, 64},
      {Placed::PlantingSpot, 880, 32, 5, 208, 64},
      {Placed::PlantingSpot, 880, 32, 5, 272, 64},
      {Placed::PlantingSpot, 1168, 32, 5, 240, 64},
  };
  const std::vector<Spawned> spawned = start_round();
  std::size_t next = 0;
  for (const Row& row : rows) {
    for (int i = 0; i < row.count; ++i, ++next) {
      SCOPED_TRACE("spawn " + std::to_string(next));
      // ASSERT rather than EXPECT stops the loop before it indexes past a short list.
      ASSERT_LT(next, spawned.size());
      EXPECT_EQ(spawned[next].kind, row.kind);
      EXPECT_EQ(spawned[next].body.x, row.first_x + row.spacing * i);
      EXPECT_EQ(spawned[next].body.y, row.y);
      EXPECT_EQ(spawned[next].body.z, row.z);
    }
  }
  // Catches any spawns beyond the rows listed.
  EXPECT_EQ(next, spawned.size());
}

// Each body's box must lie inside the street on all three axes and start with no velocity. The box
// is the centre plus or minus half the size, so x 256 with size_x 16 spans 248 to 264.
TEST_F(RoundSpawns, EverythingStartsInTheStreetAtRestAndTheSkaterAndSpotsStandOnTheGround) {
  for (const Spawned& one : start_round()) {
    const Body& body = one.body;
    EXPECT_GE(body.x - body.size_x / 2, 0.0);
    EXPECT_LE(body.x + body.size_x / 2, STREET_LENGTH);
    EXPECT_GE(body.y - body.size_y / 2, 0.0);
    EXPECT_LE(body.y + body.size_y / 2, STREET_WIDTH);
    EXPECT_GE(body.z - body.size_z / 2, 0.0);
    EXPECT_LE(body.z + body.size_z / 2, STREET_HEIGHT);
    EXPECT_EQ(body.vx, 0.0);
    EXPECT_EQ(body.vy, 0.0);
    EXPECT_EQ(body.vz, 0.0);
    // For the skater and the spots, the box face at greatest z must equal GROUND_TOP exactly, so
    // they neither sink into the ground nor float above it.
    if (one.kind == Placed::Skater || one.kind == Placed::PlantingSpot) {
      EXPECT_EQ(body.z + body.size_z / 2, GROUND_TOP);
    }
  }
}

TEST_F(GameLogicTest, TheClockRunsOutOnThe6000thThinkAndTicksInTheLastTenSeconds) {
  run.start();
  const pawforge::DataId timer = sound("timer.wav");
  std::vector<int> tick_thinks;
  // Think n must leave the timer at 6000 - n.
  for (int think = 1; think <= 6000; ++think) {
    const std::size_t before = game.audio->calls().size();
    run.think();
    EXPECT_EQ(state().timer, static_cast<std::uint32_t>(6000 - think));
    // Only calls added during this think are inspected, so the music from start is not counted.
    // Any new call must be a timer tick at 0.8 gain, relative and not looping.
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

  // Past zero the timer stays at 0 and end_counter counts the extra thinks instead. The 11 plays
  // are the music plus ten ticks, and nothing switches without a start press.
  run.think_times(3);
  EXPECT_EQ(state().timer, 0u);
  EXPECT_EQ(state().end_counter, 3u);
  EXPECT_EQ(calls_of(AudioCall::Kind::PlaySoundWith).size(), 11u);
  EXPECT_FALSE(game.control.scene_switch_requested);
}

// Think alone creates the round on first use and counts it down in the same call, so one think
// leaves 5999.
TEST_F(GameLogicTest, ThinkWithoutStartCreatesTheRound) {
  run.think();
  EXPECT_EQ(state().timer, 5999u);
  EXPECT_EQ(state().seeds, 120u);
}

// Keys held on each think of a round that has two ticks left: the clock
// reaches 0 on the second think.
struct RestartCase {
  const char* name;
  // One set of held key names per think, indexed from 0. With a two-tick clock, index 1 is the
  // think that reaches 0, and think_until_switch returns the index or -1.
  std::vector<std::set<std::string>> ticks;
  // The think on which the title scene is requested; -1: never.
  int switches_at;
  // When false, SetUp leaves dont_start unbound, so holding that key has no effect.
  bool bind_dont_start = true;
};

// Lets gtest print a case by its name alone.
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

// In release_dont_start_and_press_again, start is held with dont_start at index 2 and is blocked,
// is released at 3 and is pressed alone at 4, which switches. In
// dont_start_pressed_with_start_blocks_it, start goes down at 3 with dont_start and stays down at
// 4, so no fresh press occurs.
const RestartCase RESTART_CASES[] = {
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
  // Replaces the base SetUp rather than calling it, since the base would always bind dont_start.
  void SetUp() override {
    game.control.input.add_bind("start", "start");
    if (GetParam().bind_dont_start) {
      game.control.input.add_bind("dont_start", "dont_start");
    }
  }
};

// The preset timer of 2 survives start, because start keeps an existing GameState, so the clock
// ends within the first two thinks.
TEST_P(GameLogicRestart, RequestsTheTitleOnlyOnAFreshStartAfterTheRound) {
  GameState round;
  round.timer = 2;
  run.components().store_mut<GameState>().singleton_mut() = round;
  run.start();

  const int switched = run.think_until_switch(GetParam().ticks);
  EXPECT_EQ(switched, GetParam().switches_at);
  // A switch can only follow the clock reaching 0.
  if (switched >= 0) {
    EXPECT_TRUE(title_requested());
    EXPECT_EQ(state().timer, 0u);
  }
}

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, GameLogicRestart, ::testing::ValuesIn(RESTART_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// A second control from the same package, with no bindings, because the fixture's own control is
// bound in SetUp. Holding raw key names, even "start", does nothing without a binding.
TEST_F(GameLogicTest, NoBindingsNeverRestart) {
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
  int thinks;
  // Index among the PlaySoundWith calls.
  std::size_t stopped_play;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Plays count from 0: the music is play 0 and tick k is play k. After 5400 thinks no tick has
// played, 5401 thinks produce play 1, and every later think leaves play 10, the last tick, as the
// one stopped.
const EndCase END_CASES[] = {
    {"game_music", 0, 0},
    {"game_music_before_the_ticks", 5400, 0},
    {"first_tick", 5401, 1},
    {"last_tick", 5941, 10},
    {"after_the_round", 6100, 10},
};

class GameLogicEnd : public GameLogicTest, public ::testing::WithParamInterface<EndCase> {};

// End must issue exactly one StopVoice, carrying the handle of the latest PlaySoundWith.
TEST_P(GameLogicEnd, StopsTheVoiceLastPlayed) {
  run.start();
  run.think_times(GetParam().thinks);
  run.end();
  const std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  const std::vector<AudioCall> stops = calls_of(AudioCall::Kind::StopVoice);
  ASSERT_LT(GetParam().stopped_play, plays.size());
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].handle, plays[GetParam().stopped_play].handle);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameLogicEnd, ::testing::ValuesIn(END_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// The fillers use play_sound, a PlaySound call, so they are absent from the PlaySoundWith plays
// counted below.
TEST_F(GameLogicTest, ATickWithoutAFreeVoiceLeavesNoneHeld) {
  run.start();
  // Every other voice busy, so the first tick finds none.
  for (int i = 0; i < 31; ++i) {
    ASSERT_TRUE(game.audio->play_sound(sound("ollie.wav")).has_value());
  }
  run.think_times(5401);
  const std::vector<AudioCall> plays = calls_of(AudioCall::Kind::PlaySoundWith);
  ASSERT_EQ(plays.size(), 2u);
  // The tick's failed play yields no handle, and it replaces the music's handle as the one held.
  EXPECT_FALSE(plays[1].handle.has_value());

  // So end issues no StopVoice, even though the music was played earlier.
  run.end();
  EXPECT_TRUE(calls_of(AudioCall::Kind::StopVoice).empty());
}

}  // namespace
}  // namespace grovewheel
