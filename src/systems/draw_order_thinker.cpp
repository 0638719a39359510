/*
 * Gives each drawable that has a body a depth from the body's y, then sorts the drawable store by
 * that depth and aborts on NaN.
 */
#include "systems/draw_order_thinker.hpp"

#include "base/panic.hpp"
#include "objects/body.hpp"
#include "objects/drawable.hpp"
#include "objects/float_narrowing.hpp"
#include "scene/borrowed_store.hpp"

#include <cmath>

namespace grovewheel {

void sort_drawables_by_depth(pawforge::SceneComponents& components) {
  pawforge::BorrowedStore<Body> bodies(components);
  pawforge::BorrowedStore<Drawable> drawables(components);

  for (auto& [drawable, entity] : drawables->flush_removals()) {
    if (const Body* body = bodies->get(entity)) {
      // Body y is narrowed to float. A drawable without a Body keeps its previous depth.
      drawable.depth = to_f32(body->y);
    }
  }
  // NaN has no place in the order; positions are finite unless something
  // upstream broke.
  drawables->sort_by([](const Drawable& a, const Drawable& b) {
    if (std::isnan(a.depth) || std::isnan(b.depth)) {
      PF_FATAL("Cannot order a drawable of NaN depth");
    }
    // Strict less-than treats equal depths as ties. How ties are ordered is left to sort_by.
    return a.depth < b.depth;
  });
}

}  // namespace grovewheel
