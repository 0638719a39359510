#include "base/line_output.hpp"

#include <fmt/core.h>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace pawforge {
namespace {

// Hands `bytes` to `one_write` until all went out or it refuses (it never
// waits, so a refusal means no room now, or no output at all).
template <class OneWrite>
std::size_t write_until_refused(std::string_view bytes, OneWrite&& one_write) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t written = one_write(bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
    } else if (written == 0 || errno != EINTR) {
      break;
    }
  }
  return sent;
}

bool has_room_now(int descriptor) {
  pollfd wanted{descriptor, POLLOUT, 0};
  return ::poll(&wanted, 1, 0) == 1 && (wanted.revents & POLLOUT) != 0;
}

// A new open file on what `descriptor` names, non-blocking and all the
// process's own, or -1. Never a standard stream's number: one that is closed
// now must stay free for its own.
int open_own_handle(int descriptor) {
  const std::string path = fmt::format("/proc/self/fd/{}", descriptor);
  // O_NOCTTY: opening a terminal must not make it the process's controlling
  // terminal.
  const int handle = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0 || handle > STDERR_FILENO) {
    return handle;
  }
  const int moved = ::fcntl(handle, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(handle);
  return moved;
}

std::size_t newlines_in(std::string_view text) { return static_cast<std::size_t>(std::ranges::count(text, '\n')); }

std::string dropped_note(std::uint64_t count) {
  if (count == 1) {
    return "(1 line could not be written and was dropped)\n";
  }
  return fmt::format("({} lines could not be written and were dropped)\n", count);
}

}  // namespace

LineOutput::LineOutput(int descriptor) : descriptor_(descriptor) {}

LineOutput::~LineOutput() { close_own_handle(); }

bool LineOutput::write(std::string_view text) {
  const std::lock_guard lock(mutex_);
  follow_descriptor();
  std::string payload;
  if (line_cut_) {
    payload.push_back('\n');
  }
  if (dropped_ > 0) {
    payload += dropped_note(dropped_);
  }
  const std::size_t note_size = payload.size();
  payload.append(text);
  const std::size_t sent = send_now(payload);
  if (sent > 0) {
    line_cut_ = payload[sent - 1] != '\n';
  }
  // Every line that did not go out whole counts, the cut one too: its end
  // is among the bytes left.
  if (sent >= note_size) {
    dropped_ = 0;
  }
  dropped_ += newlines_in(std::string_view(payload).substr(std::max(sent, note_size)));
  return sent == payload.size();
}

void LineOutput::follow_descriptor() {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) {
    close_own_handle();
    known_ = false;
    route_ = Route::None;
    return;
  }
  const Identity now{status.st_dev, status.st_ino};
  if (known_ && now == identity_) {
    return;
  }
  close_own_handle();
  known_ = true;
  identity_ = now;
  choose_route(status.st_mode & S_IFMT, ::fcntl(descriptor_, F_GETFL));
}

void LineOutput::choose_route(mode_t type, int status_flags) {
  if (status_flags == -1) {
    route_ = Route::None;
    return;
  }
  // A read-only descriptor fails every write, as it should: a handle of the
  // process's own would write where this one cannot. One that is
  // non-blocking already never waits.
  if ((status_flags & O_ACCMODE) == O_RDONLY || (status_flags & O_NONBLOCK) != 0) {
    route_ = Route::Direct;
    return;
  }
  switch (type) {
    case S_IFREG:
    case S_IFBLK: route_ = Route::Direct; return;
    case S_IFSOCK: route_ = Route::Socket; return;
    case S_IFIFO: break;
    case S_IFCHR:
      if (::isatty(descriptor_) == 1) {
        break;
      }
      route_ = Route::Polled;
      return;
    default: route_ = Route::Polled; return;
  }
  own_handle_ = open_own_handle(descriptor_);
  route_ = own_handle_ >= 0 ? Route::OwnHandle : Route::Polled;
}

void LineOutput::close_own_handle() {
  if (own_handle_ >= 0) {
    ::close(own_handle_);
    own_handle_ = -1;
  }
}

std::size_t LineOutput::send_now(std::string_view bytes) {
  switch (route_) {
    case Route::None: return 0;
    case Route::Direct:
      return write_until_refused(bytes, [this](const char* data, std::size_t size) {
        return ::write(descriptor_, data, size);
      });
    case Route::OwnHandle:
      return write_until_refused(bytes, [this](const char* data, std::size_t size) {
        return ::write(own_handle_, data, size);
      });
    case Route::Socket:
      return write_until_refused(bytes, [this](const char* data, std::size_t size) {
        return ::send(descriptor_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
      });
    case Route::Polled:
      // With room reported, a pipe takes PIPE_BUF bytes without waiting.
      return write_until_refused(bytes, [this](const char* data, std::size_t size) -> ssize_t {
        if (!has_room_now(descriptor_)) {
          errno = EAGAIN;
          return -1;
        }
        return ::write(descriptor_, data, std::min<std::size_t>(size, PIPE_BUF));
      });
  }
  return 0;
}

LineOutput& standard_output() {
  static LineOutput& output = *new LineOutput(STDOUT_FILENO);
  return output;
}

LineOutput& standard_error() {
  static LineOutput& output = *new LineOutput(STDERR_FILENO);
  return output;
}

}  // namespace pawforge
