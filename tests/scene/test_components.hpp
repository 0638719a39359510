#pragma once

// Small component types for the scene tests. Each carries a value to tell
// instances apart; Tracked shares a token whose use count says how many
// copies are still alive, so a test can see that a component was destroyed.

#include "scene/component.hpp"

#include <memory>

namespace scene_test {

struct Body : pawforge::ComponentOf<Body> {
  explicit Body(int v = 0) : value(v) {}
  int value;
};

struct Sprite : pawforge::ComponentOf<Sprite> {
  explicit Sprite(int v = 0) : value(v) {}
  int value;
};

struct Drawable : pawforge::ComponentOf<Drawable> {
  explicit Drawable(int v = 0, float d = 0.0f) : value(v), depth(d) {}
  int value;
  float depth;
};

struct Tracked : pawforge::ComponentOf<Tracked> {
  explicit Tracked(std::shared_ptr<int> t) : token(std::move(t)) {}
  std::shared_ptr<int> token;
};

// Copies of the token held by live components (the test holds one more).
inline long live_copies(const std::shared_ptr<int>& token) { return token.use_count() - 1; }

}  // namespace scene_test
