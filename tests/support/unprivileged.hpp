#pragma once

// Lets a test meet the file system as a player does: root reads a file
// whatever its mode bits, an ordinary user does not.

#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace pawforge_test {

// Runs the rest of the calling process as the user and group "nobody" when it
// runs as root; any other user is left as it is. There is no way back, so
// only a child process (a death test's) may call it.
inline void become_unprivileged() {
  if (::geteuid() != 0) {
    return;
  }
  constexpr uid_t NOBODY = 65534;
  if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) {
    std::perror("dropping root");
    std::abort();
  }
  // A change of user makes the process undumpable, and the leak checker's
  // tracer could then not attach to it at exit.
  ::prctl(PR_SET_DUMPABLE, 1);
}

// Changes into `folder`, then steps down as become_unprivileged does. What
// the process then reads by relative paths stays within its reach whatever
// the folders above `folder` allow: a private TMPDIR (0700, root's) keeps
// "nobody" from passing through it by the full path.
inline void become_unprivileged_in(const std::filesystem::path& folder) {
  if (::chdir(folder.c_str()) != 0) {
    std::perror("changing into the package folder");
    std::abort();
  }
  become_unprivileged();
}

// Takes every permission from a file or folder for as long as it lives, and
// gives back its mode after, so that the tree can be removed.
class LockedPath {
 public:
  explicit LockedPath(std::filesystem::path path)
      : path_(std::move(path)), mode_(std::filesystem::status(path_).permissions()) {
    std::filesystem::permissions(path_, std::filesystem::perms::none);
  }
  LockedPath(const LockedPath&) = delete;
  LockedPath& operator=(const LockedPath&) = delete;
  ~LockedPath() { std::filesystem::permissions(path_, mode_); }

 private:
  std::filesystem::path path_;
  std::filesystem::perms mode_;
};

}  // namespace pawforge_test
