#include "gameloop/gameloop.hpp"

#include "base/panic.hpp"
#include "gameloop/build_subsystems.hpp"
#include "gameloop/main_loop.hpp"
#include "scene/placeholder_scene.hpp"
#include "startup/sdl_message_box.hpp"
#include "startup/start_process.hpp"

#include <utility>

namespace pawforge {

Gameloop::Gameloop(const GameInfo& info, int argc, const char* const argv[]) : timing_(SteadyClock{}.now()) {
  const LaunchChoices choices = start_process(info, argc, argv, &show_sdl_message_box);
  auto built = build_subsystems(info, choices);
  if (!built) {
    PF_FATAL("Startup failed: {}", display_text(built.error()));
  }
  sdl_context_ = std::move(built->sdl_context);
  event_queue_ = std::move(built->event_queue);
  control_ = std::move(built->control);
  current_scene_ = std::make_unique<Scene<PlaceholderScene>>();
  kiosk_ = choices.kiosk;
}

Gameloop::~Gameloop() { release(); }

void Gameloop::run() && {
  SteadyClock clock;
  MainLoop(*control_, current_scene_, timing_, kiosk_, clock).run();
  release();
}

void Gameloop::release() {
  sdl_context_.reset();
  event_queue_.reset();
  if (control_) {
    // The control part goes field by field, in the order its fields are
    // declared: input, renderer (window and video handle), audio, next
    // scene, the source list, the stores.
    { const Input released = std::move(control_->input); }
    { const Renderer released = std::move(control_->renderer); }
    control_->audio.reset();
    control_->next_scene.reset();
    control_->source_manager.reset();
    { const ResourceStores released = std::move(control_->stores); }
    control_.reset();
  }
  current_scene_.reset();
}

}  // namespace pawforge
