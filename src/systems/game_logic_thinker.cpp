/*
 * Runs one play round. Start plays the music, bounds the camera, creates the GameState and Tilemap
 * singletons and queues the round's objects through spawn_object. Each think then lowers
 * GameState's timer by one and, after it reaches zero, counts end ticks and waits for a start
 * press to go back to the title scene. voice_ holds only the most recent voice, so each timer tick
 * replaces the music handle.
 */
#include "systems/game_logic_thinker.hpp"

#include "gameloop/game_control.hpp"
#include "gameloop/resource_lookup.hpp"
#include "objects/prop_value.hpp"
#include "objects/singletons.hpp"
#include "objects/spawn_kind.hpp"
#include "objects/spawners.hpp"
#include "objects/street.hpp"
#include "objects/title_scene.hpp"
#include "scene/scene.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/scene_switch.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace grovewheel {

namespace {

// The last ten seconds of the round tick: a tick sounds on each think that
// takes the clock from 600, 540, ..., 60 ticks to one less.
constexpr std::uint32_t TICKING_FROM = 10 * TICKS_PER_SECOND;

// Only gain, relative and looping are set; every other field keeps the VoiceParams default.
pawforge::VoiceParams relative_voice(float gain, bool looping) {
  pawforge::VoiceParams params;
  params.gain = gain;
  params.relative = true;
  params.looping = looping;
  return params;
}

// The objects of a new round, left to right within each row.
void queue_round_objects(pawforge::SceneControl<PlayScene>& scene) {
  struct Row {
    SpawnKind kind;
    std::initializer_list<double> xs;
    double y;
    double z;
  };
  // Each row spawns one object per x at the row's y, with z as its only prop: 1 skater, 12 seed
  // bags, 1 watering can and 30 trees, 44 in all.
  const Row rows[] = {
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
  for (const Row& row : rows) {
    for (const double x : row.xs) {
      // z goes in as the single Number prop, the skater's included.
      const std::array<PropValue, 1> props = {PropValue::Number(row.z)};
      spawn_object(scene, row.kind, x, row.y, props);
    }
  }
}

}  // namespace

void GameLogicThinker::start(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
                             pawforge::GameControl& control) {
  voice_ = control.audio->play_sound_with(pawforge::sound_id(control, "common", "music-game.ogg"),
                                          relative_voice(0.4f, false));
  timer_sound_ = pawforge::sound_id(control, "common", "timer.wav");

  // min_x is left at its default; the other three bounds are set here.
  Camera& camera = pawforge::singleton_or_default<Camera>(components);
  camera.min_y = CAMERA_MIN_Y;
  camera.max_x = CAMERA_MAX_X;
  camera.max_y = CAMERA_MAX_Y;

  // Called only to create GameState if absent; the reference is not needed.
  pawforge::singleton_or_default<GameState>(components);

  // The lambda builds a Tilemap on the tiles sheet for the case where the store has no singleton
  // yet.
  pawforge::singleton_or_make(components.store_mut<Tilemap>(), [&control] {
    Tilemap tilemap;
    tilemap.sheet = pawforge::sheet_id(control, "common", "tiles.png");
    return tilemap;
  });

  // Queued last, after the camera, state and tile map are in place.
  queue_round_objects(scene);
}

void GameLogicThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>&,
                             pawforge::GameControl& control) {
  GameState& state = pawforge::singleton_or_default<GameState>(components);
  // This branch returns before the decrement, so the timer stops at 0 and never wraps.
  if (state.timer == 0) {
    // end_counter counts ticks since the round ran out; the HUD uses it for the score's zoom.
    state.end_counter += 1;
    if (start_pressed(control.input)) {
      switch_to(control, std::make_unique<pawforge::Scene<TitleScene>>());
    }
    return;
  }
  const std::uint32_t old = state.timer;
  // The sound test uses the value before the decrement, so the last tick sounds at old ==
  // TICKS_PER_SECOND, leaving one second less one tick.
  state.timer = old - 1;
  if (old <= TICKING_FROM && old % TICKS_PER_SECOND == 0) {
    voice_ = control.audio->play_sound_with(timer_sound_, relative_voice(0.8f, false));
  }
}

void GameLogicThinker::end(pawforge::SceneComponents&, pawforge::SceneControl<PlayScene>&,
                           pawforge::GameControl& control) {
  // Empty when no voice handle has been stored.
  if (voice_) {
    control.audio->stop_voice(*voice_);
  }
}

}  // namespace grovewheel
