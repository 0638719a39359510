#pragma once

// A folder tree made by a test in a fresh temporary folder and removed with
// everything in it (links are removed, never followed) when the test ends.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace pawforge_test {

class PackageTree {
 public:
  PackageTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pawforge-datapack-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) {
      ADD_FAILURE() << "mkdtemp failed";
    }
    root_ = pattern;
  }
  PackageTree(const PackageTree&) = delete;
  PackageTree& operator=(const PackageTree&) = delete;
  ~PackageTree() {
    const int parent = ::open(root_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    remove_below(parent, root_.filename().string());
    ::close(parent);
  }

  const std::filesystem::path& root() const { return root_; }
  std::string root_text() const { return root_.string(); }
  std::filesystem::path path(std::string_view relative) const { return root_ / relative; }

  // Writes a file, making its folders first.
  void file(std::string_view relative, std::string_view content = "") const {
    const std::filesystem::path target = path(relative);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << target;
  }

  void folder(std::string_view relative) const { std::filesystem::create_directories(path(relative)); }

  // A symbolic link at `relative` pointing at `target`, taken literally.
  void link(std::string_view relative, const std::filesystem::path& target) const {
    std::filesystem::create_directories(path(relative).parent_path());
    std::filesystem::create_symlink(target, path(relative));
  }

 private:
  // Works through descriptors, so trees deeper than the longest path the
  // system accepts are removed too.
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
      }
      ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    } else {
      ::unlinkat(parent, name.c_str(), 0);
    }
  }

  std::filesystem::path root_;
};

}  // namespace pawforge_test
