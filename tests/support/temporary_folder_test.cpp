// Every test that makes files leans on its temporary folder going with all
// it holds, and on that taking nothing outside the folder with it.

#include "support/temporary_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pawforge_test::TemporaryFolder;

void write_file(const fs::path& path) { std::ofstream(path) << "held"; }

// Folders nested past the longest path the system takes, so that only a
// removal that walks by descriptors reaches the file at the bottom.
void fill_deeper_than_a_path(const fs::path& folder) {
  const std::string name(100, 'd');
  constexpr std::size_t LONGEST_PATH = PATH_MAX;
  int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (std::size_t depth = 0; depth <= LONGEST_PATH && parent >= 0; depth += name.size() + 1) {
    EXPECT_EQ(::mkdirat(parent, name.c_str(), 0700), 0) << "at " << depth;
    const int child = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(parent);
    parent = child;
  }
  ASSERT_GE(parent, 0);
  const int file = ::openat(parent, "bottom", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  EXPECT_GE(file, 0);
  ::close(file);
  ::close(parent);
}

// What the folder holds when it goes; `outside` is a folder beside it that
// holds a file "kept".
struct HeldCase {
  const char* name;
  void (*fill)(const fs::path& folder, const fs::path& outside);
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

const HeldCase HELD_CASES[] = {
    {"nothing", [](const fs::path&, const fs::path&) {}},
    {"nested_folders_and_files",
     [](const fs::path& folder, const fs::path&) {
       fs::create_directories(folder / "a" / "b" / "c");
       fs::create_directory(folder / "empty");
       write_file(folder / "top");
       write_file(folder / ".hidden");
       write_file(folder / "a" / "b" / "c" / "deep");
     }},
    {"links_to_a_folder_and_a_file_outside",
     [](const fs::path& folder, const fs::path& outside) {
       fs::create_directory(folder / "sub");
       fs::create_directory_symlink(outside, folder / "sub" / "to-folder");
       fs::create_symlink(outside / "kept", folder / "to-file");
     }},
    {"read_only_file_and_empty_read_only_folder",
     [](const fs::path& folder, const fs::path&) {
       write_file(folder / "locked");
       fs::permissions(folder / "locked", fs::perms::owner_read);
       fs::create_directory(folder / "shut");
       fs::permissions(folder / "shut", fs::perms::owner_read | fs::perms::owner_exec);
     }},
    {"tree_deeper_than_a_path", [](const fs::path& folder, const fs::path&) { fill_deeper_than_a_path(folder); }},
};

class TemporaryFolderHolding : public ::testing::TestWithParam<HeldCase> {};

TEST_P(TemporaryFolderHolding, GoesWithAllOfItAndNothingOutside) {
  const TemporaryFolder scratch("pawforge-folder-test");
  const fs::path outside = scratch.path() / "outside";
  fs::create_directory(outside);
  write_file(outside / "kept");
  fs::path held;
  {
    const TemporaryFolder folder("held", scratch.path());
    held = folder.path();
    ASSERT_TRUE(fs::is_directory(held));
    GetParam().fill(held, outside);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(held))) << held;
  std::vector<fs::path> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(outside)) {
    left.push_back(entry.path().filename());
  }
  EXPECT_EQ(left, std::vector<fs::path>{"kept"});
}

INSTANTIATE_TEST_SUITE_P(Cases, TemporaryFolderHolding, ::testing::ValuesIn(HELD_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
