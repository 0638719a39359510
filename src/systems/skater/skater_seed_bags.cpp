/*
 * Lets each skater with a Body collect every seed bag whose Body box it overlaps. A bag pays out
 * only while its hide_timer is zero and the seed count is at most 369. It then plays a sound, adds
 * 30 seeds capped at 400 and sets hide_timer to 900.
 */
#include "systems/skater/skater_seed_bags.hpp"

#include "objects/body.hpp"
#include "objects/box_overlap.hpp"
#include "objects/object_components.hpp"
#include "scene/borrowed_store.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/skater/skater_context.hpp"

#include <algorithm>
#include <cstdint>

namespace grovewheel {

namespace {

// A bag is taken only while the count is at most this.
constexpr std::uint32_t MOST_SEEDS_FOR_BAG = 369;
constexpr std::uint32_t SEEDS_PER_BAG = 30;
constexpr std::uint32_t MOST_SEEDS = 400;
constexpr std::uint32_t BAG_HIDDEN_TICKS = 900;

}  // namespace

void run_seed_bag_pass(SkaterContext& context) {
  pawforge::BorrowedStore<Skater> skaters(context.components);
  pawforge::BorrowedStore<Body> bodies(context.components);
  pawforge::BorrowedStore<GameState> states(context.components);
  pawforge::BorrowedStore<SeedBag> bags(context.components);
  GameState& state = pawforge::singleton_or_default(*states);
  for (auto& [skater, skater_entity] : skaters->flush_removals()) {
    const Body* skater_body = bodies->get(skater_entity);
    if (skater_body == nullptr) {
      continue;
    }
    for (auto& [bag, bag_entity] : bags->flush_removals()) {
      const Body* bag_body = bodies->get(bag_entity);
      if (bag_body == nullptr || !boxes_overlap(*skater_body, *bag_body)) {
        continue;
      }
      // At 369 seeds a bag gives 399; at 370 it is left in place with its timer untouched.
      if (state.seeds <= MOST_SEEDS_FOR_BAG && bag.hide_timer == 0) {
        context.play(SkaterSound::SeedPack, 1.0f);
        bag.hide_timer = BAG_HIDDEN_TICKS;
        state.seeds = std::min(state.seeds + SEEDS_PER_BAG, MOST_SEEDS);
      }
    }
  }
}

}  // namespace grovewheel
