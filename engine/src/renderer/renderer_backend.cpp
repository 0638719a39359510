/*
 * Tries renderer backends in list order and keeps the first one that starts, logging each attempt
 * and each failure.
 */
#include "renderer/renderer_backend.hpp"

#include "base/log.hpp"

#include <utility>

namespace pawforge {

std::expected<CreatedRenderer, RendererError> choose_renderer_backend(
    const std::vector<std::unique_ptr<RendererBackend>>& backends, const WindowSettings& settings) {
  constexpr const char* TARGET = "pawforge::renderer";
  // This error is returned only when the list is empty.
  RendererError last_error{RendererError::InitFailed, "No renderers available"};
  for (const auto& backend : backends) {
    PF_LOG_INFO(TARGET, "Trying renderer backend \"{}\"...", backend->name());
    auto created = backend->create(settings);
    if (created.has_value()) {
      PF_LOG_INFO(TARGET, "Using renderer backend \"{}\"", backend->name());
      // Backends after the first success are never created.
      return created;
    }
    PF_LOG_WARN(TARGET, "Renderer backend \"{}\" failed: {}", backend->name(), display_text(created.error()));
    // Each failure overwrites the one before, so only the last failure is returned; earlier ones
    // appear only in the log.
    last_error = std::move(created.error());
  }
  return std::unexpected(std::move(last_error));
}

}  // namespace pawforge
