/*
 * Exercises DataStore<Note> over package folders written into a temporary tree and served through
 * a shared SourceManager. The first get_id for a package lists its type folder and reads every
 * accepted file in listing order. Only if all of them succeed does it commit ids starting at 1,
 * with slots indexed by id; later lookups answer from memory. The tests cover id order, exact name
 * matching, which source serves a package, that the first failure is reported with nothing
 * committed, how retained ids come back, and how lookup_or_fatal and nested loads end the process.
 * TestSource counts calls and can replace the real listing with a script.
 */
#include "datapack/data_store.hpp"

#include "datapack/filesystem_source.hpp"
#include "datapack/lookup_or_fatal.hpp"
#include "datapack/note_resource.hpp"
#include "datapack/package_tree.hpp"
#include "datapack/test_source.hpp"
#include "support/data_store_seam.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using pawforge::DataError;
using pawforge::DataId;
using pawforge::DataStore;
using pawforge::FileListStep;
using pawforge::PackageSourceError;
using pawforge::SourceManager;
using pawforge_test::DataStoreSeam;
using pawforge_test::Note;
using pawforge_test::SourceCalls;
using pawforge_test::TestSource;

// Each test gets a fresh tree, counters and store. store is declared last, so it is built after
// the sources it shares and destroyed before them.
class DataStoreTest : public ::testing::Test {
 protected:
  TestSource& add_source(std::string_view root, std::shared_ptr<SourceCalls> source_calls) {
    // After the move the manager owns the source; the returned reference stays usable while the
    // manager keeps it.
    auto source = std::make_unique<TestSource>(tree.path(root).string(), std::move(source_calls));
    TestSource& added = *source;
    sources->add_source(std::move(source));
    return added;
  }
  // Sources added this way share the fixture's calls counters.
  TestSource& add_source(std::string_view root) { return add_source(root, calls); }

  // The accepted names of a package in the order the file system lists them.
  std::vector<std::string> accepted_listing(std::string_view root, std::string_view package) const {
    std::vector<std::string> names;
    // Lists through a separate FilesystemSource rather than the added TestSource, so the fixture's
    // counters stay untouched. The .txt and .note filter mirrors the endings the store accepts.
    auto listing = pawforge::FilesystemSource(tree.path(root).string()).iter_files(package, "notes");
    while (auto step = listing->next()) {
      EXPECT_TRUE(*step);
      if (step->value().ends_with(".txt") || step->value().ends_with(".note")) {
        names.push_back(step->value());
      }
    }
    return names;
  }

  // Slots are indexed by id, so slot 1 holds the note with id 1.
  const Note& note(DataId id) const {
    EXPECT_LT(id, store.slots().size());
    EXPECT_TRUE(store.slots()[id].has_value());
    return *store.slots()[id];
  }

  pawforge_test::PackageTree tree;
  std::shared_ptr<SourceCalls> calls = std::make_shared<SourceCalls>();
  std::shared_ptr<SourceManager> sources = std::make_shared<SourceManager>();
  DataStore<Note> store{sources};
};

TEST_F(DataStoreTest, IdsFollowTheListingOrderAndTheNextPackageFollowsOn) {
  tree.file("data/common/notes/a.txt", "A");
  tree.file("data/common/notes/b.txt", "B");
  tree.file("data/common/notes/readme.md", "skipped");
  tree.file("data/other/notes/z.note", "Z");
  add_source("data");
  const std::vector<std::string> order = accepted_listing("data", "common");
  ASSERT_EQ(order.size(), 2u);

  const auto first = store.get_id("common", order[0]);
  ASSERT_TRUE(first) << debug_text(first.error());
  EXPECT_EQ(*first, 1u);
  EXPECT_EQ(store.get_id("common", order[1]), 2u);
  EXPECT_EQ(store.next_id(), 3u);
  // After ids 1 and 2 the slots run to index 3, one past the last id, and that slot is empty.
  ASSERT_EQ(store.slots().size(), 4u);
  EXPECT_FALSE(store.slots()[0]);
  EXPECT_FALSE(store.slots()[3]);
  EXPECT_EQ(note(1).text, order[0] == "a.txt" ? "A" : "B");

  // The second package continues from next_id instead of restarting at 1; readme.md took no id.
  EXPECT_EQ(store.get_id("other", "z.note"), 3u);
  EXPECT_EQ(store.next_id(), 4u);
  EXPECT_EQ(store.slots().size(), 5u);
  EXPECT_EQ(note(3).text, "Z");
}

TEST_F(DataStoreTest, LookupsInALoadedPackageTouchNoFile) {
  tree.file("data/common/notes/a.txt", "A");
  tree.file("data/common/notes/b.txt", "B");
  add_source("data");
  const auto id = store.get_id("common", "a.txt");
  ASSERT_TRUE(id);
  // One listing and two reads: the whole package loads on the first lookup, not just the file
  // asked for.
  EXPECT_EQ(calls->iter_files, 1);
  EXPECT_EQ(calls->read_file, 2);
  const SourceCalls after_load = *calls;
  // With the files gone, any later read would fail, so the checks below show that answers come
  // from memory.
  std::filesystem::remove_all(tree.path("data"));

  EXPECT_EQ(store.get_id("common", "a.txt"), *id);
  EXPECT_TRUE(store.get_id("common", "b.txt"));
  // A name missing from a loaded package is reported not found without asking the source again.
  EXPECT_EQ(store.get_id("common", "c.txt"), std::unexpected(DataError::data_not_found()));
  EXPECT_EQ(*calls, after_load);
}

TEST_F(DataStoreTest, TheLoadReceivesThePackagePathAndItsSource) {
  tree.file("data/common/notes/ui/small/a.txt", "A");
  add_source("data");
  const auto id = store.get_id("common", "ui/small/a.txt");
  ASSERT_TRUE(id);
  // The path handed to the load is the package, the type folder and the name, joined by slashes.
  EXPECT_EQ(note(*id).path, "common/notes/ui/small/a.txt");
  EXPECT_EQ(note(*id).source_root, tree.path("data").string());
}

struct NameCase {
  const char* name;
  const char* lookup;
  bool found;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// Only the first three files have an accepted ending and an exact name. Matching is case-sensitive
// and uses the listed name as it stands.
const NameCase NAME_CASES[] = {
    {"exact", "objects.txt", true},
    {"second_ending", "tiles.note", true},
    {"nested", "ui/font.txt", true},
    {"other_case", "Objects.txt", false},
    {"without_ending", "objects", false},
    {"dot_slash", "./objects.txt", false},
    {"leading_slash", "/objects.txt", false},
    {"upper_case_ending_never_loaded", "objects.TXT", false},
    {"marker_file_skipped", "objects.txt.filtered", false},
    {"other_ending_skipped", "notes.md", false},
};

class NamesAreExact : public DataStoreTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NamesAreExact, OnlyTheListedNameWithAnAcceptedEndingIsFound) {
  for (const char* file : {"objects.txt", "tiles.note", "ui/font.txt", "objects.TXT", "objects.txt.filtered",
                           "notes.md"}) {
    tree.file(std::string("data/common/notes/") + file, "x");
  }
  add_source("data");
  const auto id = store.get_id("common", GetParam().lookup);
  if (GetParam().found) {
    EXPECT_TRUE(id);
  } else {
    EXPECT_EQ(id, std::unexpected(DataError::data_not_found()));
  }
  // Three accepted files give ids 1 to 3 whatever name is looked up, so every case loads the
  // package completely.
  EXPECT_EQ(store.next_id(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, NamesAreExact, ::testing::ValuesIn(NAME_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataStoreTest, APackageNameWithASlashReadsNothing) {
  tree.file("data/a/b/notes/x.txt", "x");
  add_source("data");
  // The name is refused before any source is asked, and the package is not recorded.
  EXPECT_EQ(store.get_id("a/b", "x.txt"), std::unexpected(DataError::bad_name()));
  EXPECT_EQ(*calls, SourceCalls{});
  EXPECT_TRUE(store.package_ids().empty());
}

TEST_F(DataStoreTest, ATypeFolderWithASlashIsBadNameAndLoadsNothing) {
  tree.file("data/common/notes/more/x.txt", "x");
  add_source("data");
  // SlashedNote's type folder contains a slash, which is refused the same way as a slashed package
  // name.
  DataStore<pawforge_test::SlashedNote> slashed(sources);
  EXPECT_EQ(slashed.get_id("common", "x.txt"), std::unexpected(DataError::bad_name()));
  EXPECT_EQ(calls->iter_files, 0);
  EXPECT_TRUE(slashed.package_ids().empty());
}

TEST_F(DataStoreTest, APackageNoSourceHasIsNotFoundUntilASourceHasIt) {
  tree.file("data/common/notes/a.txt", "A");
  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(DataError::package_not_found()));
  add_source("empty");
  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(DataError::package_not_found()));
  // A missing package is not recorded, so a source added later can still supply it.
  EXPECT_TRUE(store.package_ids().empty());
  add_source("data");
  EXPECT_EQ(store.get_id("common", "a.txt"), 1u);
}

TEST_F(DataStoreTest, APackageWithoutTheTypeFolderLoadsEmpty) {
  tree.file("data/common/sheets/a.png", "x");
  add_source("data");
  EXPECT_EQ(store.get_id("common", "a.png"), std::unexpected(DataError::data_not_found()));
  EXPECT_TRUE(store.package_ids().contains("common"));
  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(DataError::data_not_found()));
  // The second lookup used the recorded empty package instead of listing again.
  EXPECT_EQ(calls->iter_files, 1);
}

TEST_F(DataStoreTest, TheSourceAddedLastServesAPackageBothHold) {
  tree.file("first/common/notes/a.txt", "first");
  tree.file("first/only_first/notes/b.txt", "only");
  tree.file("second/common/notes/a.txt", "second");
  const auto first_calls = std::make_shared<SourceCalls>();
  add_source("first", first_calls);
  add_source("second");

  // The newer source is asked first, so second serves common and first is never touched.
  const auto id = store.get_id("common", "a.txt");
  ASSERT_TRUE(id);
  EXPECT_EQ(note(*id).text, "second");
  EXPECT_EQ(first_calls->iter_files, 0);
  EXPECT_EQ(first_calls->read_file, 0);

  // A package that only the older source holds still falls through to it.
  const auto only = store.get_id("only_first", "b.txt");
  ASSERT_TRUE(only);
  EXPECT_EQ(note(*only).text, "only");
}

struct FailureCase {
  const char* name;
  const char* file;
  // The name the folder's listing gives the file.
  const char* listed;
  const char* content;
  DataError expected;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The expected errors show the Note loader turning content bad into a decode failure and ioerr
// into an I/O error. In the third case the listed name differs from the name on disk, so opening
// it fails with ENOENT and is reported as a listing error at that path.
const FailureCase FAILURE_CASES[] = {
    {"undecodable", "b.txt", "b.txt", "bad", DataError::bad_data("common/notes/b.txt: cannot decode")},
    {"io_error_in_the_load", "b.txt", "b.txt", "ioerr",
     DataError::io_error(pawforge::IoError::custom(pawforge::IoErrorKind::UnexpectedEof, "header cut short"))},
    {"name_that_cannot_be_opened", "b\xFF.txt", "b\xEF\xBF\xBD.txt", "fine",
     DataError::package_list_error(
         PackageSourceError::io_error(pawforge::IoError::from_os(ENOENT).at_path("common/notes/b\xEF\xBF\xBD.txt")))},
};

// Where the failing file stands in the listing. The operating system's order
// is not the test's to choose, so the listing is given in each order: the
// failing file first, between the good files, and last, after both loaded.
const std::size_t FAILING_POSITIONS[] = {0, 1, 2};

class FailingFile : public DataStoreTest,
                    public ::testing::WithParamInterface<std::tuple<FailureCase, std::size_t>> {
 protected:
  const FailureCase& failure() const { return std::get<0>(GetParam()); }
  // Puts the failing name at the parameter's position among a.txt and c.txt: position 1 gives
  // a.txt, the failing file, then c.txt.
  std::vector<FileListStep> listing() const {
    std::vector<FileListStep> steps = {"a.txt", "c.txt"};
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(std::get<1>(GetParam())), failure().listed);
    return steps;
  }
};

TEST_P(FailingFile, StopsTheLoadLeavesNothingAndLaterLookupsReadNothing) {
  tree.file("data/common/notes/a.txt", "A");
  tree.file("data/common/notes/c.txt", "C");
  tree.file(std::string("data/common/notes/") + failure().file, failure().content);
  tree.file("data/other/notes/z.txt", "Z");
  TestSource& source = add_source("data");
  source.script_listing(listing());

  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(failure().expected));
  // The files before the failing one and the failing one itself; none after.
  EXPECT_EQ(calls->read_file, static_cast<int>(std::get<1>(GetParam())) + 1);
  // Replaces the script so the later load of package other lists its own z.txt. It is set before
  // the snapshot below is taken.
  source.script_listing({"z.txt"});
  const SourceCalls after_failure = *calls;
  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(DataError::data_not_found()));
  EXPECT_EQ(store.get_id("common", "c.txt"), std::unexpected(DataError::data_not_found()));
  EXPECT_EQ(*calls, after_failure);
  // The failed package stays recorded with no names, which is why the lookups above read nothing.
  EXPECT_TRUE(store.package_ids().at("common").empty());
  // Files read before the failure got no ids and no slots.
  EXPECT_EQ(store.next_id(), 1u);
  EXPECT_TRUE(store.slots().empty());

  // The next package starts at id 1 again, because nothing was committed.
  EXPECT_EQ(store.get_id("other", "z.txt"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingFile,
                         ::testing::Combine(::testing::ValuesIn(FAILURE_CASES), ::testing::ValuesIn(FAILING_POSITIONS)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_at_" +
                                  std::to_string(std::get<1>(p.param));
                         });

TEST_F(DataStoreTest, APlainFileInPlaceOfThePackageIsAListingError) {
  // The package name is a regular file, so listing it fails.
  tree.file("data/common", "not a folder");
  add_source("data");
  const auto id = store.get_id("common", "a.txt");
  ASSERT_FALSE(id);
  ASSERT_EQ(id.error().kind(), DataError::Kind::PackageListError);
  ASSERT_EQ(id.error().source_error()->kind(), PackageSourceError::Kind::IoError);
  EXPECT_EQ(id.error().source_error()->io()->kind, pawforge::IoErrorKind::NotADirectory);
  // After the listing error the package is recorded empty, as after any failed load.
  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(DataError::data_not_found()));
}

struct ScriptCase {
  const char* name;
  std::vector<FileListStep> steps;
  DataError expected;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// Each bad step comes after a.txt, so exactly one file is read before the load stops.
const ScriptCase SCRIPT_CASES[] = {
    {"name_with_leading_slash", {"a.txt", "/b.txt"}, DataError::bad_name()},
    {"name_with_trailing_slash", {"a.txt", "sub/"}, DataError::bad_name()},
    {"listing_error",
     {"a.txt", std::unexpected(PackageSourceError::prefix_mismatch()), "c.txt"},
     DataError::package_list_error(PackageSourceError::prefix_mismatch())},
};

class FailingListing : public DataStoreTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(FailingListing, StopsAtTheFirstBadStep) {
  tree.file("data/common/notes/a.txt", "A");
  tree.file("data/common/notes/c.txt", "C");
  add_source("data").script_listing(GetParam().steps);
  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(GetParam().expected));
  EXPECT_EQ(calls->read_file, 1);
  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(DataError::data_not_found()));
  EXPECT_EQ(store.next_id(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingListing, ::testing::ValuesIn(SCRIPT_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// Ids and slots follow the listing, not the names' order; a skipped name in
// between uses up no id.
TEST_F(DataStoreTest, IdsAndSlotsFollowTheListingOrderOfManyFiles) {
  const std::vector<std::string> names = {"k.txt", "c.txt", "sub/a.txt", "j.txt", "b.txt", "h.txt", "e.txt", "d.txt"};
  std::vector<FileListStep> listing;
  for (std::size_t i = 0; i < names.size(); ++i) {
    tree.file("data/common/notes/" + names[i], names[i]);
    listing.emplace_back(names[i]);
    // skip.md is listed after j.txt, the fourth name, and takes no id, so b.txt, the fifth name,
    // still gets id 5.
    if (i == 3) {
      listing.emplace_back("skip.md");
    }
  }
  tree.file("data/common/notes/skip.md", "skipped");
  add_source("data").script_listing(listing);

  // The first lookup asks for a name in the middle, showing that ids come from listing position,
  // not lookup order.
  ASSERT_EQ(store.get_id("common", "b.txt"), 5u);
  for (DataId id = 1; id <= names.size(); ++id) {
    const std::string& name = names[id - 1];
    EXPECT_EQ(store.get_id("common", name), id) << name;
    EXPECT_EQ(note(id).text, name);
    EXPECT_EQ(note(id).path, "common/notes/" + name);
  }
  EXPECT_EQ(store.next_id(), 9u);
  // Eight ids give next_id 9 and slots up to index 9.
  EXPECT_EQ(store.slots().size(), 10u);
}

struct OrderCase {
  const char* name;
  // (listed name, content); an empty name stands for a listing error.
  std::vector<std::pair<std::string, std::string>> files;
  DataError expected;
  // Files opened: those up to the first failure, none after it.
  int opened;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// In first_of_two_failures_wins, a.txt and b.txt are read and b.txt fails, so c.txt and d.txt are
// never opened; hence 2.
const OrderCase ORDER_CASES[] = {
    {"first_of_two_failures_wins",
     {{"a.txt", "A"}, {"b.txt", "bad"}, {"c.txt", "C"}, {"d.txt", "ioerr"}},
     DataError::bad_data("common/notes/b.txt: cannot decode"),
     2},
    {"first_file_fails",
     {{"a.txt", "ioerr"}, {"b.txt", "bad"}, {"c.txt", "bad"}},
     DataError::io_error(pawforge::IoError::custom(pawforge::IoErrorKind::UnexpectedEof, "header cut short")),
     1},
    {"failure_before_a_listing_error",
     {{"a.txt", "A"}, {"b.txt", "bad"}, {"", ""}, {"c.txt", "C"}},
     DataError::bad_data("common/notes/b.txt: cannot decode"),
     2},
    {"listing_error_after_good_files",
     {{"a.txt", "A"}, {"b.txt", "B"}, {"", ""}, {"c.txt", "bad"}},
     DataError::package_list_error(PackageSourceError::prefix_mismatch()),
     2},
    {"file_that_cannot_be_opened_before_a_failure",
     {{"a.txt", "A"}, {"gone.txt", ""}, {"c.txt", "bad"}},
     DataError::package_list_error(
         PackageSourceError::io_error(pawforge::IoError::from_os(ENOENT).at_path("common/notes/gone.txt"))),
     2},
};

class FirstFailureInListingOrder : public DataStoreTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FirstFailureInListingOrder, IsReportedAndNothingIsCommitted) {
  std::vector<FileListStep> listing;
  for (const auto& [name, content] : GetParam().files) {
    // A scripted error step takes the place of a name in the listing.
    if (name.empty()) {
      listing.emplace_back(std::unexpected(PackageSourceError::prefix_mismatch()));
      continue;
    }
    // gone.txt is listed but never written, so opening it fails.
    if (name != "gone.txt") {
      tree.file("data/common/notes/" + name, content);
    }
    listing.emplace_back(name);
  }
  add_source("data").script_listing(listing);

  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(GetParam().expected));
  EXPECT_EQ(calls->read_file, GetParam().opened);
  EXPECT_EQ(store.get_id("common", "a.txt"), std::unexpected(DataError::data_not_found()));
  EXPECT_EQ(store.next_id(), 1u);
  EXPECT_TRUE(store.slots().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstFailureInListingOrder, ::testing::ValuesIn(ORDER_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataStoreTest, AnEmptyListedNameIsSkipped) {
  tree.file("data/common/notes/a.txt", "A");
  // The empty first step is passed over with neither an error nor an id.
  add_source("data").script_listing({"", "a.txt"});
  EXPECT_EQ(store.get_id("common", "a.txt"), 1u);
}

TEST_F(DataStoreTest, RetainedIdsAreRestoredWhenTheirPackageLoads) {
  tree.file("data/common/notes/a.txt", "A");
  tree.file("data/common/notes/b.txt", "B");
  add_source("data");
  // Seeds names kept from an earlier load; gone.txt is not in the folder.
  DataStoreSeam::retained_ids(store)["common"] = {{"b.txt", 7}, {"gone.txt", 5}};

  // b.txt gets its retained id back instead of a fresh one.
  EXPECT_EQ(store.get_id("common", "b.txt"), 7u);
  // Fresh ids still start at 1 and do not skip past restored ones, so next_id ends at 2.
  EXPECT_EQ(store.get_id("common", "a.txt"), 1u);
  // A retained name with no file keeps its id, but its slot stays empty.
  EXPECT_EQ(store.get_id("common", "gone.txt"), 5u);
  EXPECT_EQ(store.next_id(), 2u);
  // The package's retained entry is consumed by the load.
  EXPECT_TRUE(DataStoreSeam::retained_ids(store).empty());
  // The restored id lies past next_id; its slot must exist all the same.
  ASSERT_EQ(store.slots().size(), 8u);
  EXPECT_EQ(note(7).text, "B");
  EXPECT_FALSE(store.slots()[5]);
}

TEST_F(DataStoreTest, AFailedLoadKeepsOnlyTheRestoredNames) {
  tree.file("data/common/notes/a.txt", "A");
  tree.file("data/common/notes/b.txt", "bad");
  add_source("data");
  DataStoreSeam::retained_ids(store)["common"] = {{"a.txt", 4}};
  // b.txt fails to decode, so the whole load fails.
  EXPECT_EQ(store.get_id("common", "a.txt").error().kind(), DataError::Kind::BadData);
  // The restored name survives the failed load, though no slot was committed.
  EXPECT_EQ(store.get_id("common", "a.txt"), 4u);
  EXPECT_TRUE(store.slots().empty());
}

TEST_F(DataStoreTest, LookupOrFatalGivesTheId) {
  tree.file("data/common/notes/a.txt", "A");
  add_source("data");
  EXPECT_EQ(pawforge::lookup_or_fatal(store, "common", "a.txt"), 1u);
}

TEST_F(DataStoreTest, LookupOrFatalStopsWithThePackageTheNameAndTheError) {
  tree.file("data/common/notes/a.txt", "A");
  tree.file("data/broken/notes/a.txt", "bad");
  add_source("data");
  // The message names the package and the lookup name, then the error's debug form, including any
  // bad-data text.
  PF_EXPECT_FATAL(pawforge::lookup_or_fatal(store, "common", "objects.txt"),
                  "Failed to load common/objects\\.txt: DataNotFound");
  PF_EXPECT_FATAL(pawforge::lookup_or_fatal(store, "nowhere", "a.txt"), "Failed to load nowhere/a\\.txt: PackageNotFound");
  PF_EXPECT_FATAL(pawforge::lookup_or_fatal(store, "broken", "a.txt"),
                  "Failed to load broken/a\\.txt: BadData\\(\"broken/notes/a\\.txt: cannot decode\"\\)");
}

TEST_F(DataStoreTest, ALookupStartedInsideALoadIsFatal) {
  tree.file("data/common/notes/a.txt", "A");
  tree.file("data/other/notes/b.txt", "B");
  add_source("data");
  DataStore<Note> other(sources);
  // Note::during_load runs inside the first store's load and starts a second store's lookup on the
  // same shared SourceManager. That nested borrow ends the process.
  PF_EXPECT_FATAL(
      {
        Note::during_load = [&other] { (void)other.get_id("other", "b.txt"); };
        (void)store.get_id("common", "a.txt");
      },
      "already borrowed");
}

}  // namespace
