#include "startup/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace pawforge {

namespace {

bool is_closed(int descriptor) { return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

void settle_standard_streams() {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // open gives the lowest free number, which is this one: every lower one
    // is open by now. Without /dev/null there is nothing better to give, and
    // the descriptor stays closed. Inherited on purpose, as the standard
    // streams are.
    if (is_closed(descriptor)) {
      ::open("/dev/null", O_RDWR);
    }
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace pawforge
