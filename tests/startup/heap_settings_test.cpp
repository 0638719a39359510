/*
 * Checks that after apply_heap_settings the heap behaves as heap_behaviour reports HEAP_AS_SET.
 * The test is skipped unless it is built against glibc's own allocator.
 */
#include "startup/heap_settings.hpp"

#include "support/heap_behaviour.hpp"

#include <gtest/gtest.h>

namespace {

TEST(HeapSettings, FreedMemoryStaysAtTheTopOfTheHeap) {
#if !defined(PAWFORGE_TEST_GLIBC_HEAP)
  GTEST_SKIP() << "only glibc's own allocator has the setting";
#else
  pawforge::apply_heap_settings();
  EXPECT_EQ(pawforge_test::heap_behaviour(), pawforge_test::HEAP_AS_SET);
#endif
}

}  // namespace
