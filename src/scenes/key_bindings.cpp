/*
 * One add_bind call per row; an action with two rows gets two calls.
 */
#include "scenes/key_bindings.hpp"

#include "gameloop/input.hpp"

namespace grovewheel {

void bind_game_keys(pawforge::Input& input) {
  for (const auto& [action, key] : KEY_BINDINGS) {
    input.add_bind(action, key);
  }
}

}  // namespace grovewheel
