/*
 * Checks that each drawer fails fatally, naming what it lacks, when the scene is missing one store
 * or singleton it reads. Each case names a factory for a fresh drawer, the one piece to leave out
 * and the report expected. The fixture builds everything else any of the drawers reads before the
 * drawer is made and asked to draw once.
 */
#include "game/systems/scene_fixture.hpp"
#include "objects/bitmap_font.hpp"
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/singletons.hpp"
#include "support/expect_fatal.hpp"
#include "support/recording_renderer.hpp"
#include "systems/hud_drawer.hpp"
#include "systems/title_sprite_drawer.hpp"
#include "systems/title_text_drawer.hpp"
#include "systems/world_drawer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace grovewheel {
namespace {

enum class Missing { BodyStore, DrawableStore, Camera, Tilemap, GameState, TitleState };

// Plain functions, so a case in a constant table can hold a pointer to one and get a new drawer
// for each test.
std::unique_ptr<pawforge::DrawerSystem> world() { return std::make_unique<WorldDrawer>(); }
std::unique_ptr<pawforge::DrawerSystem> title_sprites() { return std::make_unique<TitleSpriteDrawer>(); }
std::unique_ptr<pawforge::DrawerSystem> hud() {
  // The fonts and sheet ids only have to let the drawer be built; these tests check no drawn
  // output.
  return std::make_unique<HudDrawer>(BitmapFont("a", 8.0f, 1, 64, 0), BitmapFont("0", 16.0f, 1, 32, 0), 1);
}
std::unique_ptr<pawforge::DrawerSystem> title_text() {
  return std::make_unique<TitleTextDrawer>(BitmapFont("a", 8.0f, 1, 64, 0), 2, 1);
}

struct RequirementCase {
  const char* name;
  // Called once per test, after the scene has been built.
  std::unique_ptr<pawforge::DrawerSystem> (*make)();
  Missing missing;
  const char* report;
};
void PrintTo(const RequirementCase& c, std::ostream* os) { *os << c.name; }

const RequirementCase REQUIREMENT_CASES[] = {
    {"world_without_bodies", world, Missing::BodyStore, "No Body store in the scene"},
    {"world_without_drawables", world, Missing::DrawableStore, "No Drawable store in the scene"},
    {"world_without_camera", world, Missing::Camera, "No Camera singleton in the scene"},
    {"world_without_tilemap", world, Missing::Tilemap, "No Tilemap singleton in the scene"},
    {"title_sprites_without_bodies", title_sprites, Missing::BodyStore, "No Body store in the scene"},
    {"title_sprites_without_camera", title_sprites, Missing::Camera, "No Camera singleton in the scene"},
    {"hud_without_game_state", hud, Missing::GameState, "No GameState singleton in the scene"},
    {"title_text_without_title_state", title_text, Missing::TitleState, "No TitleState singleton in the scene"},
};

class DrawerRequirements : public grovewheel_test::SceneFixture,
                           public ::testing::WithParamInterface<RequirementCase> {
 protected:
  // Everything any drawer reads, but the one thing missing.
  void build_scene_without(Missing missing) {
    // Each step leaves out only the piece its case names, so every other piece a drawer reads is
    // present.
    if (missing != Missing::BodyStore) {
      scene().register_type<Body>();
    }
    if (missing != Missing::DrawableStore) {
      scene().register_type<Drawable>();
    }
    if (missing != Missing::Camera) {
      scene().store_mut<Camera>().singleton_mut().emplace();
    }
    if (missing != Missing::Tilemap) {
      scene().store_mut<Tilemap>().singleton_mut().emplace();
    }
    if (missing != Missing::GameState) {
      scene().store_mut<GameState>().singleton_mut().emplace();
    }
    if (missing != Missing::TitleState) {
      // The store without its singleton.
      scene().register_type<TitleState>();
    }
  }

  std::pair<pawforge::Renderer, std::shared_ptr<pawforge_test::RenderRecord>> recording =
      pawforge_test::make_recording_renderer();
};

TEST_P(DrawerRequirements, MissingStoreOrSingletonIsFatal) {
  const RequirementCase& c = GetParam();
  build_scene_without(c.missing);
  const std::unique_ptr<pawforge::DrawerSystem> drawer = c.make();
  // PF_EXPECT_FATAL expects this call to end in a fatal error whose report matches the case's.
  PF_EXPECT_FATAL(drawer->draw(scene(), recording.first, pawforge::DrawTransform::identity(), 0.0f), c.report);
}

// The case names become the test names, so each must be distinct and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, DrawerRequirements, ::testing::ValuesIn(REQUIREMENT_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace grovewheel
