/*
 * Tracks named actions across logic ticks. Input holds the actions by name; each update reads one
 * KeySource, and every action records whether any of its keys is held, its state in the previous
 * tick and how many ticks that state has lasted. The queries compare the current and previous
 * states, and an action never bound reads false in all of them.
 */
#include "gameloop/input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace pawforge {

bool KeyboardStateSource::is_down(std::string_view key_name) const {
  // SDL reads the name up to its first NUL, which would make it a shorter name.
  if (key_name.find('\0') != std::string_view::npos) {
    return false;
  }
  // Copied to get the NUL-terminated string that SDL needs.
  const std::string name(key_name);
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  if (code == SDL_SCANCODE_UNKNOWN) {
    return false;
  }
  const auto index = static_cast<std::size_t>(code);
  // The bounds check keeps a scancode beyond SDL's reported length from reading past the state.
  return index < state_.size() && state_[index] != 0;
}

void InputAction::add_key(std::string_view key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    keys.emplace_back(key);
  }
}

void InputAction::update(const KeySource& keys_now) {
  const bool now = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return keys_now.is_down(key); });
  down_last = down;
  if (now != down) {
    down = now;
    // A key held for three ticks reads 1, 2, 3; on release the count starts again at 1.
    state_frames = 1;
  } else {
    ++state_frames;
  }
}

void Input::add_bind(std::string_view action, std::string_view key) {
  auto it = actions_.find(action);
  if (it == actions_.end()) {
    it = actions_.emplace(std::string(action), InputAction{}).first;
  }
  it->second.add_key(key);
}

void Input::update() {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  // A null state or a non-positive count gives an empty span, in which every key reads up.
  const std::size_t length = state != nullptr && count > 0 ? static_cast<std::size_t>(count) : 0;
  update(KeyboardStateSource({state, length}));
}

void Input::update(const KeySource& keys_now) {
  for (auto& [name, action] : actions_) {
    action.update(keys_now);
  }
}

const InputAction* Input::find(std::string_view action) const {
  const auto it = actions_.find(action);
  return it == actions_.end() ? nullptr : &it->second;
}

bool Input::down(std::string_view action) const {
  const InputAction* a = find(action);
  return a != nullptr && a->down;
}

bool Input::was_down(std::string_view action) const {
  const InputAction* a = find(action);
  return a != nullptr && a->down_last;
}

bool Input::pressed(std::string_view action) const {
  const InputAction* a = find(action);
  // True only for the single tick in which the action went down.
  return a != nullptr && a->down && !a->down_last;
}

bool Input::released(std::string_view action) const {
  const InputAction* a = find(action);
  return a != nullptr && !a->down && a->down_last;
}

}  // namespace pawforge
