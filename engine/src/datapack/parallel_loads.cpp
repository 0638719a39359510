#include "datapack/parallel_loads.hpp"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace pawforge {

void run_parallel_loads(std::size_t count, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      job(index);
    }
  };
  const std::size_t workers =
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), MAX_LOAD_WORKERS, count});
  {
    std::vector<std::jthread> helpers;
    for (std::size_t helper = 1; helper < workers; ++helper) {
      helpers.emplace_back(work);
    }
    work();
  }
  // Each worker's heap still holds what its decoders freed (tables, stream
  // buffers); it would stay resident beside the decoded data, which is at
  // its largest right now.
  malloc_trim(0);
}

}  // namespace pawforge
