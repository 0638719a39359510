#pragma once

// The animation sets the scene set-ups build, every frame drawn from the
// "objects.png" sheet given.

#include "datapack/data_id.hpp"
#include "objects/animation.hpp"

#include <memory>

namespace grovewheel {

// The title sprites' "idle": four frames of six ticks, looping.
std::shared_ptr<const AnimationSet> make_title_set(pawforge::DataId sheet);

// "idle", "push", "crouch", "ollie", "ollie_fall", "boardslide", "bail",
// "bail_land", with the action points the seed toss and the carried can use.
std::shared_ptr<const AnimationSet> make_skater_set(pawforge::DataId sheet);

// "idle", "flipped".
std::shared_ptr<const AnimationSet> make_board_set(pawforge::DataId sheet);
std::shared_ptr<const AnimationSet> make_seed_set(pawforge::DataId sheet);
std::shared_ptr<const AnimationSet> make_water_set(pawforge::DataId sheet);
std::shared_ptr<const AnimationSet> make_bag_set(pawforge::DataId sheet);
// "idle", "held".
std::shared_ptr<const AnimationSet> make_can_set(pawforge::DataId sheet);
// "tree_no_fruit", "none", "got_seed", "got_water", "tree": a planting spot's
// stages; a flung tree starts on the first.
std::shared_ptr<const AnimationSet> make_tree_set(pawforge::DataId sheet);
std::shared_ptr<const AnimationSet> make_fruit_set(pawforge::DataId sheet);

}  // namespace grovewheel
