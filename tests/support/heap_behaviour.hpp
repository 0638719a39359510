#pragma once

// What glibc's heap does with freed memory, seen through its own statistics
// from the thread that calls this. The engine's heap setting changes two
// things: freed memory at the top of the heap stays, and the size from which
// a block gets a mapping of its own no longer moves (setting the trim
// threshold turns glibc's moving mmap threshold off). The second tells the
// setting apart even in a process whose start-up has already freed large
// blocks, which by default raise both thresholds.
//
// Only glibc's own allocator has these statistics; a sanitizer's replaces it.

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define PAWFORGE_TEST_GLIBC_HEAP 1
#endif

namespace pawforge_test {

inline constexpr const char* HEAP_AS_SET = "freed top: kept; mapping threshold: fixed";

#if defined(PAWFORGE_TEST_GLIBC_HEAP)

namespace heap_detail {

// Keeps the compiler from dropping an allocation it can see freed unused.
inline void touch(void* block) { asm volatile("" : : "g"(block) : "memory"); }

// Blocks below the size that goes to its own mapping, 4 MiB in all, freed
// last first: by default everything past 128 KiB at the top goes back.
inline bool freed_top_is_kept() {
  constexpr std::size_t BLOCK = 64 * 1024;
  std::array<void*, 64> blocks{};
  for (void*& block : blocks) {
    block = std::malloc(BLOCK);
    touch(block);
  }
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    std::free(*it);
  }
  // Some blocks may have filled holes lower down; the default would keep
  // about 128 KiB.
  return mallinfo2().keepcost >= blocks.size() * BLOCK / 2;
}

// By default freeing a mapped block raises the threshold to its size, so the
// same request is served from the heap next time. Larger than the 16 MiB the
// setting lets stay at the top, so the top cannot serve it either way.
inline bool mapping_threshold_is_fixed() {
  constexpr std::size_t BLOCK = 24 * 1024 * 1024;
  void* first = std::malloc(BLOCK);
  touch(first);
  std::free(first);
  const std::size_t mapped_before = mallinfo2().hblkhd;
  void* second = std::malloc(BLOCK);
  touch(second);
  const std::size_t mapped_after = mallinfo2().hblkhd;
  std::free(second);
  return mapped_after >= mapped_before + BLOCK;
}

}  // namespace heap_detail

// HEAP_AS_SET once the engine's setting is in effect. Where it is not, a
// call raises both thresholds on its way.
inline std::string heap_behaviour() {
  const bool kept = heap_detail::freed_top_is_kept();
  const bool fixed = heap_detail::mapping_threshold_is_fixed();
  return std::string("freed top: ") + (kept ? "kept" : "returned") +
         "; mapping threshold: " + (fixed ? "fixed" : "moving");
}

#endif

}  // namespace pawforge_test
