#pragma once

// How the C library's heap treats memory that is freed. Called early by
// every program on the engine: by start_process right after it settles the
// standard streams, and first thing by the programs that drive the renderer
// without a game loop.

namespace pawforge {

// Keeps up to 16 MiB of freed memory at the top of each heap instead of
// handing it back to the system. The GL driver frees and allocates its
// per-draw buffers every frame; with glibc's default the heap is trimmed
// after each frame and every page faults back in on the next one. Setting
// the trim threshold also turns off glibc's moving mmap threshold: blocks
// from 128 KiB up go on getting mappings of their own, where by default
// freeing one raises that size to the freed block's (up to 32 MiB). Does
// nothing where the allocator is not glibc's (a sanitizer's keeps its own).
void apply_heap_settings();

}  // namespace pawforge
