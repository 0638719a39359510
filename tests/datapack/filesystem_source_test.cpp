/*
 * Tests FilesystemSource, which serves packages as entries under a root folder. has_package and
 * package_list tell which packages exist, and read_file opens a file by a path below the root.
 * iter_files(package, folder) returns a listing whose next() yields names relative to the type
 * folder, or IoErrors, until it returns empty. The cases cover which names count as packages and
 * how the package list is sorted and cached. They also cover how links are treated at and below
 * the type folder, which absent paths end a listing quietly and which become errors, and how error
 * messages name their paths.
 */
#include "datapack/filesystem_source.hpp"

#include "datapack/package_tree.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using pawforge::FilesystemSource;
using pawforge::FileListStep;
using pawforge::IoErrorKind;
using pawforge::PackageSourceError;

// Drains a listing and keeps the error steps, so tests can count and inspect them.
std::vector<FileListStep> list(const FilesystemSource& source, std::string_view package, std::string_view folder) {
  std::vector<FileListStep> steps;
  auto listing = source.iter_files(package, folder);
  while (auto step = listing->next()) {
    steps.push_back(std::move(*step));
  }
  return steps;
}

// Collects the names of successful steps; any error step fails the test and prints its debug text.
std::set<std::string> names_of(const std::vector<FileListStep>& steps) {
  std::set<std::string> names;
  for (const FileListStep& step : steps) {
    EXPECT_TRUE(step) << debug_text(step.error());
    if (step) {
      names.insert(*step);
    }
  }
  return names;
}

class FilesystemSourceTest : public ::testing::Test {
 protected:
  FilesystemSource source_at(std::string_view relative) const { return FilesystemSource(tree.path(relative).string()); }

  pawforge_test::PackageTree tree;
};

struct HasPackageCase {
  const char* name;
  const char* root;
  std::string package;
  bool expected;
};
void PrintTo(const HasPackageCase& c, std::ostream* os) { *os << c.name; }

// has_package accepts a plain file and a link to a folder, but not a dangling link. The last name
// is built with an explicit length so that its NUL byte is kept. Cut at that byte, it would read
// as the existing package common, so a false result shows that the whole name is checked.
const HasPackageCase HAS_PACKAGE_CASES[] = {
    {"folder", "data", "common", true},
    {"plain_file_counts", "data", "plainfile", true},
    {"link_to_a_package_folder_counts", "data", "linked", true},
    {"dangling_link_does_not_count", "data", "dangling", false},
    {"missing_package", "data", "other", false},
    {"missing_root", "nowhere", "common", false},
    {"nul_byte_would_name_another_package", "data", std::string("common\0x", 8), false},
};

class HasPackage : public FilesystemSourceTest, public ::testing::WithParamInterface<HasPackageCase> {};

TEST_P(HasPackage, TellsWhetherTheRootHoldsThatName) {
  tree.file("data/common/notes/a.txt");
  tree.file("data/plainfile");
  tree.folder("elsewhere/package/notes");
  tree.link("data/linked", tree.path("elsewhere/package"));
  tree.link("data/dangling", tree.path("elsewhere/gone"));
  EXPECT_EQ(source_at(GetParam().root).has_package(GetParam().package), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HasPackage, ::testing::ValuesIn(HAS_PACKAGE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FilesystemSourceTest, PackageListHasTheFoldersSortedByBytesAndIsCached) {
  tree.folder("data/b");
  tree.folder("data/B");
  tree.folder("data/a/sheets");
  tree.file("data/plainfile");
  tree.folder("elsewhere");
  tree.link("data/linked", tree.path("elsewhere"));
  FilesystemSource source = source_at("data");

  // Only real folders are listed, so plainfile and the linked folder are left out. Sorting is by
  // bytes, so B comes before a. Folder c, added after the first call, is absent from the same
  // source's list but present for a new source, so each source computes its list once.
  EXPECT_EQ(source.package_list(), (std::vector<std::string>{"B", "a", "b"}));
  tree.folder("data/c");
  EXPECT_EQ(source.package_list(), (std::vector<std::string>{"B", "a", "b"}));
  EXPECT_EQ(source_at("data").package_list(), (std::vector<std::string>{"B", "a", "b", "c"}));
}

TEST_F(FilesystemSourceTest, PackageListOfAMissingRootIsEmpty) {
  EXPECT_TRUE(source_at("nowhere").package_list().empty());
}

TEST_F(FilesystemSourceTest, ReadFileOpensAPathBelowTheRoot) {
  tree.file("data/common/notes/a.txt", "hello");
  auto stream = source_at("data").read_file("common/notes/a.txt");
  ASSERT_TRUE(stream);
  std::vector<std::byte> bytes;
  ASSERT_TRUE((*stream)->read_to_end(bytes));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "hello");
}

TEST_F(FilesystemSourceTest, ReadFileReportsAMissingFileAsIoError) {
  const auto missing = source_at("data").read_file("common/notes/missing.txt");
  ASSERT_FALSE(missing);
  ASSERT_EQ(missing.error().kind(), PackageSourceError::Kind::IoError);
  EXPECT_EQ(missing.error().io()->kind, IoErrorKind::NotFound);
  EXPECT_EQ(missing.error().io()->os_code, ENOENT);
  // By the path it was asked for: the package load that meets the error may
  // have been started by a lookup of another file.
  EXPECT_EQ(missing.error().io()->message, "common/notes/missing.txt: No such file or directory");
}

TEST_F(FilesystemSourceTest, ReadFileWithALeadingSlashStaysBelowTheRoot) {
  tree.file("outside.txt", "secret");
  tree.folder("data");
  const std::string absolute = tree.path("outside.txt").string();
  // The absolute path is still resolved below the root, under data/, where it does not exist, so
  // the file outside the root is not read.
  const auto escaped = source_at("data").read_file(absolute);
  ASSERT_FALSE(escaped);
  EXPECT_EQ(escaped.error().io()->kind, IoErrorKind::NotFound);
}

// A tree below the test's folder, and the names the listing of
// data/common/notes gives for it.
struct ListingCase {
  const char* name;
  void (*build)(const pawforge_test::PackageTree& tree);
  std::set<std::string> expected;
};
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

// Links of every kind inside `folder`: to a file, to a folder, back to the
// folder itself, and to nothing.
void links_inside(const pawforge_test::PackageTree& tree, std::string_view folder) {
  tree.file("secret/inside.txt");
  tree.file("secret.txt");
  const std::string at(folder);
  tree.link(at + "/to_file.txt", tree.path("secret.txt"));
  tree.link(at + "/to_folder", tree.path("secret"));
  tree.link(at + "/loop", tree.path(folder));
  tree.link(at + "/dangling.txt", tree.path("nothing"));
}

// Names use slashes for subfolders, and a name ending in .filtered is listed like any other file.
// Empty folders and files of other type folders such as sounds are left out. Links inside the type
// folder are neither listed nor followed, while a type folder that is itself a link, absolute or
// relative, is listed through its target.
const ListingCase LISTING_CASES[] = {
    {"nested_files_named_relative_to_the_type_folder",
     [](const pawforge_test::PackageTree& tree) {
       tree.file("data/common/notes/objects.png");
       tree.file("data/common/notes/ui/small/a.png");
       tree.file("data/common/notes/ui/font.png");
       tree.file("data/common/notes/objects.png.filtered");
       tree.folder("data/common/notes/empty");
       tree.file("data/common/sounds/ollie.wav");
     },
     {"objects.png", "ui/small/a.png", "ui/font.png", "objects.png.filtered"}},
    {"links_inside_neither_listed_nor_followed",
     [](const pawforge_test::PackageTree& tree) {
       tree.file("data/common/notes/real.txt");
       links_inside(tree, "data/common/notes");
     },
     {"real.txt"}},
    {"linked_type_folder_lists_what_it_links_to",
     [](const pawforge_test::PackageTree& tree) {
       tree.file("assets/notes/real.txt");
       tree.file("assets/notes/ui/small/a.png");
       tree.folder("data/common");
       tree.link("data/common/notes", tree.path("assets/notes"));
     },
     {"real.txt", "ui/small/a.png"}},
    {"linked_type_folder_by_a_relative_link",
     [](const pawforge_test::PackageTree& tree) {
       tree.file("assets/notes/real.txt");
       tree.folder("data/common");
       // The relative target resolves from the link's own folder data/common, so
       // ../../assets/notes lands on assets/notes under the test folder.
       tree.link("data/common/notes", "../../assets/notes");
     },
     {"real.txt"}},
    {"links_inside_a_linked_type_folder_neither_listed_nor_followed",
     [](const pawforge_test::PackageTree& tree) {
       tree.file("assets/notes/real.txt");
       links_inside(tree, "assets/notes");
       tree.folder("data/common");
       tree.link("data/common/notes", tree.path("assets/notes"));
     },
     {"real.txt"}},
};

class Listing : public FilesystemSourceTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(Listing, NamesEveryRegularFileBelowTheTypeFolder) {
  GetParam().build(tree);
  EXPECT_EQ(names_of(list(source_at("data"), "common", "notes")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Listing, ::testing::ValuesIn(LISTING_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

struct EmptyListingCase {
  const char* name;
  const char* root;
  const char* package;
};
void PrintTo(const EmptyListingCase& c, std::ostream* os) { *os << c.name; }

// Each of these gives a listing with no steps at all. A dangling link where the type folder
// belongs is treated the same as the folder being absent.
const EmptyListingCase EMPTY_LISTING_CASES[] = {
    {"missing_type_folder", "data", "nosounds"},
    {"dangling_link_in_the_type_folders_place", "data", "danglingsounds"},
    {"missing_package", "data", "other"},
    {"missing_root", "nowhere", "nosounds"},
};

class EmptyListing : public FilesystemSourceTest, public ::testing::WithParamInterface<EmptyListingCase> {};

TEST_P(EmptyListing, EndsWithoutAnError) {
  tree.file("data/nosounds/sheets/a.png");
  tree.link("data/danglingsounds/sounds", tree.path("assets/gone"));
  EXPECT_TRUE(list(source_at(GetParam().root), GetParam().package, "sounds").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyListing, ::testing::ValuesIn(EMPTY_LISTING_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// A file where a folder of the listed path belongs, and the package whose
// "sounds" listing meets it.
struct NotAFolderCase {
  const char* name;
  void (*build)(const pawforge_test::PackageTree& tree);
  const char* package;
};
void PrintTo(const NotAFolderCase& c, std::ostream* os) { *os << c.name; }

// A file where the package or type folder belongs, whether there directly or through a link, gives
// exactly one ENOTDIR error.
const NotAFolderCase NOT_A_FOLDER_CASES[] = {
    {"plain_file_in_the_packages_place", [](const pawforge_test::PackageTree& tree) { tree.file("data/plainfile"); },
     "plainfile"},
    {"plain_file_in_the_type_folders_place",
     [](const pawforge_test::PackageTree& tree) { tree.file("data/common/sounds", "not a folder"); }, "common"},
    {"link_to_a_file_in_the_type_folders_place",
     [](const pawforge_test::PackageTree& tree) {
       tree.file("assets/ollie.wav");
       tree.link("data/common/sounds", tree.path("assets/ollie.wav"));
     },
     "common"},
};

class NotAFolder : public FilesystemSourceTest, public ::testing::WithParamInterface<NotAFolderCase> {};

TEST_P(NotAFolder, IsOneIoErrorNamingTheTypeFoldersPath) {
  GetParam().build(tree);
  const std::vector<FileListStep> steps = list(source_at("data"), GetParam().package, "sounds");
  ASSERT_EQ(steps.size(), 1u);
  ASSERT_FALSE(steps[0]);
  ASSERT_EQ(steps[0].error().kind(), PackageSourceError::Kind::IoError);
  EXPECT_EQ(steps[0].error().io()->kind, IoErrorKind::NotADirectory);
  EXPECT_EQ(steps[0].error().io()->os_code, ENOTDIR);
  const std::string folder = "data/" + std::string(GetParam().package) + "/sounds";
  // The message carries the absolute path of the type folder, even when the file in the way is the
  // package itself. This differs from read_file, whose message uses the relative path that was
  // asked for.
  EXPECT_EQ(steps[0].error().io()->message, tree.path(folder).string() + ": Not a directory");
}

INSTANTIATE_TEST_SUITE_P(Cases, NotAFolder, ::testing::ValuesIn(NOT_A_FOLDER_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FilesystemSourceTest, NamesThatAreNotValidTextGetTheReplacementCharacter) {
  // An invalid byte becomes the replacement character, both in file names and in folder names
  // along the path.
  tree.file("data/common/notes/bad\xFF.txt");
  tree.file("data/common/notes/sub\xC3/ok.txt");
  EXPECT_EQ(names_of(list(source_at("data"), "common", "notes")),
            (std::set<std::string>{"bad\xEF\xBF\xBD.txt", "sub\xEF\xBF\xBD/ok.txt"}));
}

TEST_F(FilesystemSourceTest, AFolderThatVanishesMidwayEndsTheListingWithoutAnError) {
  for (const char* name : {"s1", "s2", "s3", "s4", "s5"}) {
    tree.file(std::string("data/common/notes/") + name + "/only.txt");
  }
  FilesystemSource source = source_at("data");
  auto listing = source.iter_files("common", "notes");
  // One name is taken first so that the listing is under way, and then every subfolder is removed.
  // The later calls must return empty, not an error step, and must stay empty once the listing has
  // ended.
  auto first = listing->next();
  ASSERT_TRUE(first && *first);
  for (const char* name : {"s1", "s2", "s3", "s4", "s5"}) {
    std::filesystem::remove_all(tree.path(std::string("data/common/notes/") + name));
  }
  EXPECT_FALSE(listing->next());
  EXPECT_FALSE(listing->next());
}

TEST_F(FilesystemSourceTest, OtherWalkErrorsAreYieldedAsIoErrorWithThePath) {
  // Folders nested deeper than the longest path the system opens.
  tree.folder("data/common/notes");
  // The chain is built with mkdirat and openat relative to an open descriptor, because full paths
  // soon grow past what the system accepts by name. Only one descriptor is held at a time: the
  // parent is closed once the child is open.
  int descriptor = ::open(tree.path("data/common/notes").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(descriptor, 0);
  const std::string long_name(250, 'n');
  for (int level = 0; level < 20; ++level) {
    ASSERT_EQ(::mkdirat(descriptor, long_name.c_str(), 0755), 0);
    const int inner = ::openat(descriptor, long_name.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(descriptor);
    ASSERT_GE(inner, 0);
    descriptor = inner;
  }
  ::close(descriptor);
  tree.file("data/common/notes/fine.txt");

  const std::vector<FileListStep> steps = list(source_at("data"), "common", "notes");
  int errors = 0;
  std::set<std::string> names;
  for (const FileListStep& step : steps) {
    if (step) {
      names.insert(*step);
      continue;
    }
    ++errors;
    ASSERT_EQ(step.error().kind(), PackageSourceError::Kind::IoError);
    EXPECT_EQ(step.error().io()->kind, IoErrorKind::Other);
    // The single error's message starts with the path of the first long folder and ends with the
    // system's text for a name that is too long, and its kind is Other. fine.txt beside the chain
    // is still listed.
    EXPECT_TRUE(step.error().io()->message.starts_with(tree.path("data/common/notes/" + long_name).string()));
    EXPECT_TRUE(step.error().io()->message.ends_with(": File name too long")) << step.error().io()->message;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(names, (std::set<std::string>{"fine.txt"}));
}

}  // namespace
