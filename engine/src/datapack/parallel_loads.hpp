#pragma once

#include <cstddef>
#include <functional>

namespace pawforge {

// Calls job(index) once for every index below `count`, on
// min(hardware threads, MAX_LOAD_WORKERS, count) threads, the calling thread
// among them; each thread takes the lowest index not yet taken. Returns when
// every job has returned. A job must not throw.
void run_parallel_loads(std::size_t count, const std::function<void(std::size_t)>& job);

// Enough to keep a few files decoding at once without crowding the game's
// own threads and the GL rasteriser's.
inline constexpr unsigned MAX_LOAD_WORKERS = 4;

}  // namespace pawforge
