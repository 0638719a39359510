#pragma once

// No display for a test or the program it starts, wherever the tests run.
// Unsetting DISPLAY and WAYLAND_DISPLAY is not enough beside a desktop
// session: libwayland then connects to `wayland-0` in XDG_RUNTIME_DIR, the
// session's own folder, and SDL reaches the session's display or waits on
// its socket. So the runtime folder is an empty private one, and
// WAYLAND_SOCKET, a connection handed down by a compositor, goes too.

#include "support/temporary_folder.hpp"

#include <string>
#include <vector>

namespace pawforge_test {

// The empty runtime folder lives as long as the object.
class NoDisplay {
 public:
  // "NAME=value" entries to set, `more` after them.
  std::vector<std::string> variables_to_set(std::vector<std::string> more = {}) const {
    more.insert(more.begin(), "XDG_RUNTIME_DIR=" + runtime_folder_.path().string());
    return more;
  }

  // Names of variables to unset, `more` after them.
  static std::vector<std::string> variables_to_unset(std::vector<std::string> more = {}) {
    more.insert(more.begin(), {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"});
    return more;
  }

 private:
  TemporaryFolder runtime_folder_{"pawforge-no-session"};
};

}  // namespace pawforge_test
