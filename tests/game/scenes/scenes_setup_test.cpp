/*
 * Checks what TitleScene::start and PlayScene::start build, using a GamePackage of the game's data
 * and a TestGameControl that records what is drawn. The tests cover the ordered thinker and drawer
 * lists, every animation of every set frame by frame, and the entities and text that appear after
 * the first think. Death tests check that the set-up stops with the lookup's fatal message when a
 * package file is missing, or when a file or folder cannot be read by an ordinary user. The
 * animation table builds both scenes once for the whole suite; the other tests build their own.
 */
#include "datapack/filesystem_source.hpp"
#include "game/systems/logic_package.hpp"
#include "gameloop/resource_lookup.hpp"
#include "objects/animation.hpp"
#include "objects/object_components.hpp"
#include "objects/play_scene.hpp"
#include "objects/sprite.hpp"
#include "objects/title_scene.hpp"
#include "renderer/sheet.hpp"
#include "scene/scene.hpp"
#include "support/expect_fatal.hpp"
#include "support/literal_pattern.hpp"
#include "support/unprivileged.hpp"
#include "systems/animation_thinker.hpp"
#include "systems/camera_thinker.hpp"
#include "systems/draw_order_thinker.hpp"
#include "systems/game_logic_thinker.hpp"
#include "systems/hud_drawer.hpp"
#include "systems/seed_bag_thinker.hpp"
#include "systems/skater/skater_thinker.hpp"
#include "systems/title_logic_thinker.hpp"
#include "systems/title_sprite_drawer.hpp"
#include "systems/title_text_drawer.hpp"
#include "systems/tossed_thinker.hpp"
#include "systems/tree_feed_thinker.hpp"
#include "systems/tree_thinker.hpp"
#include "systems/watering_can_thinker.hpp"
#include "systems/world_drawer.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace grovewheel {
namespace {

using grovewheel_test::GamePackage;

// Records the dynamic type of each element. typeid on the dereferenced pointer gives the concrete
// class, so the list shows which systems were added and in what order. The list must hold no
// nulls.
template <class List>
std::vector<std::type_index> types_of(const List& systems) {
  std::vector<std::type_index> types;
  for (const auto& system : systems) {
    types.emplace_back(typeid(*system));
  }
  return types;
}

// package is declared before game, so it is built first and game_control() is called on a finished
// package.
class SceneSetupTest : public ::testing::Test {
 protected:
  pawforge::DataId objects() { return pawforge::sheet_id(game.control, "common", "objects.png"); }

  GamePackage package;
  pawforge_test::TestGameControl game = package.game_control();
};

// start() fills the lists, and the comparison is by position, so a reordering fails too.
TEST_F(SceneSetupTest, TitleHookBuildsFourThinkersAndTwoDrawersInOrder) {
  pawforge::Scene<TitleScene> scene;
  TitleScene::start(scene, game.control);

  const std::vector<std::type_index> thinkers = {
      typeid(TitleLogicThinker), typeid(AnimationThinker<TitleScene>), typeid(DrawOrderThinker<TitleScene>),
      typeid(CameraThinker<TitleScene>)};
  EXPECT_EQ(types_of(scene.thinkers()), thinkers);
  const std::vector<std::type_index> drawers = {typeid(TitleTextDrawer), typeid(TitleSpriteDrawer)};
  EXPECT_EQ(types_of(scene.drawers()), drawers);
}

TEST_F(SceneSetupTest, PlayHookBuildsTenThinkersAndTwoDrawersInOrder) {
  pawforge::Scene<PlayScene> scene;
  PlayScene::start(scene, game.control);

  const std::vector<std::type_index> thinkers = {
      typeid(SkaterThinker),      typeid(TossedThinker),
      typeid(TreeFeedThinker),    typeid(TreeThinker),
      typeid(WateringCanThinker), typeid(SeedBagThinker),
      typeid(AnimationThinker<PlayScene>), typeid(DrawOrderThinker<PlayScene>),
      typeid(CameraThinker<PlayScene>),    typeid(GameLogicThinker)};
  EXPECT_EQ(types_of(scene.thinkers()), thinkers);
  const std::vector<std::type_index> drawers = {typeid(WorldDrawer), typeid(HudDrawer)};
  EXPECT_EQ(types_of(scene.drawers()), drawers);
  // The scene's stored id must equal what a fresh lookup of common/dropcan.wav returns.
  EXPECT_EQ(scene.scene_type().dropcan_sound, pawforge::sound_id(game.control, "common", "dropcan.wav"));
}

// Which set of the two scene types a case reads.
enum class SetName { Title, Skater, Board, Seed, Water, Bag, Can, Tree, Fruit };

// The expected values of one frame. Angle and sheet are left out because every frame is expected
// to have angle 0 and the objects sheet.
struct Frame {
  double duration;
  float w, h, u, v, du, dv;
  float origin_x, origin_y;
  float action_x, action_y;
};

struct AnimationCase {
  const char* name;
  SetName set;
  const char* animation;
  std::uint32_t index;
  bool looping;
  std::vector<Frame> frames;
};

void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name; }

// Skater frames are 64 × 128 with a UV size of 0.125 × 0.25 and the same origin; only the
// duration, UV and action point differ.
Frame skater(double duration, float u, float v, float action_x, float action_y) {
  return {duration, 64, 128, u, v, 0.125f, 0.25f, 0.5f, 0.59375f, action_x, action_y};
}

// A single still frame lasting 40, with its origin at y 0.5 and no action point. Only the held can
// moves origin_x.
Frame still(float w, float h, float u, float v, float du, float dv, float origin_x = 0.5f) {
  return {40, w, h, u, v, du, dv, origin_x, 0.5f, 0, 0};
}

Frame title(float u) { return {6, 32, 32, u, 0.625f, 0.0625f, 0.0625f, 0.5f, 0.5f, 0, 0}; }

// index is the animation's position in its set, which find must return for its name.
const AnimationCase ANIMATION_CASES[] = {
    {"title_idle", SetName::Title, "idle", 0, true, {title(0.25f), title(0.3125f), title(0.375f), title(0.4375f)}},
    {"skater_idle", SetName::Skater, "idle", 0, true, {skater(5, 0, 0, -0.21875f, 0.0078125f)}},
    {"skater_push",
     SetName::Skater,
     "push",
     1,
     true,
     {skater(6, 0.125f, 0, 0.109375f, 0.0234375f), skater(6, 0.25f, 0, -0.15625f, -0.015625f),
      skater(6, 0.375f, 0, -0.203125f, 0), skater(6, 0, 0, -0.21875f, 0.0078125f)}},
    {"skater_crouch",
     SetName::Skater,
     "crouch",
     2,
     false,
     {skater(5, 0.5f, 0, -0.265625f, 0.015625f), skater(5, 0.625f, 0, -0.265625f, 0.03125f),
      skater(5, 0.75f, 0, -0.265625f, 0.03125f)}},
    {"skater_ollie",
     SetName::Skater,
     "ollie",
     3,
     false,
     {skater(12, 0.875f, 0, -0.390625f, -0.125f), skater(12, 0, 0.25f, -0.390625f, -0.171875f)}},
    {"skater_ollie_fall",
     SetName::Skater,
     "ollie_fall",
     4,
     true,
     {skater(6, 0.125f, 0.25f, -0.390625f, -0.2265625f), skater(6, 0.25f, 0.25f, -0.390625f, -0.2265625f)}},
    {"skater_boardslide",
     SetName::Skater,
     "boardslide",
     5,
     false,
     {skater(6, 0.375f, 0.25f, -0.328125f, -0.140625f), skater(6, 0.5f, 0.25f, -0.34375f, -0.140625f)}},
    {"skater_bail", SetName::Skater, "bail", 6, true, {skater(5, 0.625f, 0.25f, -0.265625f, 0.0078125f)}},
    {"skater_bail_land",
     SetName::Skater,
     "bail_land",
     7,
     false,
     {skater(10, 0.75f, 0.25f, -0.265625f, 0.0078125f), skater(10, 0.875f, 0.25f, -0.265625f, 0.0078125f)}},
    {"board_idle", SetName::Board, "idle", 0, true, {still(64, 32, 0.75f, 0.5f, 0.125f, 0.0625f)}},
    {"board_flipped", SetName::Board, "flipped", 1, true, {still(64, 32, 0.75f, 0.5625f, 0.125f, 0.0625f)}},
    {"seed_idle", SetName::Seed, "idle", 0, true, {still(32, 32, 0.3125f, 0.5f, 0.0625f, 0.0625f)}},
    {"water_idle", SetName::Water, "idle", 0, true, {still(32, 32, 0.375f, 0.5f, 0.0625f, 0.0625f)}},
    {"bag_idle", SetName::Bag, "idle", 0, true, {still(32, 32, 0.25f, 0.5f, 0.0625f, 0.0625f)}},
    {"can_idle", SetName::Can, "idle", 0, true, {still(32, 32, 0.25f, 0.5625f, 0.0625f, 0.0625f)}},
    {"can_held", SetName::Can, "held", 1, true, {still(32, 32, 0.3125f, 0.5625f, 0.0625f, 0.0625f, 0.71875f)}},
    {"tree_no_fruit", SetName::Tree, "tree_no_fruit", 0, true, {still(64, 64, 0, 0.5f, 0.125f, 0.125f)}},
    {"tree_none", SetName::Tree, "none", 1, true, {still(32, 32, 0.5625f, 0.5f, 0.0625f, 0.0625f)}},
    {"tree_got_seed", SetName::Tree, "got_seed", 2, true, {still(32, 32, 0.4375f, 0.5f, 0.0625f, 0.0625f)}},
    {"tree_got_water", SetName::Tree, "got_water", 3, true, {still(32, 32, 0.5f, 0.5f, 0.0625f, 0.0625f)}},
    {"tree_tree", SetName::Tree, "tree", 4, true, {still(64, 64, 0.125f, 0.5f, 0.125f, 0.125f)}},
    {"fruit_idle", SetName::Fruit, "idle", 0, true, {still(64, 64, 0.625f, 0.5f, 0.125f, 0.125f)}},
};

// Both hooks, run once for the whole table.
class SceneSets : public ::testing::TestWithParam<AnimationCase> {
 protected:
  // Built once on the heap because the fixture's members are static. The order is package, then
  // control, then scenes, and teardown deletes them in reverse.
  static void SetUpTestSuite() {
    package = new GamePackage();
    game = new pawforge_test::TestGameControl(package->game_control());
    title_scene = new pawforge::Scene<TitleScene>();
    play_scene = new pawforge::Scene<PlayScene>();
    TitleScene::start(*title_scene, game->control);
    PlayScene::start(*play_scene, game->control);
  }

  static void TearDownTestSuite() {
    delete play_scene;
    delete title_scene;
    delete game;
    delete package;
  }

  // Picks the set a case names from one of the two suite-wide scenes.
  static const AnimationSet& set_of(SetName name) {
    const PlayScene& play = play_scene->scene_type();
    switch (name) {
      case SetName::Title:
        return *title_scene->scene_type().set;
      case SetName::Skater:
        return *play.skater_set;
      case SetName::Board:
        return *play.board_set;
      case SetName::Seed:
        return *play.seed_set;
      case SetName::Water:
        return *play.water_set;
      case SetName::Bag:
        return *play.bag_set;
      case SetName::Can:
        return *play.can_set;
      case SetName::Tree:
        return *play.tree_set;
      case SetName::Fruit:
        return *play.fruit_set;
    }
    // Reached only for a value outside the enumerators.
    return *play.fruit_set;
  }

  static inline GamePackage* package = nullptr;
  static inline pawforge_test::TestGameControl* game = nullptr;
  static inline pawforge::Scene<TitleScene>* title_scene = nullptr;
  static inline pawforge::Scene<PlayScene>* play_scene = nullptr;
};

TEST_P(SceneSets, AnimationHasTheFramesOfTheTables) {
  const AnimationCase& c = GetParam();
  const AnimationSet& set = set_of(c.set);
  EXPECT_EQ(set.find(c.animation), c.index);
  const Animation* animation = set.animation(c.index);
  // Asserted before use so a missing animation fails without dereferencing null.
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->looping, c.looping);
  // Asserted so the frame loop cannot index past either list.
  ASSERT_EQ(animation->frames.size(), c.frames.size());
  const pawforge::DataId objects = pawforge::sheet_id(game->control, "common", "objects.png");
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const AnimationFrame& got = animation->frames[i];
    const Frame& want = c.frames[i];
    EXPECT_EQ(got.duration, want.duration);
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
    EXPECT_EQ(got.angle, 0.0f);
    EXPECT_EQ(got.sheet, objects);
    EXPECT_EQ(got.u, want.u);
    EXPECT_EQ(got.v, want.v);
    EXPECT_EQ(got.du, want.du);
    EXPECT_EQ(got.dv, want.dv);
    EXPECT_EQ(got.origin_x, want.origin_x);
    EXPECT_EQ(got.origin_y, want.origin_y);
    EXPECT_EQ(got.action_x, want.action_x);
    EXPECT_EQ(got.action_y, want.action_y);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneSets, ::testing::ValuesIn(ANIMATION_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// The sizes match the number of table rows for each set, so a set holding anything beyond the
// table fails.
TEST_F(SceneSetupTest, EverySetHoldsOnlyTheTablesAnimations) {
  pawforge::Scene<TitleScene> title_scene;
  pawforge::Scene<PlayScene> play_scene;
  TitleScene::start(title_scene, game.control);
  PlayScene::start(play_scene, game.control);
  const PlayScene& play = play_scene.scene_type();
  EXPECT_EQ(title_scene.scene_type().set->size(), 1u);
  EXPECT_EQ(play.skater_set->size(), 8u);
  EXPECT_EQ(play.board_set->size(), 2u);
  EXPECT_EQ(play.seed_set->size(), 1u);
  EXPECT_EQ(play.water_set->size(), 1u);
  EXPECT_EQ(play.bag_set->size(), 1u);
  EXPECT_EQ(play.can_set->size(), 2u);
  EXPECT_EQ(play.tree_set->size(), 5u);
  EXPECT_EQ(play.fruit_set->size(), 1u);
}

// The characters a font drew, read back from the glyph cells of the sheet:
// glyph n sits in column n mod columns of row n div columns, 32 rows.
std::string glyphs_drawn(const std::vector<pawforge::DrawSpriteInfo>& sprites, pawforge::DataId sheet,
                         float columns, std::uint32_t first, std::string_view characters,
                         std::vector<float>* pen_x = nullptr) {
  // Two fonts share the sheet and are told apart by cell size: 1/columns wide and 1/32 high. The
  // glyph index is row × columns + column. With 64 columns, first = 1792 is row 28, column 0, so a
  // sprite at texture_y 28/32, texture_x 0 reads as 'a'. Indices outside the given characters read
  // as '?'. pen_x collects the transform's (0, 2) entry, which the tests treat as the glyph's x
  // position.
  std::string text;
  for (const pawforge::DrawSpriteInfo& sprite : sprites) {
    if (sprite.sheet != sheet || sprite.texture_width != 1.0f / columns || sprite.texture_height != 1.0f / 32.0f) {
      continue;
    }
    const auto glyph = static_cast<std::uint32_t>(std::lround(sprite.texture_y * 32.0f) * columns +
                                                  std::lround(sprite.texture_x * columns));
    text += glyph >= first && glyph - first < characters.size() ? characters[glyph - first] : '?';
    if (pen_x != nullptr) {
      pen_x->push_back(sprite.transform.at(0, 2));
    }
  }
  return text;
}

// In glyph order from the font's first index.
constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789.,!?:-+/[]";
constexpr std::string_view DIGITS = "0123456789";

TEST_F(SceneSetupTest, TitleScenesFirstThinkSpawnsItsSpritesFromTheBuiltSet) {
  pawforge::Scene<TitleScene> scene;
  // No start() call is made: the first think runs the set-up itself, then spawns.
  scene.think(game.control);
  EXPECT_EQ(scene.entity_count(), 2u);
  const auto& sprites = scene.components().store_mut<Sprite>().items();
  ASSERT_EQ(sprites.size(), 2u);
  for (const auto& row : sprites) {
    // The set is compared as a pointer, so the sprites must share the scene's set rather than hold
    // copies.
    EXPECT_EQ(row.component.set, scene.scene_type().set);
  }
}

TEST_F(SceneSetupTest, TitleTextIsDrawnWithTheLetterFont) {
  pawforge::Scene<TitleScene> scene;
  // Page 0 typed whole into the left box.
  for (int i = 0; i < 93; ++i) {
    scene.think(game.control);
  }
  scene.draw(game.control.renderer, pawforge::DrawTransform::identity(), 0.0f);
  std::vector<float> pen_x;
  // Spaces leave no sprite, so the words run together.
  EXPECT_EQ(glyphs_drawn(game.render->sprites(), objects(), 64, 1792, LETTERS, &pen_x), "grovewheelbytobrinforquessel");
  // Eight pixels a letter along the first line.
  ASSERT_GE(pen_x.size(), 2u);
  EXPECT_EQ(pen_x[1] - pen_x[0], 8.0f);
}

TEST_F(SceneSetupTest, PlayScenesFirstThinkSpawnsTheRoundWithTheBuiltSets) {
  pawforge::Scene<PlayScene> scene;
  scene.think(game.control);
  // The first think of a round spawns 44 entities.
  EXPECT_EQ(scene.entity_count(), 44u);
  const PlayScene& play = scene.scene_type();
  pawforge::SceneComponents& stores = scene.components();
  // Each sprite's set is chosen by which component its entity carries. Any sprite whose entity has
  // none of the three must use the tree set.
  for (const auto& row : stores.store_mut<Sprite>().items()) {
    if (stores.store_mut<Skater>().get(row.entity) != nullptr) {
      EXPECT_EQ(row.component.set, play.skater_set);
    } else if (stores.store_mut<SeedBag>().get(row.entity) != nullptr) {
      EXPECT_EQ(row.component.set, play.bag_set);
    } else if (stores.store_mut<WateringCan>().get(row.entity) != nullptr) {
      EXPECT_EQ(row.component.set, play.can_set);
    } else {
      EXPECT_EQ(row.component.set, play.tree_set);
    }
  }
}

TEST_F(SceneSetupTest, HudIsDrawnWithTheLetterAndDigitFonts) {
  pawforge::Scene<PlayScene> scene;
  scene.think(game.control);
  scene.draw(game.control.renderer, pawforge::DrawTransform::identity(), 0.0f);
  const std::vector<pawforge::DrawSpriteInfo> sprites = game.render->sprites();
  // Only the letter font's cells are read here, so the digits do not appear in this string.
  EXPECT_EQ(glyphs_drawn(sprites, objects(), 64, 1792, LETTERS), "seeds:1200[]");
  std::vector<float> pen_x;
  // 5999 ticks left: 99 seconds, at sixteen pixels a digit.
  EXPECT_EQ(glyphs_drawn(sprites, objects(), 32, 960, DIGITS, &pen_x), "99");
  ASSERT_EQ(pen_x.size(), 2u);
  EXPECT_EQ(pen_x[1] - pen_x[0], 16.0f);
}

enum class Hook { Title, Play };

struct MissingCase {
  const char* name;
  Hook hook;
  const char* file;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

const MissingCase MISSING_CASES[] = {
    {"title_objects_sheet", Hook::Title, "objects.png"},
    {"title_tiles_sheet", Hook::Title, "tiles.png"},
    {"title_intro_music", Hook::Title, "music-intro.ogg"},
    {"play_objects_sheet", Hook::Play, "objects.png"},
    {"play_dropcan", Hook::Play, "dropcan.wav"},
    {"play_last_skater_sound", Hook::Play, "whatareyoudoing.wav"},
    {"play_tree_fed", Hook::Play, "tree_fed.wav"},
    {"play_game_music", Hook::Play, "music-game.ogg"},
    {"play_timer", Hook::Play, "timer.wav"},
    {"play_tiles_sheet", Hook::Play, "tiles.png"},
};

class SceneMissingFile : public ::testing::TestWithParam<MissingCase> {};

TEST_P(SceneMissingFile, FirstThinkStopsWithTheLookupsFatalError) {
  const MissingCase& c = GetParam();
  // The package is built without the listed file, so its lookup in the first think must fail.
  GamePackage package({c.file});
  pawforge_test::TestGameControl game = package.game_control();
  // The message is escaped so characters such as the dot in a file name match literally.
  const std::string escaped =
      pawforge_test::literal_pattern(std::string("Failed to load common/") + c.file + ": DataNotFound");
  if (c.hook == Hook::Title) {
    pawforge::Scene<TitleScene> scene;
    PF_EXPECT_FATAL(scene.think(game.control), escaped);
  } else {
    pawforge::Scene<PlayScene> scene;
    PF_EXPECT_FATAL(scene.think(game.control), escaped);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneMissingFile, ::testing::ValuesIn(MISSING_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// A file or folder of the package that the player may not read, as the title
// set-up (the game's first lookups) meets it: the error names what could not
// be opened, whichever lookup started the package load.
struct UnreadableCase {
  // One file or folder to lock, the lookup whose package load meets it, and how the error names
  // it.
  const char* name;
  // Below the package folder's root.
  const char* locked;
  // The title set-up's lookup that loads the locked file's package.
  const char* lookup;
  // A file is named by its package path, a folder by its path on disk as
  // the source reaches it (below the working folder here).
  bool named_on_disk;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

const UnreadableCase UNREADABLE_CASES[] = {
    {"a_sound", "common/sounds/ollie.wav", "music-intro.ogg", false},
    {"a_sheet", "common/sheets/tiles.png", "objects.png", false},
    {"the_sounds_folder", "common/sounds", "music-intro.ogg", true},
};

// The child reads the package as the ordinary user from inside its folder,
// as the game reads data/ from its working folder: the temporary folders
// above it are their owner's alone.
class SceneUnreadableFile : public ::testing::TestWithParam<UnreadableCase> {
 protected:
  // The package root gets execute permission for others so the ordinary user can pass through it.
  // The source added here is the relative path ".", which is resolved against whatever working
  // folder the process has.
  SceneUnreadableFile() {
    // The one folder the ordinary user has to pass through.
    std::filesystem::permissions(package.root(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    game.control.source_manager->add_source(std::make_unique<pawforge::FilesystemSource>("."));
  }

  GamePackage package;
  // Its source is the working folder: meaningful only in the child.
  pawforge_test::TestGameControl game = pawforge_test::make_test_game_control();
};

TEST_P(SceneUnreadableFile, TitleStopsNamingTheUnreadablePath) {
  const UnreadableCase& c = GetParam();
  const std::filesystem::path locked = package.root() / c.locked;
  // A folder is named as the source reaches it, for example ./common/sounds, and a file by its
  // package path, for example common/sounds/ollie.wav.
  const std::string named = c.named_on_disk ? "./" + std::string(c.locked) : c.locked;
  const pawforge_test::LockedPath lock(locked);
  pawforge::Scene<TitleScene> scene;
  // The switch to the ordinary user happens inside the death-test child, so the parent keeps its
  // rights. Code 13 is the POSIX permission-denied error.
  PF_EXPECT_FATAL(
      {
        pawforge_test::become_unprivileged_in(package.root());
        scene.think(game.control);
      },
      pawforge_test::literal_pattern(std::string("Failed to load common/") + c.lookup +
                                     ": PackageListError(IoError(Os { code: 13, kind: PermissionDenied, message: \"" +
                                     named + ": Permission denied\" }))\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneUnreadableFile, ::testing::ValuesIn(UNREADABLE_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// A marker file beside a sheet only has to open to count; one the player may
// not read is absent, and the sheet loads with the renderer's filtering.
TEST_F(SceneUnreadableFile, AnUnreadableMarkerCountsAsAbsent) {
  // The marker sits beside objects.png and is given one byte.
  const std::filesystem::path marker = package.root() / "common/sheets/objects.png.filtered";
  std::ofstream(marker).put('x');
  const pawforge_test::LockedPath lock(marker);
  pawforge::Scene<TitleScene> scene;
  // The child says what it found on standard error, where a fatal report
  // from the set-up goes too, so that a failure shows which it was.
  EXPECT_EXIT(
      {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        pawforge_test::become_unprivileged_in(package.root());
        scene.think(game.control);
        const pawforge::DataId id = pawforge::sheet_id(game.control, "common", "objects.png");
        const bool overridden = game.control.stores.sheet_store.slots()[id]->filter_override;
        std::fprintf(stderr, "objects.png loaded; its filtering %s\n", overridden ? "overridden" : "the renderer's");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^objects\\.png loaded; its filtering the renderer's\n$");
}

}  // namespace
}  // namespace grovewheel
