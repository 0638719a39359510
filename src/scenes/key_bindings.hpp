#pragma once

// The game's keys: which SDL key names hold which of the actions the rules
// ask for.

#include <string_view>

namespace pawforge {
class Input;
}  // namespace pawforge

namespace grovewheel {

struct KeyBinding {
  std::string_view action;
  std::string_view key;  // an SDL key name
};

// Bound in this order. SDL knows no key named "enter" (the keypad's is
// "Keypad Enter"), so that row never holds "start" and the keypad's Enter does
// nothing, as the README says. The Alt keys hold "dont_start", which keeps
// Alt+Return, the fullscreen toggle, from starting a round.
inline constexpr KeyBinding KEY_BINDINGS[] = {
    {"up", "up"},          {"down", "down"},       {"ollie", "space"},
    {"seed", "left ctrl"}, {"seed", "right ctrl"}, {"start", "return"},
    {"start", "enter"},    {"dont_start", "left alt"}, {"dont_start", "right alt"},
};

// Binds every row of KEY_BINDINGS, in order.
void bind_game_keys(pawforge::Input& input);

}  // namespace grovewheel
