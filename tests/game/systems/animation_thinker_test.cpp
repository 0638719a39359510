/*
 * Tests animate_sprites, which steps every Sprite's animation once per call and copies the shown
 * frame into the entity's Drawable. The width is mirrored by scale_x and the sprite's rotation is
 * added to the frame angle. Sprites keep advancing without a Drawable, and an animation index that
 * names nothing leaves the Drawable as it was.
 */
#include "systems/animation_thinker.hpp"

#include "game/systems/scene_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace grovewheel {
namespace {

// Every field but size and u/v is fixed, so the test can see each one copied; duration 2 means
// each frame shows for two calls.
AnimationFrame picture(float w, float h, float u, float v) {
  AnimationFrame frame;
  frame.duration = 2;
  frame.w = w;
  frame.h = h;
  frame.angle = 0.25f;
  frame.sheet = 3;
  frame.u = u;
  frame.v = v;
  frame.du = 0.125f;
  frame.dv = 0.25f;
  frame.origin_x = 0.5f;
  frame.origin_y = 0.59375f;
  return frame;
}

std::shared_ptr<const AnimationSet> skater_like_set() {
  auto set = std::make_shared<AnimationSet>();
  Animation push;
  push.looping = true;
  push.frames = {picture(64, 128, 0.125f, 0), picture(64, 128, 0.25f, 0)};
  set->add("push", push);
  return set;
}

class AnimateSprites : public grovewheel_test::SceneFixture {};

TEST_F(AnimateSprites, CopiesTheShownFrameMirroredAndRotated) {
  Sprite sprite(skater_like_set());
  sprite.scale_x = -1.0f;
  sprite.rotation = 0.5f;
  const pawforge::Entity entity = spawn(Body{}, Drawable{}, sprite);

  std::vector<float> shown_u;
  for (int tick = 0; tick < 5; ++tick) {
    animate_sprites(scene());
    const Drawable* drawable = get<Drawable>(entity);
    ASSERT_NE(drawable, nullptr);
    // -64 is the frame width 64 times scale_x -1, and 0.75 is the frame angle 0.25 plus the sprite
    // rotation 0.5.
    EXPECT_EQ(drawable->w, -64.0f);
    EXPECT_EQ(drawable->h, 128.0f);
    EXPECT_EQ(drawable->angle, 0.75f);
    EXPECT_EQ(drawable->sheet, 3u);
    EXPECT_EQ(drawable->v, 0.0f);
    EXPECT_EQ(drawable->du, 0.125f);
    EXPECT_EQ(drawable->dv, 0.25f);
    EXPECT_EQ(drawable->origin_x, 0.5f);
    EXPECT_EQ(drawable->origin_y, 0.59375f);
    EXPECT_TRUE(drawable->visible);
    shown_u.push_back(drawable->u);
  }
  // Two-call frames in a loop: calls 1 and 2 show frame 0 (u 0.125), calls 3 and 4 show frame 1 (u
  // 0.25), and call 5 wraps back to frame 0.
  EXPECT_EQ(shown_u, (std::vector<float>{0.125f, 0.125f, 0.25f, 0.25f, 0.125f}));
}

TEST_F(AnimateSprites, ASpriteNamingNoFrameLeavesTheDrawable) {
  Sprite sprite(skater_like_set());
  // The set holds only one animation, so index 5 names none; shown_anim still records 5.
  sprite.anim = 5;
  Drawable drawable;
  drawable.w = 12.0f;
  drawable.u = 0.5f;
  const pawforge::Entity entity = spawn(drawable, sprite);

  animate_sprites(scene());
  EXPECT_EQ(get<Drawable>(entity)->w, 12.0f);
  EXPECT_EQ(get<Drawable>(entity)->u, 0.5f);
  EXPECT_EQ(get<Sprite>(entity)->shown_anim, 5u);
}

TEST_F(AnimateSprites, SpritesWithoutDrawableStillAdvance) {
  const pawforge::Entity entity = spawn(Sprite(skater_like_set()));
  for (int tick = 0; tick < 3; ++tick) {
    animate_sprites(scene());
  }
  // Three calls at two calls per frame reach frame 1, and the Drawable store gets no rows.
  EXPECT_EQ(get<Sprite>(entity)->frame, 1u);
  EXPECT_EQ(scene().store<Drawable>()->items().size(), 0u);
}

TEST_F(AnimateSprites, RegistersBothStoresInAnEmptyScene) {
  animate_sprites(scene());
  EXPECT_EQ(scene().types(), (std::vector{pawforge::component_type_id<Sprite>(),
                                          pawforge::component_type_id<Drawable>()}));
}

}  // namespace
}  // namespace grovewheel
