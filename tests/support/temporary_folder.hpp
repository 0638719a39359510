#pragma once

// A new, empty folder of the test's own (mode 0700, made by mkdtemp, so never
// one that was there before), removed with what it holds when the object
// goes. It lives in the system's temporary folder, which honours TMPDIR,
// unless the owner names another parent.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace pawforge_test {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix,
                           const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp " << pattern << ": " << std::strerror(errno);
      return;
    }
    path_ = pattern;
  }

  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  ~TemporaryFolder() {
    if (path_.empty()) {
      return;
    }
    const int parent = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent >= 0) {
      remove_below(parent, path_.filename().string());
      ::close(parent);
    }
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  // Links are removed, never followed, so a test that plants one cannot
  // have anything outside the folder removed. Works through descriptors, so
  // trees deeper than the longest path the system accepts go too.
  static void remove_below(int parent, const std::string& name) {
    struct stat status {};
    if (::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      return;
    }
    if (S_ISDIR(status.st_mode)) {
      const int descriptor = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (DIR* dir = descriptor >= 0 ? ::fdopendir(descriptor) : nullptr) {
        while (const dirent* entry = ::readdir(dir)) {
          const std::string child = entry->d_name;
          if (child != "." && child != "..") {
            remove_below(::dirfd(dir), child);
          }
        }
        ::closedir(dir);
      } else if (descriptor >= 0) {
        ::close(descriptor);
      }
      ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    } else {
      ::unlinkat(parent, name.c_str(), 0);
    }
  }

  std::filesystem::path path_;
};

}  // namespace pawforge_test
