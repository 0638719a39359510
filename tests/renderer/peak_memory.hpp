#pragma once

// How much a call grows the process's peak resident memory: Linux resets the
// peak on request (clear_refs), so the growth of one call can be read
// without a child process and in the sanitizer build too, where address-space
// limits would stop the sanitizer itself.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace pawforge_test {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
inline std::size_t process_memory(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) {
      return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10) * 1024;
    }
  }
  ADD_FAILURE() << "no " << field << " in /proc/self/status";
  return 0;
}

// The peak resident memory above what was resident when `call` started, in
// bytes.
template <class Call>
std::size_t peak_memory_growth(Call&& call) {
  {
    std::ofstream clear_refs("/proc/self/clear_refs");
    clear_refs << "5";
    clear_refs.flush();
    EXPECT_TRUE(clear_refs.good()) << "the peak resident memory cannot be reset";
  }
  const std::size_t before = process_memory("VmRSS");
  std::forward<Call>(call)();
  const std::size_t peak = process_memory("VmHWM");
  return peak > before ? peak - before : 0;
}

inline constexpr std::size_t MIB = std::size_t{1} << 20;

}  // namespace pawforge_test
