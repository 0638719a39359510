#include "startup/heap_settings.hpp"

// Any C library header names the library; only glibc's has these settings.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pawforge {

void apply_heap_settings() {
#if defined(__GLIBC__)
  // A refusal leaves the default in place: slower frames, nothing worse.
  mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
#endif
}

}  // namespace pawforge
