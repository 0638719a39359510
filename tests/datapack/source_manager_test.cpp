/*
 * Tests SourceManager: sources are added in order, and borrow_mut gives a guard that lists them
 * and finds the source holding a package, asking the newest first. Only one borrow may be live at
 * a time; a second borrow, or adding a source while borrowed, is fatal with "already borrowed".
 * The fixture gives first the packages common and only_first, and second only common.
 */
#include "datapack/source_manager.hpp"

#include "datapack/package_tree.hpp"
#include "datapack/test_source.hpp"
#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pawforge::SourceManager;
using pawforge_test::TestSource;

class SourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.folder("first/common");
    tree.folder("first/only_first");
    tree.folder("second/common");
  }

  pawforge_test::PackageTree tree;
};

// common exists in both sources, so the later one (index 1) wins; only_first is found in the
// first, and an unknown package gives null.
TEST_F(SourceManagerTest, FindSourceAsksFromTheLastAddedToTheFirst) {
  SourceManager manager;
  manager.add_source(std::make_unique<TestSource>(tree.path("first").string()));
  manager.add_source(std::make_unique<TestSource>(tree.path("second").string()));
  const SourceManager::Borrow sources = manager.borrow_mut();
  ASSERT_EQ(sources.sources().size(), 2u);
  EXPECT_EQ(sources.find_source("common"), sources.sources()[1].get());
  EXPECT_EQ(sources.find_source("only_first"), sources.sources()[0].get());
  EXPECT_EQ(sources.find_source("missing"), nullptr);
}

// The borrow ends when its guard leaves scope, so adding a source and borrowing again both work.
TEST_F(SourceManagerTest, TheBorrowEndsWithItsGuard) {
  SourceManager manager;
  { const SourceManager::Borrow held = manager.borrow_mut(); }
  manager.add_source(std::make_unique<TestSource>(tree.path("first").string()));
  EXPECT_NE(manager.borrow_mut().find_source("common"), nullptr);
}

// Two guards alive at once must end fatally with "already borrowed".
TEST_F(SourceManagerTest, ASecondBorrowIsFatal) {
  SourceManager manager;
  PF_EXPECT_FATAL(
      {
        const SourceManager::Borrow held = manager.borrow_mut();
        const SourceManager::Borrow again = manager.borrow_mut();
      },
      "already borrowed");
}

// add_source while a guard is alive must end fatally with the same message.
TEST_F(SourceManagerTest, AddingASourceWhileBorrowedIsFatal) {
  SourceManager manager;
  PF_EXPECT_FATAL(
      {
        const SourceManager::Borrow held = manager.borrow_mut();
        manager.add_source(std::make_unique<TestSource>(tree.path("first").string()));
      },
      "already borrowed");
}

}  // namespace
