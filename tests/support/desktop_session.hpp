#pragma once

// What a developer's desktop session puts beside the tests, which CI's
// machine has not: a runtime folder (XDG_RUNTIME_DIR) with the session's
// Wayland socket, named in WAYLAND_DISPLAY. This one takes connections and
// never answers, as a busy or stuck compositor would, so a program that
// reaches it waits until killed instead of passing by chance.

#include "support/scoped_environment.hpp"
#include "support/temporary_folder.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace pawforge_test {

class DesktopSession {
 public:
  DesktopSession() {
    const std::string path = (runtime_folder_.path() / "wayland-0").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
      ADD_FAILURE() << "socket path too long: " << path;
      return;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Never accepted: the kernel completes each connection into the
    // backlog, and nothing ever reads what the client sends.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, SOMAXCONN) != 0) {
      ADD_FAILURE() << "session socket " << path << ": " << std::strerror(errno);
      return;
    }
    environment_.emplace(
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_folder_.path().string(), "WAYLAND_DISPLAY=wayland-0"},
        std::vector<std::string>{});
  }

  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  ~DesktopSession() {
    if (socket_ >= 0) {
      ::close(socket_);
    }
  }

 private:
  TemporaryFolder runtime_folder_{"pawforge-session"};
  int socket_ = -1;
  std::optional<ScopedEnvironment> environment_;
};

}  // namespace pawforge_test
