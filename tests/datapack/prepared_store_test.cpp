/*
 * Tests PreparedStore, which links to one DataStore and turns its resources into handles through a
 * DataPreparer. A load in the data store queues new ids in the link's to_prepare set. sync drains
 * to_prepare through prepare and to_unprepare through unprepare, and get reads the resulting
 * handles by id. The fixture builds three packages under "data": common with two notes, broken
 * with a note that fails to decode, and later with one note. NoteHandle and NotePreparer write
 * into a shared PreparerLog so tests can see each prepare, unprepare and handle destruction.
 */
#include "datapack/prepared_store.hpp"

#include "datapack/note_resource.hpp"
#include "datapack/package_tree.hpp"
#include "datapack/test_source.hpp"
#include "support/data_store_seam.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using pawforge::DataId;
using pawforge::DataStore;
using pawforge::PreparedStore;
using pawforge::PreparedStoreError;
using pawforge::SourceManager;
using pawforge_test::Note;
using pawforge_test::Unloadable;

// Shared by the preparer and every handle it makes, so records survive both and keep call order.
struct PreparerLog {
  std::vector<DataId> prepared;
  std::vector<DataId> unprepared;
  std::vector<std::string> released;
  int preparers_released = 0;
};

// A handle that notes when it is released, so tests see replacements.
class NoteHandle {
 public:
  NoteHandle(std::string text, std::shared_ptr<PreparerLog> log) : text_(std::move(text)), log_(std::move(log)) {}
  // Moving log_ leaves the moved-from handle with a null log, so only the last owner records a
  // release, and it does so once.
  NoteHandle(NoteHandle&& other) noexcept : text_(std::move(other.text_)), log_(std::move(other.log_)) {}
  NoteHandle& operator=(NoteHandle&&) = delete;
  // Records the text at destruction, which is how tests see a handle replaced or dropped.
  ~NoteHandle() {
    if (log_) {
      log_->released.push_back(text_);
    }
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::shared_ptr<PreparerLog> log_;
};

// Takes the text out of the note, the way a backend takes pixels or samples.
class NotePreparer final : public pawforge::DataPreparer<Note, NoteHandle> {
 public:
  explicit NotePreparer(std::shared_ptr<PreparerLog> log) : log_(std::move(log)) {}
  ~NotePreparer() override { ++log_->preparers_released; }
  // Exchanging the note's text for an empty one moves it out of the store's copy, so the store's
  // slot is left with "".
  NoteHandle prepare(Note& data, DataId id) override {
    log_->prepared.push_back(id);
    return NoteHandle(std::exchange(data.text, {}), log_);
  }
  // Only logs the id; the release is recorded later, when the prepared store destroys the handle.
  void unprepare(NoteHandle&, DataId id) override { log_->unprepared.push_back(id); }

 private:
  std::shared_ptr<PreparerLog> log_;
};

class UnloadablePreparer final : public pawforge::DataPreparer<Unloadable, int> {
 public:
  // The handle is just the id, since Unloadable has nothing to take.
  int prepare(Unloadable&, DataId id) override { return static_cast<int>(id); }
  void unprepare(int&, DataId) override {}
};

// Prepare order within one sync is not fixed by these tests, so id lists are compared sorted.
std::vector<DataId> sorted(std::vector<DataId> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

class PreparedStoreTest : public ::testing::Test {
 protected:
  PreparedStoreTest() {
    tree.file("data/common/notes/a.txt", "A");
    tree.file("data/common/notes/b.txt", "B");
    tree.file("data/broken/notes/a.txt", "bad");
    tree.file("data/later/notes/c.txt", "C");
    sources->add_source(std::make_unique<pawforge_test::TestSource>(tree.path("data").string()));
  }

  // Each call creates a new NotePreparer that shares log, so preparers_released counts every
  // preparer ever destroyed.
  PreparedStore<Note, NoteHandle> linked() {
    auto created = PreparedStore<Note, NoteHandle>::create(store, std::make_unique<NotePreparer>(log));
    EXPECT_TRUE(created);
    return std::move(*created);
  }

  // The borrow lasts only for the copy; a set makes the check independent of queue order.
  std::set<DataId> to_prepare() const {
    const auto sets = store.link()->borrow_mut();
    return {sets->to_prepare.begin(), sets->to_prepare.end()};
  }

  // Declared first so it is destroyed last, after the store that read files from it.
  pawforge_test::PackageTree tree;
  std::shared_ptr<SourceManager> sources = std::make_shared<SourceManager>();
  DataStore<Note> store{sources};
  std::shared_ptr<PreparerLog> log = std::make_shared<PreparerLog>();
};

// Loading one note of common loads the whole package, giving ids 1 and 2 (id 0 stays unused); the
// failed broken load queues nothing.
TEST_F(PreparedStoreTest, ALoadQueuesExactlyItsNewIds) {
  PreparedStore<Note, NoteHandle> prepared = linked();
  ASSERT_TRUE(store.get_id("common", "a.txt"));
  EXPECT_EQ(to_prepare(), (std::set<DataId>{1, 2}));
  ASSERT_FALSE(store.get_id("broken", "a.txt"));
  EXPECT_EQ(to_prepare(), (std::set<DataId>{1, 2}));
}

// handles() holds index 0 plus ids 1 and 2, so its size is 3 and slot 0 is empty; a second sync
// finds both queues empty and calls nothing.
TEST_F(PreparedStoreTest, SyncPreparesEachNewIdOnceAndEmptiesTheQueues) {
  PreparedStore<Note, NoteHandle> prepared = linked();
  ASSERT_TRUE(store.get_id("common", "a.txt"));
  ASSERT_TRUE(prepared.sync(store));

  EXPECT_EQ(sorted(log->prepared), (std::vector<DataId>{1, 2}));
  ASSERT_EQ(prepared.handles().size(), 3u);
  EXPECT_FALSE(prepared.handles()[0]);
  const DataId a = *store.get_id("common", "a.txt");
  ASSERT_NE(prepared.get(a), nullptr);
  EXPECT_EQ(prepared.get(a)->text(), "A");
  // The preparer took the text out of the store's own copy.
  EXPECT_EQ(store.slots()[a]->text, "");
  EXPECT_TRUE(to_prepare().empty());
  EXPECT_TRUE(store.link()->borrow_mut()->to_unprepare.empty());

  ASSERT_TRUE(prepared.sync(store));
  EXPECT_EQ(log->prepared.size(), 2u);
  EXPECT_TRUE(log->unprepared.empty());
}

// c.txt takes id 3 after common's 1 and 2, but it has no handle until the next sync.
TEST_F(PreparedStoreTest, ALaterPackageIsPreparedAtTheNextSyncOnly) {
  PreparedStore<Note, NoteHandle> prepared = linked();
  ASSERT_TRUE(store.get_id("common", "a.txt"));
  ASSERT_TRUE(prepared.sync(store));
  ASSERT_EQ(store.get_id("later", "c.txt"), 3u);
  EXPECT_EQ(prepared.get(3), nullptr);
  ASSERT_TRUE(prepared.sync(store));
  EXPECT_EQ(sorted(log->prepared), (std::vector<DataId>{1, 2, 3}));
  ASSERT_NE(prepared.get(3), nullptr);
  EXPECT_EQ(prepared.get(3)->text(), "C");
}

// get is null before any sync, for id 0, for the broken load's missing id 3 and for an id far past
// the end.
TEST_F(PreparedStoreTest, GetGivesNothingForIdZeroPastTheEndOrAFailedLoad) {
  PreparedStore<Note, NoteHandle> prepared = linked();
  EXPECT_EQ(prepared.get(1), nullptr);
  ASSERT_TRUE(store.get_id("common", "a.txt"));
  ASSERT_FALSE(store.get_id("broken", "a.txt"));
  ASSERT_TRUE(prepared.sync(store));
  EXPECT_EQ(prepared.get(0), nullptr);
  EXPECT_EQ(prepared.get(3), nullptr);
  EXPECT_EQ(prepared.get(4000000000u), nullptr);
}

// Of a, 0 and 99 only a has a handle, so unprepare runs once; its handle is destroyed ("A"
// released) and the queue is emptied.
TEST_F(PreparedStoreTest, UnprepareReleasesQueuedHandlesAndPassesOverTheRest) {
  PreparedStore<Note, NoteHandle> prepared = linked();
  const DataId a = *store.get_id("common", "a.txt");
  const DataId b = *store.get_id("common", "b.txt");
  ASSERT_TRUE(prepared.sync(store));
  store.link()->borrow_mut()->to_unprepare = {a, 0, 99};
  ASSERT_TRUE(prepared.sync(store));

  EXPECT_EQ(log->unprepared, (std::vector<DataId>{a}));
  EXPECT_EQ(prepared.get(a), nullptr);
  EXPECT_NE(prepared.get(b), nullptr);
  EXPECT_EQ(log->released, (std::vector<std::string>{"A"}));
  EXPECT_TRUE(store.link()->borrow_mut()->to_unprepare.empty());
}

// put queues a again, so sync prepares it a second time and destroys the old "A" handle. Ids 0, 3
// and 50 hold no data, so they get no prepare call and the handles vector does not grow to 51.
TEST_F(PreparedStoreTest, PreparingAgainReplacesTheOldHandleAndSkipsEmptySlots) {
  PreparedStore<Note, NoteHandle> prepared = linked();
  const DataId a = *store.get_id("common", "a.txt");
  ASSERT_TRUE(prepared.sync(store));
  Note changed = *store.slots()[a];
  changed.text = "A2";
  pawforge_test::DataStoreSeam::put(store, a, std::move(changed));
  // Ids whose slots hold nothing.
  store.link()->borrow_mut()->to_prepare.insert({0, 3, 50});
  ASSERT_TRUE(prepared.sync(store));

  EXPECT_EQ(prepared.get(a)->text(), "A2");
  EXPECT_EQ(log->released, (std::vector<std::string>{"A"}));
  EXPECT_EQ(prepared.handles().size(), 3u);
  EXPECT_EQ(sorted(log->prepared), sorted({1, 2, a}));
}

// What tests put into a store by hand must not be overwritten by a later load,
// and must be prepared like anything loaded.
TEST_F(PreparedStoreTest, APutResourceIsQueuedAndALaterLoadGivesIdsPastIt) {
  PreparedStore<Note, NoteHandle> prepared = linked();
  pawforge_test::DataStoreSeam::put(store, 1, Note{"P", "", ""});
  EXPECT_EQ(to_prepare(), (std::set<DataId>{1}));
  ASSERT_TRUE(store.get_id("common", "a.txt"));
  EXPECT_EQ(to_prepare(), (std::set<DataId>{1, 2, 3}));
  ASSERT_TRUE(prepared.sync(store));
  ASSERT_NE(prepared.get(1), nullptr);
  EXPECT_EQ(prepared.get(1)->text(), "P");
}

// Two preparers are released: the first with its prepared store, the second because the refused
// create does not keep it.
TEST_F(PreparedStoreTest, ASecondPreparedStoreOnTheSameDataStoreIsRefused) {
  {
    PreparedStore<Note, NoteHandle> first = linked();
  }
  // The link outlives the first prepared store.
  const auto second = PreparedStore<Note, NoteHandle>::create(store, std::make_unique<NotePreparer>(log));
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error(), PreparedStoreError::AlreadyConnected);
  EXPECT_EQ(log->preparers_released, 2);
}

// Both a never-linked store and one linked elsewhere give WrongDataStore; nothing is prepared and
// neither store's queue is drained.
TEST_F(PreparedStoreTest, SyncWithAnotherDataStoreChangesNothing) {
  PreparedStore<Note, NoteHandle> prepared = linked();
  DataStore<Note> never_linked(sources);
  DataStore<Note> linked_elsewhere(sources);
  auto elsewhere = PreparedStore<Note, NoteHandle>::create(linked_elsewhere, std::make_unique<NotePreparer>(log));
  ASSERT_TRUE(elsewhere);
  ASSERT_TRUE(store.get_id("common", "a.txt"));
  ASSERT_TRUE(never_linked.get_id("common", "a.txt"));
  ASSERT_TRUE(linked_elsewhere.get_id("common", "a.txt"));

  EXPECT_EQ(prepared.sync(never_linked), std::unexpected(PreparedStoreError::WrongDataStore));
  EXPECT_EQ(prepared.sync(linked_elsewhere), std::unexpected(PreparedStoreError::WrongDataStore));
  EXPECT_TRUE(log->prepared.empty());
  EXPECT_TRUE(prepared.handles().empty());
  EXPECT_EQ(to_prepare(), (std::set<DataId>{1, 2}));
  EXPECT_EQ(linked_elsewhere.link()->borrow_mut()->to_prepare.size(), 2u);
}

// A type with no loader still links and syncs; no slot ever exists, so get gives null for any id.
TEST_F(PreparedStoreTest, AStoreOfATypeWithoutLoaderCanBeLinkedAndSynced) {
  DataStore<Unloadable> shaders(sources);
  auto created = PreparedStore<Unloadable, int>::create(shaders, std::make_unique<UnloadablePreparer>());
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->sync(shaders));
  EXPECT_TRUE(created->sync(shaders));
  EXPECT_EQ(created->get(0), nullptr);
  EXPECT_EQ(created->get(1), nullptr);
  EXPECT_TRUE(shaders.slots().empty());
}

}  // namespace
