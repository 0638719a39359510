/*
 * Walks a folder tree depth first through a stack of frames, one per opened folder, with the
 * deepest on top. Each next() first opens the folder whose entry it yielded last, held in
 * pending_open_, then reads one entry from the top frame, so a folder's contents follow its own
 * entry. A frame whose entries run out is popped, handing back to its parent. When open handles
 * reach max_open, the oldest open frame's remaining entries are read into its buffer and its
 * handle is closed.
 */
#include "datapack/directory_walk.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace pawforge {

namespace {

// Maps a stat mode to an entry type; a device, socket or pipe becomes Other.
WalkEntryType type_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return WalkEntryType::File;
  if (S_ISDIR(mode)) return WalkEntryType::Directory;
  if (S_ISLNK(mode)) return WalkEntryType::Symlink;
  return WalkEntryType::Other;
}

IoError nul_in_path() { return IoError::custom(IoErrorKind::InvalidInput, "path contains a NUL byte"); }

}  // namespace

DirectoryWalk::DirectoryWalk(std::string root, WalkSettings settings)
    : root_(std::move(root)), settings_(settings) {}

std::optional<WalkStep> DirectoryWalk::start() {
  started_ = true;
  if (root_.find('\0') != std::string::npos) {
    // Checked first because the system call would stop at the NUL and look at another path.
    return std::unexpected(WalkError{nul_in_path(), root_});
  }
  // The root is the folder the caller names, so a link there is followed: it
  // is that caller's choice of folder. What the walk meets below it is not.
  struct stat status {};
  if (::stat(root_.c_str(), &status) != 0) {
    return std::unexpected(WalkError{IoError::from_os(errno), root_});
  }
  WalkEntry entry{root_, type_of_mode(status.st_mode), 0};
  // With max_depth 0 the root is yielded but never opened.
  if (entry.type == WalkEntryType::Directory && settings_.max_depth > 0) {
    pending_open_ = entry;
  }
  // Hidden, not skipped: the root is still opened at the next step, so its descendants can reach
  // min_depth.
  if (settings_.min_depth > 0) {
    return std::nullopt;
  }
  return entry;
}

std::optional<WalkStep> DirectoryWalk::next() {
  if (!started_) {
    if (auto root = start()) {
      return root;
    }
  }
  for (;;) {
    if (pending_open_) {
      // pending_open_ is already cleared, so after an open error the next call goes on with the
      // failed folder's siblings.
      if (auto error = open_pending()) {
        return std::unexpected(std::move(*error));
      }
    }
    if (stack_.empty()) {
      return std::nullopt;
    }
    Frame& frame = stack_.back();
    std::optional<Listed> listed = read_entry(frame);
    if (!listed) {
      stack_.pop_back();
      continue;
    }
    std::string path = frame.path;
    // Avoids a double slash when the root has a trailing one: root "data/" and name "a" give
    // "data/a".
    if (!path.ends_with('/')) {
      path += '/';
    }
    path += listed->name;
    if (!listed->type) {
      if (listed->name.empty()) {
        // Reading the folder itself failed; it has nothing more to give.
        std::string folder = std::move(frame.path);
        stack_.pop_back();
        return std::unexpected(WalkError{std::move(listed->type.error()), std::move(folder)});
      }
      // An entry whose type could not be read is reported under its own path, and its frame stays,
      // so the walk goes on with its siblings.
      return std::unexpected(WalkError{std::move(listed->type.error()), std::move(path)});
    }
    WalkEntry entry{std::move(path), *listed->type, frame.depth + 1};
    // For example, package_list's max_depth 1 opens the root at depth 0 but none of its
    // sub-folders at depth 1.
    if (entry.type == WalkEntryType::Directory && entry.depth < settings_.max_depth) {
      pending_open_ = entry;
    }
    // Shallower entries are dropped, but a folder among them was queued above and is still
    // descended into.
    if (entry.depth >= settings_.min_depth) {
      return entry;
    }
  }
}

std::optional<WalkError> DirectoryWalk::open_pending() {
  WalkEntry folder = std::move(*pending_open_);
  pending_open_.reset();
  std::size_t open_count = 0;
  for (const Frame& frame : stack_) {
    open_count += frame.handle ? 1 : 0;
  }
  if (open_count >= settings_.max_open) {
    buffer_oldest_open();
  }
  // O_NOFOLLOW below the root: a folder swapped for a link since it was
  // listed is refused, not followed.
  const int no_follow = folder.depth == 0 ? 0 : O_NOFOLLOW;
  // Opened by full path, not relative to the parent's handle, so a parent closed into its buffer
  // does not block this.
  const int descriptor = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | no_follow | O_CLOEXEC);
  if (descriptor < 0) {
    return WalkError{IoError::from_os(errno), std::move(folder.path)};
  }
  DIR* dir = ::fdopendir(descriptor);
  if (dir == nullptr) {
    // Saved before close, which may overwrite errno; the descriptor is closed here because no DIR
    // took it.
    const int code = errno;
    ::close(descriptor);
    return WalkError{IoError::from_os(code), std::move(folder.path)};
  }
  stack_.push_back(Frame{std::move(folder.path), folder.depth, std::unique_ptr<DIR, DirCloser>(dir), {}});
  return std::nullopt;
}

std::optional<DirectoryWalk::Listed> DirectoryWalk::read_entry(Frame& frame) {
  // A closed frame gives its buffered entries in listing order, then ends.
  if (!frame.handle) {
    if (frame.buffered.empty()) {
      return std::nullopt;
    }
    Listed listed = std::move(frame.buffered.front());
    frame.buffered.pop_front();
    return listed;
  }
  for (;;) {
    // readdir returns null both at the end and on failure; only a nonzero errno tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(frame.handle.get());
    if (entry == nullptr) {
      const int code = errno;
      // Released either way; a failure comes back with an empty name, which next() reads as the
      // folder itself failing.
      frame.handle.reset();
      if (code != 0) {
        return Listed{{}, std::unexpected(IoError::from_os(code))};
      }
      return std::nullopt;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    switch (entry->d_type) {
      case DT_REG: return Listed{std::string(name), WalkEntryType::File};
      case DT_DIR: return Listed{std::string(name), WalkEntryType::Directory};
      case DT_LNK: return Listed{std::string(name), WalkEntryType::Symlink};
      // Some file systems leave d_type unfilled; fstatat without following links then gives the
      // type, so a link still shows as Symlink.
      case DT_UNKNOWN: break;
      default: return Listed{std::string(name), WalkEntryType::Other};
    }
    struct stat status {};
    if (::fstatat(::dirfd(frame.handle.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
      return Listed{std::string(name), std::unexpected(IoError::from_os(errno))};
    }
    return Listed{std::string(name), type_of_mode(status.st_mode)};
  }
}

void DirectoryWalk::buffer_oldest_open() {
  // The stack runs from oldest frame to newest, so the first frame with a handle is the oldest
  // open one.
  for (Frame& frame : stack_) {
    if (!frame.handle) {
      continue;
    }
    std::deque<Listed> remaining;
    while (std::optional<Listed> listed = read_entry(frame)) {
      const bool failed_folder = !listed->type && listed->name.empty();
      remaining.push_back(std::move(*listed));
      // A folder read error is kept as the last buffered entry, so next() still reports it in its
      // turn.
      if (failed_folder) {
        break;
      }
    }
    frame.handle.reset();
    frame.buffered = std::move(remaining);
    return;
  }
}

}  // namespace pawforge
