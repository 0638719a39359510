/*
 * Tests MainLoop and action_for_event. MainLoop's run_frame handles the quit flag, polls SDL
 * events, runs scene ticks from the timing accumulator, draws through the renderer and switches
 * scenes on request. action_for_event maps one SDL event and the kiosk flag to a loop action.
 * OrderedRenderer and ScriptedScene append every call they get to one shared CallLog, so a test
 * checks the order across renderer and scenes. The fixture initialises only SDL's event queue, a
 * 384x224 base size, a placeholder scene and a ScriptedClock. Tests then read timing,
 * current_scene and next_scene to see what the loop changed.
 */
#include "gameloop/main_loop.hpp"

#include "gameloop/scripted_clock.hpp"
#include "gameloop/window_events.hpp"
#include "startup/heading.hpp"
#include "support/captured_log.hpp"
#include "support/expect_fatal.hpp"
#include "support/test_game_control.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pawforge::EventAction;
using pawforge::GameControl;
using pawforge::log::Level;

// Every call the loop makes on the renderer and on the scenes, in order.
using CallLog = std::vector<std::string>;

// A renderer backend that draws nothing and logs each call it gets by name.
class OrderedRenderer final : public pawforge::GameRenderer {
 public:
  explicit OrderedRenderer(std::shared_ptr<CallLog> calls) : calls_(std::move(calls)) {}

  // Logging from a const method works because calls_ is a pointer: only the vector it points to
  // changes.
  const pawforge::DrawTransform& base_transform() const override {
    calls_->push_back("base_transform");
    return transform_;
  }
  std::expected<void, pawforge::PreparedStoreError> sync_sheet_store(pawforge::DataStore<pawforge::Sheet>&) override {
    calls_->push_back("sync_sheet_store");
    return {};
  }
  std::expected<void, pawforge::PreparedStoreError> sync_shader_store(
      pawforge::DataStore<pawforge::Shader>&) override {
    calls_->push_back("sync_shader_store");
    return {};
  }
  void draw_sprite(const pawforge::DrawSpriteInfo&) override { calls_->push_back("draw_sprite"); }
  void draw_fill(const pawforge::DrawFillInfo&) override { calls_->push_back("draw_fill"); }
  // The sizes are truncated to int, so a base size of 384.0f logs as "384".
  void recalculate_viewport(float width, float height) override {
    calls_->push_back("recalculate_viewport " + std::to_string(static_cast<int>(width)) + "x" +
                      std::to_string(static_cast<int>(height)));
  }
  void draw() override { calls_->push_back("draw"); }
  void present() override { calls_->push_back("present"); }
  void flush() override { calls_->push_back("flush"); }

  pawforge::DrawTransform transform_ = pawforge::DrawTransform::identity();

 private:
  std::shared_ptr<CallLog> calls_;
};

// A scene that logs what the loop asks of it and can ask for a switch or a
// quit from its think.
class ScriptedScene final : public pawforge::BaseScene {
 public:
  ScriptedScene(std::string name, std::shared_ptr<CallLog> calls) : name_(std::move(name)), calls_(std::move(calls)) {}

  // on_think runs after the log entry, so a switch or quit it asks for follows this think in the
  // log.
  void think(GameControl& control) override {
    ++thinks;
    calls_->push_back(name_ + ".think");
    if (on_think) {
      on_think(control);
    }
  }
  void draw(pawforge::Renderer&, const pawforge::DrawTransform&, float value) override {
    calls_->push_back(name_ + ".draw");
    // Keeps each interpolation value the loop hands to draw, so tests can check the tick fraction.
    interpolations.push_back(value);
  }
  void end(GameControl&) override { calls_->push_back(name_ + ".end"); }
  // These counts show up as "12 ent 40 com" in the profiling line.
  std::uint32_t entity_count() const override { return 12; }
  std::uint32_t component_count() const override { return 40; }

  int thinks = 0;
  std::vector<float> interpolations;
  std::function<void(GameControl&)> on_think;

 private:
  std::string name_;
  std::shared_ptr<CallLog> calls_;
};

// Only the event queue: the loop polls events without any window.
class SdlEvents {
 public:
  // SDL_Init returns 0 on success. A constructor cannot use ASSERT, so the result is kept and
  // SetUp checks it.
  SdlEvents() { initialised_ = SDL_Init(SDL_INIT_EVENTS) == 0; }
  ~SdlEvents() { SDL_Quit(); }
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;
  bool initialised_ = false;
};

// SDL_PushEvent returns 1 when the event was queued. The ASSERT only leaves this helper, not the
// calling test.
void push_event(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// What SDL posts on SIGTERM or SIGINT; the engine's event queue keeps the
// window's close request from posting it too.
SDL_Event signal_event() {
  // Value-initialising zeroes the whole union, so fields an event does not set read 0.
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

SDL_Event close_request_event() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  return event;
}

SDL_Event size_changed_event(int width, int height) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  event.window.data1 = width;
  event.window.data2 = height;
  return event;
}

// A nonzero repeat marks an auto-repeated key press.
SDL_Event key_down(SDL_Scancode scancode, Uint16 modifiers, Uint8 repeat) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  event.key.repeat = repeat;
  return event;
}

class MainLoopTest : public ::testing::Test {
 protected:
  // Each test gets its own log, a test game control and a scripted clock.
  MainLoopTest()
      : calls(std::make_shared<CallLog>()),
        game(pawforge_test::make_test_game_control()),
        clock(1us) {
    // Wrapping the OrderedRenderer sends every backend call the loop makes into calls.
    game.control.renderer = pawforge::Renderer(std::make_unique<OrderedRenderer>(calls));
    game.control.renderer.set_base_size(384, 224);
    auto first = std::make_unique<ScriptedScene>("placeholder", calls);
    current_scene = std::move(first);
    // Clears the log so that each test starts with it empty.
    calls->clear();
  }

  // Without the event queue, push_event and polling cannot work, so the test stops with SDL's
  // error.
  void SetUp() override { ASSERT_TRUE(events.initialised_) << SDL_GetError(); }

  // Acts like a scene's request for a switch: it fills next_scene and raises the flag. The
  // returned reference stays valid while next_scene or current_scene owns the scene.
  ScriptedScene& hand_over_scene(const std::string& name) {
    auto scene = std::make_unique<ScriptedScene>(name, calls);
    ScriptedScene& view = *scene;
    game.control.next_scene = std::move(scene);
    game.control.scene_switch_requested = true;
    return view;
  }

  // The loop is given the fixture's members, so what it changes there shows up in the test.
  pawforge::MainLoop loop(bool kiosk = false) {
    return pawforge::MainLoop(game.control, current_scene, timing, kiosk, clock);
  }

  // Declared first, so it is built before the other members and destroyed after them, and SDL_Quit
  // runs last.
  SdlEvents events;
  std::shared_ptr<CallLog> calls;
  pawforge_test::TestGameControl game;
  std::unique_ptr<pawforge::BaseScene> current_scene;
  pawforge_test::ScriptedClock clock;
  // Most tests replace this with a timing started at clock.now() before building the loop.
  pawforge::GameloopTiming timing{pawforge::Instant{}};
};

std::vector<std::string> calls_starting_with(const CallLog& calls, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    // rfind with position 0 only tries a match at the start, so this is a starts-with test.
    if (call.rfind(prefix, 0) == 0) {
      found.push_back(call);
    }
  }
  return found;
}

// The placeholder has not thought yet and nothing is due, so the frame runs no tick and draws
// nothing. The switch then ends the placeholder.
TEST_F(MainLoopTest, FirstFrameRunsNoTickDrawsNothingThenSwitches) {
  auto& logger = pawforge_test::capture_log();
  hand_over_scene("title");
  timing = pawforge::GameloopTiming(clock.now());
  auto main_loop = loop();
  ASSERT_TRUE(main_loop.run_frame());

  // The end comes after present, so the switch is done at the end of the frame.
  EXPECT_EQ(*calls, (CallLog{"flush", "present", "placeholder.end"}));
  EXPECT_FALSE(game.control.scene_switch_requested);
  EXPECT_FALSE(timing.has_thought);
  EXPECT_EQ(timing.accumulator, 0ns);
  ASSERT_NE(game.control.next_scene, nullptr);
  EXPECT_EQ(dynamic_cast<ScriptedScene*>(game.control.next_scene.get()), nullptr);  // a fresh placeholder
  std::vector<std::string> info = logger.messages(Level::Info);
  // The switch logs a NEW SCENE heading between two empty lines.
  EXPECT_EQ(info, (std::vector<std::string>{"", pawforge::heading_line("NEW SCENE"), ""}));
}

TEST_F(MainLoopTest, FrameDrawsInTheRendererProtocolOrderOnceTheSceneHasThought) {
  timing = pawforge::GameloopTiming(clock.now());
  // 16'666'666ns is about 1/60 s, one tick; the extra nanosecond puts the accumulator just past
  // it.
  timing.accumulator = 16'666'666ns + 1ns;  // one tick is due
  auto main_loop = loop();
  ASSERT_TRUE(main_loop.run_frame());
  // The order is: tick, both store syncs, draw, base transform for the scene, scene draw, then
  // flush and present.
  EXPECT_EQ(*calls, (CallLog{"placeholder.think", "sync_sheet_store", "sync_shader_store", "draw", "base_transform",
                             "placeholder.draw", "flush", "present"}));
}

TEST_F(MainLoopTest, LockedFramesRunOneTickEachAfterTheFirst) {
  timing = pawforge::GameloopTiming(clock.now());
  auto main_loop = loop();
  for (int frame = 0; frame < 4; ++frame) {
    ASSERT_TRUE(main_loop.run_frame());
  }
  auto& scene = dynamic_cast<ScriptedScene&>(*current_scene);
  // Four frames give three thinks, because the first frame has not thought and runs no tick.
  // Without interpolation, each draw gets 0 and every frame presents.
  EXPECT_EQ(scene.thinks, 3);
  EXPECT_EQ(scene.interpolations, (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(calls_starting_with(*calls, "present").size(), 4u);
}

TEST_F(MainLoopTest, InterpolatedFramesHandTheTickFractionToTheDraw) {
  game.control.interpolate = true;
  // With interpolation on and no fps limit, the draw gets a fraction of the next tick.
  game.control.fps_limit = std::nullopt;
  timing = pawforge::GameloopTiming(clock.now());
  // One tick runs and half a tick, 8'333'333ns, is left over; the draw receives -0.5.
  timing.accumulator = 16'666'666ns + 8'333'333ns;  // one and a half ticks
  auto main_loop = loop();
  ASSERT_TRUE(main_loop.run_frame());
  auto& scene = dynamic_cast<ScriptedScene&>(*current_scene);
  ASSERT_EQ(scene.interpolations.size(), 1u);
  EXPECT_NEAR(scene.interpolations[0], -0.5f, 0.001f);
}

TEST_F(MainLoopTest, SwitchEndsTheOldSceneAndStartsAFreshTiming) {
  timing = pawforge::GameloopTiming(clock.now());
  timing.accumulator = 16'666'666ns + 1ns;
  auto main_loop = loop();
  auto& first = dynamic_cast<ScriptedScene&>(*current_scene);
  // The switch is asked for from inside the tick, as a real scene would.
  first.on_think = [&](GameControl&) { hand_over_scene("play"); };
  ASSERT_TRUE(main_loop.run_frame());
  EXPECT_EQ(calls->back(), "placeholder.end");
  EXPECT_FALSE(timing.has_thought);
  // The switch starts a fresh timing: has_thought is false and nothing has built up.
  EXPECT_EQ(timing.accumulator, 0ns);

  // The new scene thinks once more than a tick has built up again: in the
  // second frame after the switch.
  calls->clear();
  ASSERT_TRUE(main_loop.run_frame());
  EXPECT_EQ(*calls, (CallLog{"flush", "present"}));
  ASSERT_TRUE(main_loop.run_frame());
  // The log was not cleared after the second frame, so index 2 is the first call of the third
  // frame.
  EXPECT_EQ(calls->at(2), "play.think");
}

TEST_F(MainLoopTest, EmptiedNextSceneSlotSwitchesToAPlaceholder) {
  game.control.next_scene.reset();
  // A switch with an empty slot still leaves a scene current and a new placeholder waiting.
  game.control.scene_switch_requested = true;
  timing = pawforge::GameloopTiming(clock.now());
  auto main_loop = loop();
  ASSERT_TRUE(main_loop.run_frame());
  ASSERT_NE(current_scene, nullptr);
  ASSERT_NE(game.control.next_scene, nullptr);
  auto& logger = pawforge_test::capture_log();
  current_scene->think(game.control);
  // The placeholder's think warns that no scene is loaded.
  EXPECT_EQ(logger.messages(Level::Warn), std::vector<std::string>{"No scene loaded in gameloop!"});
}

// With quit_requested set, run_frame returns false before it polls or draws, so the queued event
// stays.
TEST_F(MainLoopTest, QuitFlagEndsBeforePolling) {
  push_event(size_changed_event(800, 600));
  game.control.quit_requested = true;
  auto main_loop = loop();
  EXPECT_FALSE(main_loop.run_frame());
  EXPECT_TRUE(calls->empty());
  SDL_Event pending;
  // 1 means an event was still in the queue.
  EXPECT_EQ(SDL_PollEvent(&pending), 1);  // still queued
}

// A close request ends the frame at once, and the size change queued behind it is left unpolled.
TEST_F(MainLoopTest, CloseRequestLeavesAtOnceWithoutPollingTheRest) {
  push_event(close_request_event());
  push_event(size_changed_event(800, 600));
  auto main_loop = loop();
  EXPECT_FALSE(main_loop.run_frame());
  EXPECT_TRUE(calls->empty());
  SDL_Event pending;
  ASSERT_EQ(SDL_PollEvent(&pending), 1);
  EXPECT_EQ(pending.type, SDL_WINDOWEVENT);
}

// In kiosk mode, a close request is dropped and the frame runs on. SDL_QUIT still leaves before
// any draw, leaving the later event queued.
TEST_F(MainLoopTest, InKioskModeACloseRequestIsIgnoredAndASignalLeavesAtOnce) {
  push_event(close_request_event());
  timing = pawforge::GameloopTiming(clock.now());
  auto main_loop = loop(true);
  EXPECT_TRUE(main_loop.run_frame());
  EXPECT_EQ(*calls, (CallLog{"flush", "present"}));

  push_event(signal_event());
  push_event(size_changed_event(800, 600));
  EXPECT_FALSE(main_loop.run_frame());
  EXPECT_EQ(*calls, (CallLog{"flush", "present"}));
  SDL_Event pending;
  ASSERT_EQ(SDL_PollEvent(&pending), 1);
  EXPECT_EQ(pending.type, SDL_WINDOWEVENT);
}

TEST_F(MainLoopTest, SizeChangeRecalculatesWithTheBaseSize) {
  push_event(size_changed_event(1920, 1080));
  timing = pawforge::GameloopTiming(clock.now());
  auto main_loop = loop();
  ASSERT_TRUE(main_loop.run_frame());
  // The viewport is recalculated from the 384x224 base size, not the event's 1920x1080, and before
  // any other call of the frame.
  EXPECT_EQ(calls->front(), "recalculate_viewport 384x224");
}

// run ends on the close request in its first frame, then ends the current placeholder. START and
// END headings are logged around it.
TEST_F(MainLoopTest, RunLogsStartAndEndAndEndsTheCurrentScene) {
  auto& logger = pawforge_test::capture_log();
  hand_over_scene("title");
  push_event(close_request_event());
  loop().run();
  EXPECT_EQ(*calls, (CallLog{"placeholder.end"}));
  const std::vector<std::string> expected = {"", pawforge::heading_line("START GAMELOOP"), "",
                                             "", pawforge::heading_line("END GAMELOOP"), ""};
  EXPECT_EQ(logger.messages(Level::Info), expected);
  // The waiting scene is not ended: it never became current.
  EXPECT_NE(game.control.next_scene, nullptr);
}

TEST_F(MainLoopTest, ProfilingLineAfterASecondOfFrames) {
  auto& logger = pawforge_test::capture_log();
  timing = pawforge::GameloopTiming(clock.now());
  auto main_loop = loop();
  // Frames run until the first debug line appears, about one second of scripted time.
  while (logger.messages(Level::Debug).empty()) {
    ASSERT_TRUE(main_loop.run_frame());
  }
  const std::string line = logger.messages(Level::Debug).front();
  // The line begins with the scene's entity and component counts and 60 frames.
  EXPECT_EQ(line.rfind("12 ent 40 com  |  60 / ", 0), 0u) << line;
  EXPECT_TRUE(logger.messages(Level::Warn).empty());
}

TEST_F(MainLoopTest, SlowSceneWarnsThatTheGameIsSlowingDown) {
  auto& logger = pawforge_test::capture_log();
  timing = pawforge::GameloopTiming(clock.now());
  // Three ticks are due. Each think pushes the clock 20ms, more than a tick, yet only one think
  // runs in this frame.
  timing.accumulator = 3 * 16'666'666ns;
  auto& scene = dynamic_cast<ScriptedScene&>(*current_scene);
  scene.on_think = [&](GameControl&) { clock.time += 20ms; };
  auto main_loop = loop();
  ASSERT_TRUE(main_loop.run_frame());
  EXPECT_EQ(scene.thinks, 1);
  while (logger.messages(Level::Debug).empty()) {
    ASSERT_TRUE(main_loop.run_frame());
  }
  EXPECT_EQ(logger.messages(Level::Warn), std::vector<std::string>{"Too much CPU work, game is slowing down!"});
}

// A backend whose sheet store sync always fails and whose other calls do nothing.
class FailingSheetSync final : public pawforge::GameRenderer {
 public:
  const pawforge::DrawTransform& base_transform() const override { return transform_; }
  std::expected<void, pawforge::PreparedStoreError> sync_sheet_store(pawforge::DataStore<pawforge::Sheet>&) override {
    return std::unexpected(pawforge::PreparedStoreError::WrongDataStore);
  }
  std::expected<void, pawforge::PreparedStoreError> sync_shader_store(
      pawforge::DataStore<pawforge::Shader>&) override {
    return {};
  }
  void draw_sprite(const pawforge::DrawSpriteInfo&) override {}
  void draw_fill(const pawforge::DrawFillInfo&) override {}
  void recalculate_viewport(float, float) override {}
  void draw() override {}
  void present() override {}
  void flush() override {}

 private:
  pawforge::DrawTransform transform_ = pawforge::DrawTransform::identity();
};

TEST_F(MainLoopTest, FailedSheetSyncIsFatal) {
  game.control.renderer = pawforge::Renderer(std::make_unique<FailingSheetSync>());
  timing = pawforge::GameloopTiming(clock.now());
  timing.accumulator = 16'666'666ns + 1ns;
  auto main_loop = loop();
  // The failed sync stops the game with a message that names the error.
  PF_EXPECT_FATAL(main_loop.run_frame(), "GPU sheet store sync failed: WrongDataStore");
}

struct EventCase {
  const char* name;
  SDL_Event event;
  bool kiosk;
  EventAction expected;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// Kiosk mode drops close requests and Alt+Return, but not signals or size changes. Alt+Return
// toggles fullscreen only for the main Return key and a first press, with either Alt and any other
// modifiers.
const EventCase EVENT_CASES[] = {
    {"close_request", close_request_event(), false, EventAction::LeaveLoop},
    {"close_request_in_kiosk_mode", close_request_event(), true, EventAction::Ignore},
    {"signal", signal_event(), false, EventAction::LeaveLoop},
    {"signal_in_kiosk_mode", signal_event(), true, EventAction::LeaveLoop},
    {"size_change", size_changed_event(10, 10), false, EventAction::RecalculateViewport},
    {"size_change_in_kiosk_mode", size_changed_event(10, 10), true, EventAction::RecalculateViewport},
    {"left_alt_return", key_down(SDL_SCANCODE_RETURN, KMOD_LALT, 0), false, EventAction::ToggleFullscreen},
    {"right_alt_return", key_down(SDL_SCANCODE_RETURN, KMOD_RALT, 0), false, EventAction::ToggleFullscreen},
    {"alt_return_with_more_modifiers", key_down(SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LSHIFT, 0), false,
     EventAction::ToggleFullscreen},
    {"alt_return_repeat", key_down(SDL_SCANCODE_RETURN, KMOD_LALT, 1), false, EventAction::Ignore},
    {"alt_return_in_kiosk_mode", key_down(SDL_SCANCODE_RETURN, KMOD_LALT, 0), true, EventAction::Ignore},
    {"return_without_alt", key_down(SDL_SCANCODE_RETURN, KMOD_LCTRL, 0), false, EventAction::Ignore},
    {"alt_keypad_enter", key_down(SDL_SCANCODE_KP_ENTER, KMOD_LALT, 0), false, EventAction::Ignore},
};

class WindowEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(WindowEvents, DecideTheLoopsAction) {
  const EventCase& c = GetParam();
  // The action depends only on the event and the kiosk flag; no loop is involved.
  EXPECT_EQ(pawforge::action_for_event(c.event, c.kiosk), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowEvents, ::testing::ValuesIn(EVENT_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Only SIZE_CHANGED leads to a viewport change, so RESIZED is ignored, and key releases never
// toggle fullscreen.
TEST(WindowEvents, OtherWindowEventsAndKeyReleasesAreIgnored) {
  SDL_Event resized = size_changed_event(10, 10);
  resized.window.event = SDL_WINDOWEVENT_RESIZED;
  EXPECT_EQ(pawforge::action_for_event(resized, false), EventAction::Ignore);
  SDL_Event released = key_down(SDL_SCANCODE_RETURN, KMOD_LALT, 0);
  released.type = SDL_KEYUP;
  EXPECT_EQ(pawforge::action_for_event(released, false), EventAction::Ignore);
}

}  // namespace
