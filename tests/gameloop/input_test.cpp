/*
 * Tests Input and KeyboardStateSource. Input maps an action name to an ordered list of key names.
 * Each update from a KeySource sets down, was_down, pressed and released, and counts state_frames,
 * the ticks spent in the current up or down state. KeyboardStateSource answers is_down for a key
 * name from an SDL keyboard state array of a given length. HeldKeys is a scripted KeySource whose
 * held set lists the names that read as down. read() takes all five readings of one action, so a
 * whole tick is compared in one EXPECT.
 */
#include "gameloop/input.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using pawforge::Input;

class HeldKeys final : public pawforge::KeySource {
 public:
  std::set<std::string> held;
  // The set is keyed by std::string, so the view is copied into a string for contains().
  bool is_down(std::string_view key_name) const override { return held.contains(std::string(key_name)); }
};

struct Reading {
  bool down;
  bool was_down;
  bool pressed;
  bool released;
  std::uint64_t state_frames;
  bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* os) {
  *os << "{down " << r.down << ", was_down " << r.was_down << ", pressed " << r.pressed << ", released "
      << r.released << ", frames " << r.state_frames << "}";
}

// An unbound action has no entry, so its frame count reads as 0.
Reading read(const Input& input, std::string_view action) {
  const auto* a = input.find(action);
  return {input.down(action), input.was_down(action), input.pressed(action), input.released(action),
          a != nullptr ? a->state_frames : 0};
}

TEST(InputAction, HoldForThreeTicksThenRelease) {
  Input input;
  input.add_bind("ollie", "Space");
  HeldKeys keys;
  keys.held = {"Space"};
  // While the key is held, state_frames counts 1, 2, 3, and pressed is true only on the first
  // tick.
  const std::vector<Reading> expected_held = {
      {true, false, true, false, 1}, {true, true, false, false, 2}, {true, true, false, false, 3}};
  for (const Reading& expected : expected_held) {
    input.update(keys);
    EXPECT_EQ(read(input, "ollie"), expected);
  }
  keys.held.clear();
  input.update(keys);
  // On the release tick, released is true and the count restarts at 1. One tick later, was_down is
  // false too.
  EXPECT_EQ(read(input, "ollie"), (Reading{false, true, false, true, 1}));
  input.update(keys);
  EXPECT_EQ(read(input, "ollie"), (Reading{false, false, false, false, 2}));
}

TEST(InputAction, TwoKeysOnOneActionStayDownWhileEitherIsHeld) {
  Input input;
  input.add_bind("up", "Up");
  input.add_bind("up", "W");
  HeldKeys keys;
  keys.held = {"Up", "W"};
  input.update(keys);
  keys.held = {"W"};
  input.update(keys);
  // Letting go of one of two held keys keeps the action down without a new press, and its count
  // goes on to 2.
  EXPECT_EQ(read(input, "up"), (Reading{true, true, false, false, 2}));
}

// pressed holds for one update only, even when two updates run with no frame between them.
TEST(InputAction, TwoTicksInOneFrameSeePressedOnlyOnTheFirst) {
  Input input;
  input.add_bind("start", "Return");
  HeldKeys keys;
  keys.held = {"Return"};
  input.update(keys);
  EXPECT_TRUE(input.pressed("start"));
  input.update(keys);
  EXPECT_FALSE(input.pressed("start"));
  EXPECT_TRUE(input.down("start"));
}

TEST(InputAction, BindingIsKeptInOrderWithoutDuplicates) {
  Input input;
  input.add_bind("seed", "X");
  input.add_bind("seed", "Left Shift");
  // The repeated "X" is dropped and the first order kept. The same key can still be bound to
  // another action.
  input.add_bind("seed", "X");
  input.add_bind("ollie", "X");
  ASSERT_NE(input.find("seed"), nullptr);
  EXPECT_EQ(input.find("seed")->keys, (std::vector<std::string>{"X", "Left Shift"}));
  EXPECT_EQ(input.find("ollie")->keys, (std::vector<std::string>{"X"}));
}

TEST(InputAction, UnboundActionReadsAsNotDown) {
  const Input input;
  EXPECT_EQ(input.find("dont_start"), nullptr);
  EXPECT_EQ(read(input, "dont_start"), (Reading{false, false, false, false, 0}));
}

// SDL's own keyboard state, as Input::update() reads it: no key is held
// before SDL has seen an event, and names SDL does not know, or that carry a
// NUL byte, never read as down.
TEST(KeyboardStateSource, UnknownAndNulNamesAreNeverDownInSdlsState) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  ASSERT_NE(state, nullptr);
  // The span is sized by the count SDL reports for its state array.
  const pawforge::KeyboardStateSource keys({state, static_cast<std::size_t>(count)});
  EXPECT_FALSE(keys.is_down("Not A Key"));
  EXPECT_FALSE(keys.is_down(std::string("Return\0", 7)));
  EXPECT_FALSE(keys.is_down("Return"));

  Input input;
  input.add_bind("start", "Not A Key");
  // The no-argument update reads SDL's own keyboard state. Even an action that was never down
  // counts its first tick, so frames reads 1.
  input.update();
  EXPECT_EQ(read(input, "start"), (Reading{false, false, false, false, 1}));
}

struct StateCase {
  const char* name;
  std::string key_name;
  std::vector<SDL_Scancode> held;
  std::size_t state_length;  // the bytes of the state the source is given
  bool down;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// The rows of a name that must not read as down hold the byte a missing check
// would read: scancode 0, which SDL gives a name it does not know, and Return,
// the name SDL would read up to the NUL and the first byte past the short state.
const StateCase STATE_CASES[] = {
    {"held_key", "Return", {SDL_SCANCODE_RETURN}, SDL_NUM_SCANCODES, true},
    {"name_in_any_case", "left ctrl", {SDL_SCANCODE_LCTRL}, SDL_NUM_SCANCODES, true},
    {"another_key_held", "Return", {SDL_SCANCODE_KP_ENTER}, SDL_NUM_SCANCODES, false},
    {"unknown_name", "Not A Key", {SDL_SCANCODE_UNKNOWN}, SDL_NUM_SCANCODES, false},
    {"nul_in_name", std::string("Return\0", 7), {SDL_SCANCODE_RETURN}, SDL_NUM_SCANCODES, false},
    {"scancode_past_the_state", "Return", {SDL_SCANCODE_RETURN}, SDL_SCANCODE_RETURN, false},
};

class ScriptedState : public ::testing::TestWithParam<StateCase> {};

TEST_P(ScriptedState, ReadsTheNamedScancode) {
  const StateCase& c = GetParam();
  // Zeroed so that only the row's held scancodes read 1. at() throws if a code lies outside the
  // array.
  std::array<std::uint8_t, SDL_NUM_SCANCODES> state{};
  for (const SDL_Scancode code : c.held) {
    state.at(code) = 1;
  }
  // state_length can be shorter than the array. In scancode_past_the_state it equals Return's
  // scancode, so Return is the first byte past the span and must read as up.
  const pawforge::KeyboardStateSource keys({state.data(), c.state_length});
  // Names match in any letter case ("left ctrl" finds Left Ctrl), and Return does not match keypad
  // Enter.
  EXPECT_EQ(keys.is_down(c.key_name), c.down);
}

INSTANTIATE_TEST_SUITE_P(KeyboardStateSource, ScriptedState, ::testing::ValuesIn(STATE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
