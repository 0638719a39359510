#pragma once

// Outputs that cannot take a line now, as the game meets them: a pipe or a
// named pipe nobody reads, a socket whose peer has stopped reading, a
// terminal paused with Ctrl-S. Each is full when made, and makes room when
// asked. The test's own ends are its to set as it likes; the end handed to
// the writer keeps the flags it was made with.

#include "support/temporary_folder.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace pawforge_test {

class FullOutput {
 public:
  // Takes both ends. The reader's end is made non-blocking, so that making
  // room reads what is waiting and no more.
  FullOutput(int reader, int writer) : reader_(reader), writer_(writer) {
    ::fcntl(reader_, F_SETFL, ::fcntl(reader_, F_GETFL) | O_NONBLOCK);
  }

  FullOutput(const FullOutput&) = delete;
  FullOutput& operator=(const FullOutput&) = delete;

  virtual ~FullOutput() {
    for (const int end : {reader_, writer_}) {
      if (end >= 0) {
        ::close(end);
      }
    }
  }

  // The end a writer is handed.
  int writer() const { return writer_; }

  // Writes filler through the writer's end until the output refuses more;
  // the end is blocking again afterwards, as it was made.
  void fill() const {
    const int flags = ::fcntl(writer_, F_GETFL);
    ::fcntl(writer_, F_SETFL, flags | O_NONBLOCK);
    const std::string filler(4096, 'x');
    while (::write(writer_, filler.data(), filler.size()) > 0) {
    }
    ::fcntl(writer_, F_SETFL, flags);
  }

  // Reads what is waiting, so that the next line fits.
  virtual void make_room() {
    std::array<char, 4096> chunk{};
    while (::read(reader_, chunk.data(), chunk.size()) > 0) {
    }
  }

  // The next `size` bytes that reach the reader, read as they come (a
  // terminal passes them on a moment later); fewer if none come for 30 s.
  std::string read_next(std::size_t size) const {
    std::string text;
    std::array<char, 256> chunk{};
    while (text.size() < size) {
      pollfd ready{reader_, POLLIN, 0};
      if (::poll(&ready, 1, 30'000) != 1) {
        break;
      }
      const ssize_t got = ::read(reader_, chunk.data(), std::min(chunk.size(), size - text.size()));
      if (got <= 0) {
        break;
      }
      text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  const int reader_;
  const int writer_;
};

// Both ends of an output, filled through the writer's.
inline std::unique_ptr<FullOutput> filled(int reader, int writer) {
  auto output = std::make_unique<FullOutput>(reader, writer);
  output->fill();
  return output;
}

inline std::unique_ptr<FullOutput> full_pipe() {
  std::array<int, 2> ends{};
  EXPECT_EQ(::pipe(ends.data()), 0);
  return filled(ends[0], ends[1]);
}

inline std::unique_ptr<FullOutput> full_socket() {
  std::array<int, 2> ends{};
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()), 0);
  return filled(ends[0], ends[1]);
}

// The named pipe's folder goes at once; its open ends stay.
inline std::unique_ptr<FullOutput> full_named_pipe() {
  const TemporaryFolder folder("pawforge-fifo");
  const std::string path = (folder.path() / "output").string();
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The reader first: opening a named pipe to write waits for one.
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  return filled(reader, writer);
}

// A terminal whose output is stopped, as Ctrl-S stops it; the reader is the
// terminal's other side. Raw, so bytes pass as written.
class PausedTerminal final : public FullOutput {
 public:
  using FullOutput::FullOutput;
  void make_room() override { EXPECT_EQ(::tcflow(writer(), TCOON), 0); }
};

inline std::unique_ptr<FullOutput> paused_terminal() {
  const int controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  EXPECT_GE(controller, 0);
  EXPECT_EQ(::grantpt(controller), 0);
  EXPECT_EQ(::unlockpt(controller), 0);
  const int terminal = ::open(::ptsname(controller), O_RDWR | O_NOCTTY | O_CLOEXEC);
  EXPECT_GE(terminal, 0);
  termios settings{};
  ::tcgetattr(terminal, &settings);
  ::cfmakeraw(&settings);
  ::tcsetattr(terminal, TCSANOW, &settings);
  EXPECT_EQ(::tcflow(terminal, TCOOFF), 0);
  return std::make_unique<PausedTerminal>(controller, terminal);
}

}  // namespace pawforge_test
