#pragma once

#include "objects/body.hpp"

namespace grovewheel {

// Strict overlap of two extents given by centre and full size: touching ends
// do not count.
inline bool extents_overlap(double centre_a, double size_a, double centre_b, double size_b) {
  return centre_a + size_a / 2 > centre_b - size_b / 2 && centre_b + size_b / 2 > centre_a - size_a / 2;
}

// The boxes of two bodies overlap strictly on all three axes.
inline bool boxes_overlap(const Body& a, const Body& b) {
  return extents_overlap(a.x, a.size_x, b.x, b.size_x) && extents_overlap(a.y, a.size_y, b.y, b.size_y) &&
         extents_overlap(a.z, a.size_z, b.z, b.size_z);
}

}  // namespace grovewheel
