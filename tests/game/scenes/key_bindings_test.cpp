#include "scenes/key_bindings.hpp"

#include "gameloop/input.hpp"
#include "support/readme_text.hpp"
#include "systems/scene_switch.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace grovewheel {
namespace {

bool sdl_knows(std::string_view key) {
  return SDL_GetScancodeFromName(std::string(key).c_str()) != SDL_SCANCODE_UNKNOWN;
}

TEST(GameKeyTable, SdlKnowsEveryKeyNameButEnter) {
  for (const auto& [action, key] : KEY_BINDINGS) {
    if (key != "enter") {
      EXPECT_TRUE(sdl_knows(key)) << action << " is bound to \"" << key << "\"";
    }
  }
}

// The table binds "enter" to "start", but SDL has no key of that name: the
// row holds nothing, and the keypad's Enter does not start a round.
TEST(GameKeyTable, EnterIsBoundToStartThoughSdlDoesNotKnowIt) {
  const auto enter = std::ranges::find(KEY_BINDINGS, std::string_view("enter"), &KeyBinding::key);
  ASSERT_NE(enter, std::ranges::end(KEY_BINDINGS));
  EXPECT_EQ(enter->action, "start");
  EXPECT_FALSE(sdl_knows("enter"));
}

// Keys held together, the README's text of the key they try, the actions
// they hold down among the game's, and whether they start a round.
struct HeldKeysCase {
  const char* name;
  std::vector<SDL_Scancode> held;
  std::string_view readme_key;
  std::set<std::string_view> down;
  bool starts_round;
};
void PrintTo(const HeldKeysCase& c, std::ostream* os) { *os << c.name; }

// In the order of the README's table.
const HeldKeysCase HELD_KEYS_CASES[] = {
    {"return", {SDL_SCANCODE_RETURN}, "Return", {"start"}, true},
    {"keypad_enter", {SDL_SCANCODE_KP_ENTER}, "Return", {}, false},
    {"up", {SDL_SCANCODE_UP}, "Up / Down", {"up"}, false},
    {"down", {SDL_SCANCODE_DOWN}, "Up / Down", {"down"}, false},
    {"space", {SDL_SCANCODE_SPACE}, "Space", {"ollie"}, false},
    {"left_ctrl", {SDL_SCANCODE_LCTRL}, "Left Ctrl / Right Ctrl", {"seed"}, false},
    {"right_ctrl", {SDL_SCANCODE_RCTRL}, "Left Ctrl / Right Ctrl", {"seed"}, false},
    {"left_alt_return", {SDL_SCANCODE_LALT, SDL_SCANCODE_RETURN}, "Alt + Return", {"start", "dont_start"}, false},
    {"right_alt_return", {SDL_SCANCODE_RALT, SDL_SCANCODE_RETURN}, "Alt + Return", {"start", "dont_start"}, false},
};

// The game's bindings, read once from a keyboard state with the row's keys
// held.
class GameKeys : public ::testing::TestWithParam<HeldKeysCase> {
 protected:
  GameKeys() {
    bind_game_keys(input);
    std::array<std::uint8_t, SDL_NUM_SCANCODES> state{};
    for (const SDL_Scancode code : GetParam().held) {
      state.at(code) = 1;
    }
    input.update(pawforge::KeyboardStateSource(state));
  }

  pawforge::Input input;
};

TEST_P(GameKeys, HoldExactlyTheirActions) {
  const HeldKeysCase& c = GetParam();
  std::set<std::string_view> down;
  for (const auto& [action, key] : KEY_BINDINGS) {
    if (input.down(action)) {
      down.insert(action);
    }
  }
  EXPECT_EQ(down, c.down);
  EXPECT_EQ(start_pressed(input), c.starts_round);
}

INSTANTIATE_TEST_SUITE_P(ReadmeKeys, GameKeys, ::testing::ValuesIn(HELD_KEYS_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// The key column of the README's "## Playing" table, row by row.
std::vector<std::string> readme_playing_keys() {
  std::istringstream rows(
      pawforge_test::readme_text_after(GROVEWHEEL_README, "## Playing\n\n| key | action |\n|---|---|\n"));
  std::vector<std::string> keys;
  for (std::string row; std::getline(rows, row) && row.starts_with("| ");) {
    keys.push_back(row.substr(2, row.find(" |", 2) - 2));
  }
  return keys;
}

// So that the README's table and the rows above cannot drift apart.
TEST(ReadmePlayingTable, ListsTheKeysTheRowsTryInTheirOrder) {
  std::vector<std::string> tried;
  for (const HeldKeysCase& c : HELD_KEYS_CASES) {
    if (std::ranges::find(tried, c.readme_key) == tried.end()) {
      tried.emplace_back(c.readme_key);
    }
  }
  EXPECT_EQ(readme_playing_keys(), tried);
}

}  // namespace
}  // namespace grovewheel
