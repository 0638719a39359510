// A tiny game on the real engine, for the end-to-end test: a first scene
// that hands over to a second after half a second of ticks, and a second
// that runs until the window is closed or the process gets SIGTERM or SIGINT.
// Both say in the log what they do.
// Given the argument "throw-from-system" (the engine ignores arguments that
// are not options), the second scene's first tick throws instead, so that
// the test sees what becomes of an exception no one catches.

#include "base/log.hpp"
#include "gameloop/gameloop.hpp"
#include "scene/scene.hpp"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

constexpr const char* TARGET = "testgame";
constexpr int TICKS_BEFORE_HAND_OVER = 30;
constexpr std::string_view THROW_ARGUMENT = "throw-from-system";
constexpr const char* THROWN_TEXT = "The test game's system gave up on purpose";

bool g_throw_from_system = false;

class Backdrop final : public pawforge::DrawerSystem {
 public:
  Backdrop(float red, float green, float blue) : fill_{.red = red, .green = green, .blue = blue} {}

  void draw(pawforge::SceneComponents&, pawforge::Renderer& renderer, const pawforge::DrawTransform&,
            float) override {
    renderer.backend().draw_fill(fill_);
  }

 private:
  pawforge::DrawFillInfo fill_;
};

struct SecondScene;

struct FirstScene {
  static void start(pawforge::Scene<FirstScene>& scene, pawforge::GameControl& control);
};

struct SecondScene {
  static void start(pawforge::Scene<SecondScene>& scene, pawforge::GameControl& control);
};

class HandOver final : public pawforge::ThinkerSystem<FirstScene> {
 public:
  void think(pawforge::SceneComponents&, pawforge::SceneControl<FirstScene>&,
             pawforge::GameControl& control) override {
    if (++ticks_ == TICKS_BEFORE_HAND_OVER) {
      PF_LOG_INFO(TARGET, "first scene hands over after {} ticks", ticks_);
      control.next_scene = std::make_unique<pawforge::Scene<SecondScene>>();
      control.scene_switch_requested = true;
    }
  }
  void end(pawforge::SceneComponents&, pawforge::SceneControl<FirstScene>&, pawforge::GameControl&) override {
    PF_LOG_INFO(TARGET, "first scene ended");
  }

 private:
  int ticks_ = 0;
};

class Announce final : public pawforge::ThinkerSystem<SecondScene> {
 public:
  void start(pawforge::SceneComponents&, pawforge::SceneControl<SecondScene>&, pawforge::GameControl&) override {
    PF_LOG_INFO(TARGET, "second scene running");
  }
  void think(pawforge::SceneComponents&, pawforge::SceneControl<SecondScene>&, pawforge::GameControl&) override {}
  void end(pawforge::SceneComponents&, pawforge::SceneControl<SecondScene>&, pawforge::GameControl&) override {
    PF_LOG_INFO(TARGET, "second scene ended");
  }
};

class Thrower final : public pawforge::ThinkerSystem<SecondScene> {
 public:
  void think(pawforge::SceneComponents&, pawforge::SceneControl<SecondScene>&, pawforge::GameControl&) override {
    throw std::runtime_error(THROWN_TEXT);
  }
};

void FirstScene::start(pawforge::Scene<FirstScene>& scene, pawforge::GameControl&) {
  scene.thinkers().push_back(std::make_unique<HandOver>());
  scene.drawers().push_back(std::make_unique<Backdrop>(0.2f, 0.4f, 0.8f));
}

void SecondScene::start(pawforge::Scene<SecondScene>& scene, pawforge::GameControl&) {
  scene.thinkers().push_back(std::make_unique<Announce>());
  if (g_throw_from_system) {
    scene.thinkers().push_back(std::make_unique<Thrower>());
  }
  scene.drawers().push_back(std::make_unique<Backdrop>(0.8f, 0.5f, 0.1f));
}

}  // namespace

int main(int argc, char* argv[]) {
  // The test reads the log through a pipe while the game runs.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  for (int i = 1; i < argc; ++i) {
    g_throw_from_system = g_throw_from_system || argv[i] == THROW_ARGUMENT;
  }
  const pawforge::GameInfo info{
      .package_name = "testgame",
      .display_name = "Pawforge Test Game",
      .base_width = 160,
      .base_height = 90,
      .default_scale = 2,
      .texture_filtering = false,
      .upscale = true,
      .default_fullscreen = false,
      .default_interpolate = false,
      .kiosk = false,
  };
  pawforge::Gameloop gameloop(info, argc, argv);
  gameloop.control().input.add_bind("start", "return");
  gameloop.control().next_scene = std::make_unique<pawforge::Scene<FirstScene>>();
  gameloop.control().scene_switch_requested = true;
  std::move(gameloop).run();
  return 0;
}
