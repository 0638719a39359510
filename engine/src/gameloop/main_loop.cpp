/*
 * Runs the frame sequence against the Gameloop's control part, scene slot and timing record, which
 * it holds by reference and must not outlive. A frame that goes on polls events, runs the logic
 * ticks the accumulator allows, draws, waits out the frame, presents, may close a profiling second
 * and finally performs a requested scene switch. The timing record is reset when the run starts
 * and at each switch, so the scene that follows begins with nothing accumulated and is not drawn
 * until its first tick.
 */
#include "gameloop/main_loop.hpp"

#include "base/panic.hpp"
#include "gameloop/profile_line.hpp"
#include "gameloop/window_events.hpp"
#include "scene/placeholder_scene.hpp"
#include "startup/heading.hpp"

#include <SDL.h>

#include <utility>

namespace pawforge {

MainLoop::MainLoop(GameControl& control, std::unique_ptr<BaseScene>& current_scene, GameloopTiming& timing,
                   bool kiosk, Clock& clock)
    : control_(control), current_scene_(current_scene), timing_(timing), kiosk_(kiosk), clock_(clock) {}

void MainLoop::run() {
  log_heading("START GAMELOOP");
  // Reset here so the time between construction and the run does not reach the accumulator as a
  // burst of ticks.
  timing_ = GameloopTiming(clock_.now());
  while (run_frame()) {
  }
  log_heading("END GAMELOOP");
  current_scene_->end(control_);
}

bool MainLoop::run_frame() {
  if (control_.quit_requested) {
    return false;
  }
  if (!poll_events()) {
    return false;
  }

  timing_.think.start(clock_.now());
  // Recomputed every frame, so changes to logic_rate or fps_limit apply from the next frame.
  timing_.set_frame_lengths(control_.logic_rate, control_.fps_limit);
  if (auto synced = control_.audio->sync_sound_store(control_.stores.sound_store); !synced) {
    PF_FATAL("Audio backend store sync failed: {}", debug_text(synced.error()));
  }
  run_logic_ticks();
  timing_.think.stop(clock_.now());

  timing_.draw.start(clock_.now());
  // Skipped until a tick has run since the last timing reset; the backend is still flushed and
  // presented.
  if (timing_.has_thought) {
    draw_scene();
  }
  control_.renderer.backend().flush();
  timing_.draw.stop(clock_.now());

  timing_.wait.start(clock_.now());
  timing_.wait_for_next_frame(clock_, control_.interpolate, control_.fps_limit.has_value());
  timing_.wait.stop(clock_.now());

  timing_.present.start(clock_.now());
  control_.renderer.backend().present();
  timing_.present.stop(clock_.now());

  if (timing_.profile_due()) {
    const ProfileSecond second = timing_.end_profile_second();
    log_profile_second(current_scene_->entity_count(), current_scene_->component_count(), second);
  }
  // Last in the frame, so the old scene's ticks and drawing have all finished before it ends.
  if (control_.scene_switch_requested) {
    switch_scene();
  }
  return true;
}

bool MainLoop::poll_events() {
  SDL_Event event;
  // All waiting events are read; a leave event returns at once and leaves the rest unread.
  while (SDL_PollEvent(&event) != 0) {
    switch (action_for_event(event, kiosk_)) {
      case EventAction::LeaveLoop:
        return false;
      case EventAction::RecalculateViewport:
        control_.renderer.backend().recalculate_viewport(control_.renderer.base_width(),
                                                         control_.renderer.base_height());
        break;
      case EventAction::ToggleFullscreen:
        control_.renderer.toggle_fullscreen();
        break;
      case EventAction::Ignore:
        break;
    }
  }
  return true;
}

void MainLoop::run_logic_ticks() {
  while (timing_.tick_due(clock_.now())) {
    control_.input.update();
    current_scene_->think(control_);
    timing_.tick_done();
  }
}

void MainLoop::draw_scene() {
  const float interpolation = timing_.interpolation(control_.interpolate);
  GameRenderer& backend = control_.renderer.backend();
  if (auto synced = backend.sync_sheet_store(control_.stores.sheet_store); !synced) {
    PF_FATAL("GPU sheet store sync failed: {}", debug_text(synced.error()));
  }
  if (auto synced = backend.sync_shader_store(control_.stores.shader_store); !synced) {
    PF_FATAL("GPU shader store sync failed: {}", debug_text(synced.error()));
  }
  backend.draw();
  const DrawTransform transform = backend.base_transform();
  current_scene_->draw(control_.renderer, transform, interpolation);
}

void MainLoop::switch_scene() {
  current_scene_->end(control_);
  log_heading("NEW SCENE");
  // The swap moves the game's next scene in and the old, already ended scene into next_scene,
  // where it is released below.
  std::swap(current_scene_, control_.next_scene);
  auto placeholder = std::make_unique<Scene<PlaceholderScene>>();
  // A slot emptied by the game, instead of filled, switches to a placeholder
  // like an unfilled one.
  if (!current_scene_) {
    current_scene_ = std::make_unique<Scene<PlaceholderScene>>();
  }
  control_.next_scene.reset();
  // The slot is left holding a placeholder, so a later switch requested without a new scene still
  // lands on one.
  control_.next_scene = std::move(placeholder);
  timing_ = GameloopTiming(clock_.now());
  control_.scene_switch_requested = false;
}

}  // namespace pawforge
