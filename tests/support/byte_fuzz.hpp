#pragma once

// Damaged copies of a well-formed file, for the decoders' bounded fuzz tests:
// every truncation, and seeded rounds of a few changed bytes.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pawforge_test {

using Bytes = std::vector<std::uint8_t>;

// One to four bytes at random places set to random values.
inline Bytes changed(Bytes file, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> position(0, file.size() - 1);
  std::uniform_int_distribution<int> count(1, 4);
  std::uniform_int_distribution<int> value(0, 255);
  for (int i = count(random); i > 0; --i) {
    file[position(random)] = static_cast<std::uint8_t>(value(random));
  }
  return file;
}

// Calls check(damaged file, what it is) for every proper prefix of the file.
template <class Check>
void for_each_truncation(const Bytes& file, Check&& check) {
  for (std::size_t size = 0; size < file.size(); ++size) {
    check(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size)), "truncated to " + std::to_string(size));
  }
}

// Calls check(damaged file, what it is) for `rounds` changed copies; the seed
// makes every run try the same inputs.
template <class Check>
void for_each_change(const Bytes& file, std::uint32_t seed, int rounds, Check&& check) {
  std::mt19937 random(seed);
  for (int round = 0; round < rounds; ++round) {
    check(changed(file, random), "round " + std::to_string(round));
  }
}

}  // namespace pawforge_test
