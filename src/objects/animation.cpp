/*
 * Keeps animations in adding order beside a name-to-index map; entries are only appended, so an
 * index once found stays valid.
 */
#include "objects/animation.hpp"

#include <utility>

namespace grovewheel {

void AnimationSet::add(std::string name, Animation animation) {
  // The new name's index is size() before the push; a duplicate name fails the emplace and appends
  // nothing.
  if (indices_.try_emplace(std::move(name), size()).second) {
    animations_.push_back(std::move(animation));
  }
}

std::optional<std::uint32_t> AnimationSet::find(std::string_view name) const {
  const auto it = indices_.find(name);
  if (it == indices_.end()) {
    return std::nullopt;
  }
  return it->second;
}

const Animation* AnimationSet::animation(std::uint32_t index) const {
  return index < animations_.size() ? &animations_[index] : nullptr;
}

}  // namespace grovewheel
