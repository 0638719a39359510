#pragma once

// Lines to an output that the process never waits on. A launcher that reads
// the output only at the end, a terminal paused with Ctrl-S or a log shipper
// that hangs would otherwise stop the game in the middle of a frame, and with
// it the loop that answers SIGTERM. A line the output cannot take now is
// dropped; the next line that goes out is preceded by one that says how many
// were.

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <string_view>

namespace pawforge {

class LineOutput {
 public:
  // Writes to `descriptor`, which stays the caller's: its flags are never
  // changed, since they belong to the open file that the shell or the reader
  // shares, and would stay changed after the process ends.
  explicit LineOutput(int descriptor);
  ~LineOutput();

  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  // Writes `text` (whole lines, each ending in '\n') at once, or drops it.
  // True when all of it went out. Safe to call from any thread. After lines
  // were dropped, "(N lines could not be written and were dropped)\n" (or
  // the singular) goes out first.
  bool write(std::string_view text);

 private:
  // How a write to the descriptor is kept from waiting, chosen by what the
  // descriptor is.
  enum class Route {
    // Closed: every line is dropped.
    None,
    // A regular file or a block device takes every line at once (or fails,
    // on a full disk); a descriptor that is non-blocking already returns.
    Direct,
    // A pipe or a terminal: a non-blocking open file of the process's own
    // on the same pipe or terminal.
    OwnHandle,
    // A socket: each send is non-blocking on its own.
    Socket,
    // Anything else, or a pipe or terminal that cannot be opened again:
    // written only while poll reports room, at most PIPE_BUF bytes at a time.
    Polled,
  };

  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
  };

  // Chooses the route again when the descriptor now names another file
  // (a test or a caller redirected it since the last line).
  void follow_descriptor();
  void choose_route(mode_t type, int status_flags);
  void close_own_handle();
  // The number of bytes of `bytes` that went out.
  std::size_t send_now(std::string_view bytes);

  const int descriptor_;
  std::mutex mutex_;
  bool known_ = false;
  Identity identity_;
  Route route_ = Route::None;
  int own_handle_ = -1;
  std::uint64_t dropped_ = 0;
  // The last write stopped inside a line: the next output starts on a new one.
  bool line_cut_ = false;
};

// The process's standard output and error. Never destroyed, so a line
// written while static objects are destroyed still has somewhere to go.
LineOutput& standard_output();
LineOutput& standard_error();

}  // namespace pawforge
