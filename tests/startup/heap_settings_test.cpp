#include "startup/heap_settings.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

TEST(HeapSettings, FreedMemoryStaysAtTheTopOfTheHeap) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only glibc's own allocator has the setting";
#else
  pawforge::apply_heap_settings();
  // Blocks below the size that goes to its own mapping, 4 MiB in all, freed
  // last first: by default everything past 128 KiB at the top goes back.
  constexpr std::size_t BLOCK = 64 * 1024;
  std::array<void*, 64> blocks{};
  for (void*& block : blocks) {
    block = std::malloc(BLOCK);
    ASSERT_NE(block, nullptr);
    // Keeps the compiler from dropping the allocation.
    asm volatile("" : : "g"(block) : "memory");
  }
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    std::free(*it);
  }
  // Some blocks may have filled holes lower down; the default would keep
  // about 128 KiB.
  EXPECT_GE(mallinfo2().keepcost, blocks.size() * BLOCK / 2);
#endif
}

}  // namespace
