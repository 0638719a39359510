#pragma once

// The 3 x 3 matrix that maps 2-D points (x, y, 1): the base transform from
// base-frame pixels to clip space, every drawer's view, and each sprite's own
// transform. Backends read only the first two rows of each column.

#include <array>

namespace pawforge {

struct DrawTransform {
  // Column by column, each column top to bottom.
  std::array<float, 9> m{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

  static constexpr DrawTransform identity() { return DrawTransform{}; }

  // Builds a matrix from its three columns (top, middle, bottom each).
  static constexpr DrawTransform from_columns(std::array<float, 3> col1, std::array<float, 3> col2,
                                              std::array<float, 3> col3) {
    return DrawTransform{{col1[0], col1[1], col1[2], col2[0], col2[1], col2[2], col3[0], col3[1], col3[2]}};
  }

  static constexpr DrawTransform translate(float x, float y) {
    return from_columns({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {x, y, 1.0f});
  }

  static constexpr DrawTransform scale(float x, float y) {
    return from_columns({x, 0.0f, 0.0f}, {0.0f, y, 0.0f}, {0.0f, 0.0f, 1.0f});
  }

  // Maps (x, y) to (x cos a - y sin a, x sin a + y cos a). The sine and cosine
  // are taken in double precision and narrowed, so that every caller gets the
  // same floats for the same angle.
  static DrawTransform rotate(float radians);

  // Element at (row, column), both counted from 0.
  constexpr float at(int row, int column) const { return m[static_cast<unsigned>(column * 3 + row)]; }

  // The product this x other, which applies `other` first.
  constexpr DrawTransform operator*(const DrawTransform& other) const {
    DrawTransform product;
    for (int column = 0; column < 3; ++column) {
      for (int row = 0; row < 3; ++row) {
        product.m[static_cast<unsigned>(column * 3 + row)] = at(row, 0) * other.at(0, column) +
                                                             at(row, 1) * other.at(1, column) +
                                                             at(row, 2) * other.at(2, column);
      }
    }
    return product;
  }

  constexpr DrawTransform& operator*=(const DrawTransform& other) { return *this = *this * other; }

  // The point (x, y, 1) mapped through the first two rows.
  constexpr std::array<float, 2> apply(float x, float y) const {
    return {at(0, 0) * x + at(0, 1) * y + at(0, 2), at(1, 0) * x + at(1, 1) * y + at(1, 2)};
  }

  constexpr bool operator==(const DrawTransform&) const = default;
};

}  // namespace pawforge
