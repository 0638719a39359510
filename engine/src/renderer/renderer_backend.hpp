#pragma once

// A renderer backend as the front end sees it while choosing one: a name and
// a way to build it.

#include "renderer/game_renderer.hpp"
#include "renderer/renderer_error.hpp"
#include "renderer/shared_window.hpp"
#include "renderer/window_settings.hpp"

#include <expected>
#include <memory>
#include <string_view>
#include <vector>

namespace pawforge {

// A started backend and the window it created.
struct CreatedRenderer {
  std::unique_ptr<GameRenderer> renderer;
  WindowHandle window;
};

class RendererBackend {
 public:
  virtual ~RendererBackend() = default;
  virtual std::string_view name() const = 0;
  virtual std::expected<CreatedRenderer, RendererError> create(const WindowSettings& settings) const = 0;
};

// The backends in the order they are tried; built afresh for each front end.
std::vector<std::unique_ptr<RendererBackend>> renderer_backends();

// Tries each backend in order, logging each attempt, and returns the first
// that starts, or the error of the last one that failed ("No renderers
// available" when the list is empty).
std::expected<CreatedRenderer, RendererError> choose_renderer_backend(
    const std::vector<std::unique_ptr<RendererBackend>>& backends, const WindowSettings& settings);

}  // namespace pawforge
