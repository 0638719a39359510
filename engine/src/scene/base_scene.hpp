#pragma once

#include "scene/context.hpp"

#include <cstdint>

namespace pawforge {

// What the game loop drives; it knows nothing else about a scene.
class BaseScene {
 public:
  virtual ~BaseScene() = default;

  // One logic step.
  virtual void think(GameControl& control) = 0;

  // One frame's drawing; `interpolation` is the frame's value in [-1, 0].
  virtual void draw(Renderer& renderer, const DrawTransform& transform, float interpolation) = 0;

  // The scene's end.
  virtual void end(GameControl& control) = 0;

  virtual std::uint32_t entity_count() const = 0;
  virtual std::uint32_t component_count() const = 0;

 protected:
  BaseScene() = default;
  BaseScene(const BaseScene&) = default;
  BaseScene(BaseScene&&) = default;
  BaseScene& operator=(const BaseScene&) = default;
  BaseScene& operator=(BaseScene&&) = default;
};

}  // namespace pawforge
