#pragma once

// What a developer's desktop session puts beside the tests, which CI's
// machine has not: a runtime folder (XDG_RUNTIME_DIR) with the session's
// Wayland socket, named in WAYLAND_DISPLAY. This one takes connections and
// never answers, as a busy or stuck compositor would, so a program that
// reaches it waits until killed instead of passing by chance; the session
// then says so when it ends.

#include "support/scoped_environment.hpp"
#include "support/temporary_folder.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pawforge_test {

// How the session names its socket in WAYLAND_DISPLAY. Desktops set either;
// libwayland follows an absolute path whatever XDG_RUNTIME_DIR says.
enum class WaylandDisplayForm { Relative, Absolute };

inline void PrintTo(WaylandDisplayForm form, std::ostream* os) {
  *os << (form == WaylandDisplayForm::Relative ? "relative" : "absolute");
}

class DesktopSession {
 public:
  explicit DesktopSession(WaylandDisplayForm form) {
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
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_folder_.path().string(),
                                 "WAYLAND_DISPLAY=" + (form == WaylandDisplayForm::Absolute ? path : "wayland-0")},
        std::vector<std::string>{});
  }

  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // A connection still waiting in the backlog outlives the program that
  // made it, so this holds after that program was killed.
  ~DesktopSession() {
    if (socket_ < 0) {
      return;
    }
    pollfd waiting{socket_, POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 0), 0) << "a program connected to the desktop session's Wayland socket";
    ::close(socket_);
  }

 private:
  // Directly below /tmp, not TMPDIR: the socket's whole path has to fit in
  // a socket address (108 bytes), for libwayland too, or a program that
  // follows WAYLAND_DISPLAY would fail to connect instead of reaching the
  // session. A desktop's own runtime folder (/run/user/ID) is as short.
  TemporaryFolder runtime_folder_{"pawforge-session", "/tmp"};
  int socket_ = -1;
  std::optional<ScopedEnvironment> environment_;
};

}  // namespace pawforge_test
