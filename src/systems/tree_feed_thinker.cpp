#include "systems/tree_feed_thinker.hpp"

#include "objects/body.hpp"
#include "objects/box_overlap.hpp"
#include "objects/object_components.hpp"
#include "scene/borrowed_store.hpp"


namespace grovewheel {

namespace {

// How far below a spot's centre a feed's centre must be: the lowest part of
// the spot's 64-high box, where the ground is.
constexpr double FOOT_DEPTH = 26.0;

}  // namespace

void TreeFeedThinker::think(pawforge::SceneComponents& components, pawforge::SceneControl<PlayScene>& scene,
                            pawforge::GameControl&) {
  pawforge::BorrowedStore<TreeFeed> feeds(components);
  pawforge::BorrowedStore<Body> bodies(components);
  pawforge::BorrowedStore<Tree> trees(components);

  const auto spots = trees->flush_removals();
  for (const auto& [feed, feed_entity] : feeds->flush_removals()) {
    const Body* feed_body = bodies->get(feed_entity);
    if (feed_body == nullptr) {
      continue;
    }
    for (auto& [tree, tree_entity] : spots) {
      const Body* tree_body = bodies->get(tree_entity);
      if (tree_body == nullptr || !boxes_overlap(*feed_body, *tree_body) ||
          !(feed_body->z > tree_body->z + FOOT_DEPTH)) {
        continue;
      }
      if (!feed.is_water) {
        tree.seeds += 1;
      } else if (tree.seeds >= FEEDS_PER_STAGE) {
        tree.water += 1;
      }
      scene.despawn(feed_entity);
    }
  }
}

}  // namespace grovewheel
