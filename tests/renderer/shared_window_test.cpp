/*
 * Checks SharedWindow's borrow bookkeeping. Shared borrows from borrow() may overlap and give the
 * same window. A borrow ends when its scope closes. Mixing borrow_mut() with any other live borrow
 * is fatal, with the message that PF_EXPECT_FATAL matches.
 */
#include "renderer/shared_window.hpp"

#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

namespace {

using pawforge::SharedWindow;

// No SDL window is needed to check the bookkeeping: a null window is never
// handed to SDL by the borrows themselves.
TEST(SharedWindow, SharedBorrowsMayOverlap) {
  SharedWindow window(nullptr);
  const auto first = window.borrow();
  const auto second = window.borrow();
  EXPECT_EQ(first.get(), second.get());
}

TEST(SharedWindow, BorrowsEndWithTheirScope) {
  SharedWindow window(nullptr);
  { const auto reading = window.borrow(); }
  { const auto changing = window.borrow_mut(); }
  // This exclusive borrow succeeds only because both earlier borrows were released when their
  // blocks closed; get() returns the null window passed in.
  const auto again = window.borrow_mut();
  EXPECT_EQ(again.get(), nullptr);
}

TEST(SharedWindow, ExclusiveBorrowDuringASharedOneIsFatal) {
  PF_EXPECT_FATAL(
      {
        SharedWindow window(nullptr);
        const auto reading = window.borrow();
        const auto changing = window.borrow_mut();
      },
      "already borrowed");
}

TEST(SharedWindow, SharedBorrowDuringAnExclusiveOneIsFatal) {
  PF_EXPECT_FATAL(
      {
        SharedWindow window(nullptr);
        const auto changing = window.borrow_mut();
        const auto reading = window.borrow();
      },
      "already mutably borrowed");
}

}  // namespace
