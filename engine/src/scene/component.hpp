#pragma once

#include "scene/component_type_id.hpp"

#include <memory>

namespace pawforge {

// Interface of every component type. Components travel as owned,
// type-erased objects (spawn builder to store) and are cast back to their
// concrete type only when the type ids agree.
class Component {
 public:
  virtual ~Component() = default;

  virtual ComponentTypeId type_id() const = 0;

  // nullptr when the object is not a T.
  template <class T>
  const T* downcast() const {
    return type_id() == component_type_id<T>() ? static_cast<const T*>(this) : nullptr;
  }

  template <class T>
  T* downcast_mut() {
    return type_id() == component_type_id<T>() ? static_cast<T*>(this) : nullptr;
  }

  // Takes the object over as a T; when it is not a T it is destroyed and
  // nullptr is returned.
  template <class T>
  static std::unique_ptr<T> downcast_owned(std::unique_ptr<Component> component) {
    if (!component || component->type_id() != component_type_id<T>()) {
      return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(component.release()));
  }

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component(Component&&) = default;
  Component& operator=(const Component&) = default;
  Component& operator=(Component&&) = default;
};

// Base of a concrete component type T: supplies T's type id.
//   struct Body : pawforge::ComponentOf<Body> { double x = 0.0; };
template <class T>
class ComponentOf : public Component {
 public:
  ComponentTypeId type_id() const final { return component_type_id<T>(); }

 protected:
  ComponentOf() = default;
  ComponentOf(const ComponentOf&) = default;
  ComponentOf(ComponentOf&&) = default;
  ComponentOf& operator=(const ComponentOf&) = default;
  ComponentOf& operator=(ComponentOf&&) = default;
};

}  // namespace pawforge
