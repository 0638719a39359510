#pragma once

// A folder tree made by a test in a fresh temporary folder and removed with
// everything in it (links are removed, never followed) when the test ends.

#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace pawforge_test {

class PackageTree {
 public:
  const std::filesystem::path& root() const { return folder_.path(); }
  std::string root_text() const { return root().string(); }
  std::filesystem::path path(std::string_view relative) const { return root() / relative; }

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
  TemporaryFolder folder_{"pawforge-datapack"};
};

}  // namespace pawforge_test
