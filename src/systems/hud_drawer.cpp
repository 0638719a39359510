#include "systems/hud_drawer.hpp"

#include "objects/singletons.hpp"
#include "renderer/renderer.hpp"
#include "systems/drawer_requirements.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace grovewheel {

namespace {

using pawforge::DrawTransform;

constexpr std::uint32_t MOST_SECONDS_SHOWN = 99;

// The score's zoom after the round: 2 - cos(0.025 n), from 1 to 3 and back
// in about 251 ticks.
constexpr float ZOOM_RATE = 0.025f;
constexpr float HALF_TURN = 3.1415927f;

DrawTransform score_transform(const DrawTransform& transform, std::uint32_t end_counter) {
  DrawTransform score = transform * DrawTransform::translate(296.0f, 8.0f);
  if (end_counter == 0) {
    return score;
  }
  const float phase = static_cast<float>(end_counter) * ZOOM_RATE + HALF_TURN;
  const float zoom = static_cast<float>(std::cos(static_cast<double>(phase))) + 2.0f;
  // Scales about the base-frame point (392, -24), so the score grows
  // towards the lower left.
  return score * DrawTransform::translate(-96.0f * (zoom - 1.0f), 32.0f * (zoom - 1.0f)) *
         DrawTransform::scale(zoom, zoom);
}

}  // namespace

void HudDrawer::draw(pawforge::SceneComponents& components, pawforge::Renderer& renderer,
                     const DrawTransform& transform, float) {
  const GameState& state = required_singleton<GameState>(components, "GameState");
  pawforge::GameRenderer& backend = renderer.backend();

  letters_.draw_text(fmt::format("seeds: {}", state.seeds), backend, transform * DrawTransform::translate(8.0f, 8.0f));

  backend.draw_sprite({
      .sheet = objects_,
      .transform = transform * DrawTransform::translate(176.0f, 0.0f) * DrawTransform::scale(32.0f, 16.0f),
      .texture_y = 0.90625f,
      .texture_width = 0.0625f,
      .texture_height = 0.03125f,
  });

  // The digit font has no space: a lone digit stands in the right-hand cell.
  const std::uint32_t seconds = std::min(state.timer / TICKS_PER_SECOND, MOST_SECONDS_SHOWN);
  digits_.draw_text(fmt::format("{:>2}", seconds), backend, transform * DrawTransform::translate(176.0f, 16.0f));

  letters_.draw_text(fmt::format("{:>10}", fmt::format("{} []", state.fruit)), backend,
                     score_transform(transform, state.end_counter));
}

}  // namespace grovewheel
