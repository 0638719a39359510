#include "gameloop/gameloop.hpp"

#include "base/panic.hpp"
#include "gameloop/main_loop.hpp"
#include "gameloop/start_engine.hpp"
#include "scene/placeholder_scene.hpp"
#include "startup/heap_settings.hpp"
#include "startup/process_start.hpp"
#include "startup/sdl_message_box.hpp"
#include "startup/terminate_report.hpp"

#include <utility>

namespace pawforge {

Gameloop::Gameloop(const GameInfo& info, int argc, const char* const argv[]) : timing_(SteadyClock{}.now()) {
  apply_heap_settings();
  // Checked before the engine's report is installed: this one failure gets
  // the platform's plain report.
  if (info.package_name.empty()) {
    fatal("Package name cannot be empty.");
  }
  install_engine_logger(info.package_name);
  install_message_box(&show_sdl_message_box);
  install_panic_hook();
  install_terminate_report();
  const LaunchChoices choices = read_command_line_or_exit(info, program_arguments(argc, argv));
  log_engine_banner();

  auto started = start_engine(info, choices);
  if (!started) {
    PF_FATAL("Startup failed: {}", display_text(started.error()));
  }
  sdl_context_ = std::move(started->sdl_context);
  event_queue_ = std::move(started->event_queue);
  control_ = std::move(started->control);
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
