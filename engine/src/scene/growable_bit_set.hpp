#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pawforge {

// A bit set that only ever grows; bits beyond its length read as clear.
class GrowableBitSet {
 public:
  bool test(std::size_t bit) const {
    return bit < bits_ && (words_[bit / WORD_BITS] >> (bit % WORD_BITS) & 1u) != 0;
  }

  // Grows the set to bit + 1 bits (new bits clear) when it is shorter.
  void set(std::size_t bit) {
    if (bit >= bits_) {
      bits_ = bit + 1;
      words_.resize((bits_ + WORD_BITS - 1) / WORD_BITS, 0);
    }
    words_[bit / WORD_BITS] |= std::uint64_t{1} << (bit % WORD_BITS);
  }

  // Scans the words from the first until a non-zero one is found.
  bool any() const {
    for (const std::uint64_t word : words_) {
      if (word != 0) {
        return true;
      }
    }
    return false;
  }

  // Clears every bit; the length is kept.
  void clear() {
    for (std::uint64_t& word : words_) {
      word = 0;
    }
  }

 private:
  static constexpr std::size_t WORD_BITS = 64;

  std::vector<std::uint64_t> words_;
  std::size_t bits_ = 0;
};

}  // namespace pawforge
