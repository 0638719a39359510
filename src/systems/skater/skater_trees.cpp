/*
 * Lets each skater with a Body act on every grown tree with a Body in reach, meaning x and z
 * extents overlap and y lies within the wide band. Inside the narrow band the skater knocks the
 * tree down: a random hit sound plays and a flung tree is spawned. If the tree bore fruit, a
 * knocked fruit, a buzzer and a counted fruit hit follow. The tree is then left bare and ungrown.
 * Elsewhere in reach, the tree is harvested for 10 fruit while the round lasts.
 */
#include "systems/skater/skater_trees.hpp"

#include "objects/body.hpp"
#include "objects/box_overlap.hpp"
#include "objects/object_components.hpp"
#include "objects/prop_value.hpp"
#include "objects/spawners.hpp"
#include "scene/borrowed_store.hpp"
#include "scene/singleton_or_default.hpp"
#include "systems/skater/skater_context.hpp"

#include <array>
#include <cstdint>

namespace grovewheel {

namespace {

// Half-depths of the bands around a tree's y: riding within the wide one
// reaches the tree, within the narrow one runs into it.
constexpr double REACH_HALF_DEPTH = 18.0;
constexpr double COLLISION_HALF_DEPTH = 2.0;
constexpr std::uint32_t FRUIT_PER_TREE = 10;
constexpr std::uint32_t FRUIT_HITS_FOR_COMPLAINT = 20;

bool in_band(const Body& skater, const Body& tree, double half_depth) {
  return extents_overlap(skater.y, skater.size_y, tree.y, 2.0 * half_depth);
}

bool within_reach(const Body& skater, const Body& tree) {
  return extents_overlap(skater.x, skater.size_x, tree.x, tree.size_x) &&
         extents_overlap(skater.z, skater.size_z, tree.z, tree.size_z) && in_band(skater, tree, REACH_HALF_DEPTH);
}

void harvest(SkaterContext& context, Tree& tree, GameState& state) {
  if (!tree.has_fruit || round_over(state)) {
    return;
  }
  tree.has_fruit = false;
  state.fruit += FRUIT_PER_TREE;
  context.play(SkaterSound::GetFruit, 0.5f);
}

// The tree and its fruit fly off; the spot stays, bare.
void knock_down(SkaterContext& context, Skater& skater, const Body& skater_body, Tree& tree, const Body& tree_body) {
  // HitTree1 to HitTree3 are consecutive rows in the sound list, so an offset below 3 picks one of
  // them.
  const auto hit_sound = static_cast<SkaterSound>(static_cast<std::uint32_t>(SkaterSound::HitTree1) +
                                                  context.random.uniform_below(3));
  context.play(hit_sound, 0.7f);
  const double vx = 1.5 * skater_body.vx;
  // The flung tree takes 1.5 times the skater's vx, rises at vz -4 and carries whether it still
  // had fruit.
  const std::array tree_props{PropValue::Number(tree_body.z), PropValue::Number(vx), PropValue::Number(0.0),
                              PropValue::Number(-4.0), PropValue::Bool(tree.has_fruit)};
  spawn_object(context.scene, SpawnKind::FlungTree, tree_body.x, tree_body.y, tree_props);
  if (tree.has_fruit) {
    skater.fruit_hits += 1;
    const std::array fruit_props{PropValue::Number(tree_body.z), PropValue::Number(vx), PropValue::Number(0.0),
                                 PropValue::Number(-4.0)};
    spawn_object(context.scene, SpawnKind::KnockedFruit, tree_body.x, tree_body.y, fruit_props);
    context.play(SkaterSound::Buzzer, 0.85f);
    // fruit_hits is never reset here, so the complaint plays once, on exactly the twentieth fruit
    // knocked down.
    if (skater.fruit_hits == FRUIT_HITS_FOR_COMPLAINT) {
      context.play(SkaterSound::WhatAreYouDoing, 0.6f);
    }
  }
  // The reset comes after the spawns, which read has_fruit; grown false keeps the bare spot from
  // being hit again.
  tree.seeds = 0;
  tree.water = 0;
  tree.grown = false;
  tree.has_fruit = false;
}

}  // namespace

void run_tree_pass(SkaterContext& context) {
  pawforge::BorrowedStore<Skater> skaters(context.components);
  pawforge::BorrowedStore<Body> bodies(context.components);
  pawforge::BorrowedStore<GameState> states(context.components);
  pawforge::BorrowedStore<Tree> trees(context.components);
  GameState& state = pawforge::singleton_or_default(*states);
  for (auto& [skater, skater_entity] : skaters->flush_removals()) {
    const Body* skater_body = bodies->get(skater_entity);
    if (skater_body == nullptr) {
      continue;
    }
    for (auto& [tree, tree_entity] : trees->flush_removals()) {
      const Body* tree_body = bodies->get(tree_entity);
      if (tree_body == nullptr || !tree.grown || !within_reach(*skater_body, *tree_body)) {
        continue;
      }
      // The narrow band is tested first, so harvesting only happens in the part of the wide band
      // outside it.
      if (in_band(*skater_body, *tree_body, COLLISION_HALF_DEPTH)) {
        knock_down(context, skater, *skater_body, tree, *tree_body);
      } else {
        harvest(context, tree, state);
      }
    }
  }
}

}  // namespace grovewheel
