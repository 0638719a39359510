/*
 * Tests DirectoryWalk, which is driven by calling next() until it returns an empty step. Each step
 * is either a WalkEntry with path, depth and type, or an error naming the path that failed. The
 * trees are built with PackageTree, and the tests check four things: the root comes first, links
 * are entries that are not descended into unless the root itself is a link, depth limits are
 * honoured, and a missing root becomes one NotFound error. They also check depth-first order while
 * at most ten folders are open.
 */
#include "datapack/directory_walk.hpp"

#include "datapack/package_tree.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using pawforge::DirectoryWalk;
using pawforge::WalkEntry;
using pawforge::WalkEntryType;
using pawforge::WalkSettings;

// Counts open descriptors by listing /proc/self/fd, so it is Linux only. The counting iterator
// holds one descriptor of its own, but every call counts it the same way, so the difference
// between two calls cancels it.
std::size_t open_descriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                std::filesystem::directory_iterator()));
}

// An error step fails the test but does not stop the loop, so later entries are still collected
// and checked.
std::vector<WalkEntry> walk_all(const std::string& root, WalkSettings settings = {}) {
  std::vector<WalkEntry> entries;
  DirectoryWalk walk(root, settings);
  while (auto step = walk.next()) {
    EXPECT_TRUE(*step) << step->error().path << ": " << step->error().error.message;
    if (*step) {
      entries.push_back(step->value());
    }
  }
  return entries;
}

// Depth first: everything below a folder comes right after the folder's own
// entry, in one run.
void expect_depth_first(const std::vector<WalkEntry>& entries) {
  // j skips the run of entries inside this folder, and any such entry after the run fails. For
  // example, root, root/a, root/a/x, root/b, root/a/y fails at root/a/y. The trailing slash keeps
  // root/ab from counting as inside root/a.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].type != WalkEntryType::Directory) {
      continue;
    }
    const std::string inside = entries[i].path + "/";
    std::size_t j = i + 1;
    while (j < entries.size() && entries[j].path.starts_with(inside)) {
      ++j;
    }
    for (std::size_t k = j; k < entries.size(); ++k) {
      EXPECT_FALSE(entries[k].path.starts_with(inside)) << entries[k].path << " comes after leaving " << inside;
    }
  }
}

class DirectoryWalkTest : public ::testing::Test {
 protected:
  std::string at(std::string_view relative) const { return tree.path(relative).string(); }

  pawforge_test::PackageTree tree;
};

TEST_F(DirectoryWalkTest, DeepTreeStaysWithinTenOpenFoldersAndKeepsDepthFirstOrder) {
  // A chain 14 folders deep with files and a side folder at every level, so
  // that folders closed early still have entries left to give.
  std::set<std::string> expected_files;
  std::string level = "top";
  for (int depth = 0; depth < 14; ++depth) {
    for (const char* name : {"a.txt", "b.txt", "side/c.txt"}) {
      tree.file(level + "/" + name, "x");
      expected_files.insert(at(level + "/" + name));
    }
    level += "/d" + std::to_string(depth);
  }

  // The peak is measured against the count before the walk, so descriptors held by the test itself
  // are not charged to the walk.
  const std::size_t before = open_descriptors();
  std::size_t most_open = 0;
  std::vector<WalkEntry> entries;
  DirectoryWalk walk(at("top"), WalkSettings{});
  while (auto step = walk.next()) {
    most_open = std::max(most_open, open_descriptors() - before);
    ASSERT_TRUE(*step);
    entries.push_back(step->value());
  }

  // The chain holds more than ten folders, so staying within ten forces the walk to release
  // folders before it has finished them. When the walk ends, every descriptor it opened must be
  // closed again.
  EXPECT_LE(most_open, 10u);
  EXPECT_EQ(open_descriptors(), before);
  std::set<std::string> files;
  for (const WalkEntry& entry : entries) {
    if (entry.type == WalkEntryType::File) {
      EXPECT_TRUE(files.insert(entry.path).second) << "listed twice: " << entry.path;
    }
  }
  EXPECT_EQ(files, expected_files);
  expect_depth_first(entries);
}

TEST_F(DirectoryWalkTest, TheRootIsTheFirstEntryAndLinksAreEntriesNotFollowed) {
  tree.file("root/real.txt", "x");
  tree.file("elsewhere/hidden.txt", "x");
  tree.link("root/to_folder", tree.path("elsewhere"));
  tree.link("root/to_file", tree.path("elsewhere/hidden.txt"));
  tree.link("root/loop", tree.path("root"));

  const std::vector<WalkEntry> entries = walk_all(at("root"));
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0].path, at("root"));
  EXPECT_EQ(entries[0].depth, 0u);
  EXPECT_EQ(entries[0].type, WalkEntryType::Directory);
  std::set<std::pair<std::string, WalkEntryType>> rest;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // Nothing from elsewhere/ appears and every link sits at depth 1, so no link was followed,
    // root/loop included.
    EXPECT_EQ(entries[i].depth, 1u);
    rest.emplace(entries[i].path, entries[i].type);
  }
  const std::set<std::pair<std::string, WalkEntryType>> expected = {
      {at("root/real.txt"), WalkEntryType::File},
      {at("root/to_folder"), WalkEntryType::Symlink},
      {at("root/to_file"), WalkEntryType::Symlink},
      {at("root/loop"), WalkEntryType::Symlink},
  };
  EXPECT_EQ(rest, expected);
}

// The root is the caller's choice of folder: a link there is walked as the
// folder it links to, under the link's path, and the links below it are
// still entries only.
TEST_F(DirectoryWalkTest, ARootThatIsALinkIsWalkedUnderItsOwnPath) {
  tree.file("real/a.txt", "x");
  tree.file("real/sub/b.txt", "x");
  tree.link("real/back", tree.path("real"));
  tree.link("linked", tree.path("real"));
  const std::vector<WalkEntry> entries = walk_all(at("linked"));
  std::set<std::pair<std::string, WalkEntryType>> seen;
  for (const WalkEntry& entry : entries) {
    seen.emplace(entry.path, entry.type);
  }
  const std::set<std::pair<std::string, WalkEntryType>> expected = {
      {at("linked"), WalkEntryType::Directory},           {at("linked/a.txt"), WalkEntryType::File},
      {at("linked/sub"), WalkEntryType::Directory},       {at("linked/sub/b.txt"), WalkEntryType::File},
      {at("linked/back"), WalkEntryType::Symlink},
  };
  EXPECT_EQ(seen, expected);
  // The size check catches duplicate entries, which the set comparison alone would hide.
  EXPECT_EQ(entries.size(), expected.size());
  expect_depth_first(entries);
}

TEST_F(DirectoryWalkTest, DepthLimitsListOnlyTheDirectEntries) {
  tree.file("root/a/deep.txt", "x");
  tree.file("root/b.txt", "x");
  std::set<std::string> paths;
  // min_depth 1 leaves out the root and max_depth 1 leaves out root/a/deep.txt, while the folder
  // root/a itself is still listed.
  for (const WalkEntry& entry : walk_all(at("root"), WalkSettings{.min_depth = 1, .max_depth = 1})) {
    paths.insert(entry.path);
  }
  EXPECT_EQ(paths, (std::set<std::string>{at("root/a"), at("root/b.txt")}));
}

// A dangling link in the root's place is what a missing root is.
TEST_F(DirectoryWalkTest, AMissingRootIsOneNotFoundError) {
  tree.link("dangling", tree.path("missing"));
  for (const char* root : {"missing", "dangling"}) {
    SCOPED_TRACE(root);
    DirectoryWalk walk(at(root), WalkSettings{});
    // Even for the dangling link, the first step is the error and names the root as given; the
    // next call then ends the walk.
    auto step = walk.next();
    ASSERT_TRUE(step);
    ASSERT_FALSE(*step);
    EXPECT_EQ(step->error().error.kind, pawforge::IoErrorKind::NotFound);
    EXPECT_EQ(step->error().path, at(root));
    EXPECT_FALSE(walk.next());
  }
}

}  // namespace
