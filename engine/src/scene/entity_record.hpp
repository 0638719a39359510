#pragma once

#include "scene/scene_components.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace pawforge {

// One bit per type index of the scene: a fixed set, so that a despawn visits
// exactly the stores of the entity's types, in type-index order.
class ComponentSet {
 public:
  void set(std::uint32_t index) { words_[index / WORD_BITS] |= bit(index); }
  void reset(std::uint32_t index) { words_[index / WORD_BITS] &= ~bit(index); }
  bool test(std::uint32_t index) const { return (words_[index / WORD_BITS] & bit(index)) != 0; }

  // Calls visit(index) for every set bit, ascending.
  template <class Visit>
  void for_each(Visit visit) const {
    for (std::uint32_t word = 0; word < WORDS; ++word) {
      std::uint64_t bits = words_[word];
      while (bits != 0) {
        visit(word * WORD_BITS + static_cast<std::uint32_t>(std::countr_zero(bits)));
        bits &= bits - 1;
      }
    }
  }

 private:
  static constexpr std::uint32_t WORD_BITS = 64;
  static constexpr std::uint32_t WORDS = MAX_COMPONENT_TYPES / WORD_BITS;

  static std::uint64_t bit(std::uint32_t index) { return std::uint64_t{1} << (index % WORD_BITS); }

  std::array<std::uint64_t, WORDS> words_{};
};

// The entity table's entry for one id: free, or live with a generation.
struct EntityRecord {
  // false: the id is free and its next handle waits in the free list.
  bool live = false;
  // Bit i: the entity has (or was given) a component of type index i.
  ComponentSet component_set;
  std::uint64_t generation = 0;
};

}  // namespace pawforge
