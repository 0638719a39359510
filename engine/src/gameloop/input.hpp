#pragma once

// Named input actions: game rules ask for "ollie" or "start", never for keys.
// Every action is refreshed from the keyboard once per logic tick.

#include "base/text_map.hpp"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pawforge {

// Where `Input::update` reads the keys from: SDL's keyboard state in the
// game, a scripted set of keys in tests.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // True when the key with this SDL key name is held; unknown names never are.
  virtual bool is_down(std::string_view key_name) const = 0;
};

// A keyboard state as SDL_GetKeyboardState gives it, one byte per scancode,
// read through SDL's names: each name is resolved with SDL_GetScancodeFromName
// at every call (nothing cached). A name with a NUL byte or unknown to SDL is
// never down, nor is a scancode past the end of the state.
class KeyboardStateSource final : public KeySource {
 public:
  explicit KeyboardStateSource(std::span<const std::uint8_t> state) : state_(state) {}
  bool is_down(std::string_view key_name) const override;

 private:
  std::span<const std::uint8_t> state_;
};

struct InputAction {
  std::uint64_t state_frames = 0;  // logic ticks in the current state, the first counting 1
  std::vector<std::string> keys;   // in binding order, no duplicates
  bool down = false;
  bool down_last = false;

  void add_key(std::string_view key);
  void update(const KeySource& keys_now);
};

class Input {
 public:
  void add_bind(std::string_view action, std::string_view key);

  // Refreshes every action from SDL's keyboard state.
  void update();
  void update(const KeySource& keys_now);

  // The action, or nullptr when it was never bound.
  const InputAction* find(std::string_view action) const;

  bool down(std::string_view action) const;
  bool was_down(std::string_view action) const;
  bool pressed(std::string_view action) const;
  bool released(std::string_view action) const;

 private:
  TextMap<InputAction> actions_;
};

}  // namespace pawforge
