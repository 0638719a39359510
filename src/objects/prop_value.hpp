#pragma once

#include <variant>

namespace grovewheel {

// One property handed to a spawner; the meaning of a position in a property
// list is fixed per spawner.
struct PropValue {
  std::variant<bool, double> value;

  static PropValue Bool(bool flag) { return PropValue{flag}; }
  static PropValue Number(double number) { return PropValue{number}; }

  // The Number's value, or nullptr for a Bool.
  const double* number() const { return std::get_if<double>(&value); }
  // The Bool's value, or nullptr for a Number.
  const bool* boolean() const { return std::get_if<bool>(&value); }
};

}  // namespace grovewheel
