/*
 * Starts SDL, the event queue, video, audio and the renderer in that order, then moves the
 * renderer, audio, stores and source manager into a new GameControl. A failed step's error is
 * wrapped in an InitError and returned, releasing everything built before it. The stores and the
 * control object share the same SourceManager. The SDL context and event queue are handed back
 * beside the control object rather than inside it.
 */
#include "gameloop/build_subsystems.hpp"

#include "audio/openal/openal_audio.hpp"
#include "base/log.hpp"
#include "renderer/window_settings.hpp"
#include "scene/placeholder_scene.hpp"

#include <utility>

namespace pawforge {
namespace {

constexpr std::string_view TARGET = "pawforge::gameloop";

}  // namespace

std::expected<Subsystems, InitError> build_subsystems(const GameInfo& info, const LaunchChoices& choices) {
  // Declared in the order they are built, so that an early return releases
  // them in reverse.
  auto sdl_context = SdlContext::start();
  if (!sdl_context) {
    return std::unexpected(InitError{std::move(sdl_context.error())});
  }
  auto event_queue = EventQueue::open(*sdl_context);
  if (!event_queue) {
    return std::unexpected(InitError{std::move(event_queue.error())});
  }
  auto source_manager = std::make_shared<SourceManager>();
  // Audio and the renderer are given stores taken from this object, so it is made before either of
  // them.
  ResourceStores stores(source_manager);
  const std::uint32_t scale = clamp_window_scale(info.default_scale);
  auto video = VideoSubsystem::start(*sdl_context);
  if (!video) {
    return std::unexpected(InitError{std::move(video.error())});
  }
  auto audio = openal::OpenAlAudio::create(stores.sound_store);
  if (!audio) {
    // Audio and renderer errors go into nested InitError alternatives. SDL, event queue and video
    // errors are stored in the InitError directly.
    return std::unexpected(InitError{InitError::Audio{std::move(audio.error())}});
  }
  auto renderer = Renderer::create(WindowSettings{
      .base_width = info.base_width,
      .base_height = info.base_height,
      .scale = scale,
      .video = *video,
      .sheet_store = stores.sheet_store,
      .shader_store = stores.shader_store,
      .texture_filtering = info.texture_filtering,
      .fullscreen = choices.fullscreen,
      .kiosk = choices.kiosk,
      .upscale = info.upscale,
  });
  if (!renderer) {
    return std::unexpected(InitError{InitError::Renderer{std::move(renderer.error())}});
  }
  renderer->set_fullscreen(choices.fullscreen);

  // The game starts on a placeholder scene, with neither a scene switch nor a quit requested.
  auto control = std::make_unique<GameControl>(GameControl{
      .logic_rate = LOGIC_RATE,
      .fps_limit = choices.fps_limit,
      .input = Input{},
      .renderer = std::move(*renderer),
      .audio = std::move(*audio),
      .next_scene = std::make_unique<Scene<PlaceholderScene>>(),
      .source_manager = std::move(source_manager),
      .stores = std::move(stores),
      .interpolate = choices.interpolate,
      .scene_switch_requested = false,
      .quit_requested = false,
  });
  control->renderer.set_base_size(info.base_width, info.base_height);
  control->renderer.set_window_title(info.display_name);
  PF_LOG_INFO(TARGET, "Gameloop constructed");
  return Subsystems{std::move(*sdl_context), std::move(*event_queue), std::move(control)};
}

}  // namespace pawforge
