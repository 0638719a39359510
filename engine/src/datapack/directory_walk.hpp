#pragma once

// A recursive walk of a folder tree that follows no symbolic link below its
// root. The root is the first entry (depth 0), and a root that is a link is
// walked as the folder it links to, under the root's own path; each folder's
// entries come in the order the operating system lists them, and a
// sub-folder's contents come right after its own entry, before its remaining
// siblings.

#include "datapack/io_error.hpp"

#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pawforge {

enum class WalkEntryType : std::uint8_t { File, Directory, Symlink, Other };

struct WalkEntry {
  std::string path;
  WalkEntryType type;
  std::size_t depth;
};

// The I/O error of one step, with the path it happened on.
struct WalkError {
  IoError error;
  std::string path;
};

using WalkStep = std::expected<WalkEntry, WalkError>;

struct WalkSettings {
  // Entries above this depth are walked through but not yielded.
  std::size_t min_depth = 0;
  // Folders at this depth are yielded but not opened.
  std::size_t max_depth = std::numeric_limits<std::size_t>::max();
  // Folder handles open at once; when one more is needed, the oldest open
  // folder's remaining entries are read into memory and its handle closed.
  std::size_t max_open = 10;
};

class DirectoryWalk {
 public:
  DirectoryWalk(std::string root, WalkSettings settings);

  // The next entry or error, or nothing at the end of the walk.
  std::optional<WalkStep> next();

 private:
  struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
  };

  // One entry of a folder: its name and type, or the error of reading it.
  struct Listed {
    std::string name;
    std::expected<WalkEntryType, IoError> type;
  };

  struct Frame {
    std::string path;
    std::size_t depth;
    std::unique_ptr<DIR, DirCloser> handle;
    std::deque<Listed> buffered;
  };

  std::optional<WalkStep> start();
  // Opens the folder of the last yielded entry; an error when it cannot.
  std::optional<WalkError> open_pending();
  // The next entry of the frame, or nothing when the frame is done.
  std::optional<Listed> read_entry(Frame& frame);
  void buffer_oldest_open();

  std::string root_;
  WalkSettings settings_;
  bool started_ = false;
  std::optional<WalkEntry> pending_open_;
  std::vector<Frame> stack_;
};

}  // namespace pawforge
