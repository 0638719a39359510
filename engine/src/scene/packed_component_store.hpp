#pragma once

#include "scene/component.hpp"
#include "scene/component_store.hpp"
#include "scene/component_type_id.hpp"
#include "scene/entity.hpp"
#include "scene/growable_bit_set.hpp"
#include "scene/missing_value.hpp"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace pawforge {

// The components of one type T, dense, in order of arrival, each with the
// entity it belongs to, plus one singleton value that belongs to no entity.
//
//   for (auto& [body, entity] : bodies.flush_removals()) {
//     if (Sprite* sprite = sprites.get_mut(entity)) { ... }
//   }
//
// Removal only marks the row; the next flush_removals() (or an add for the
// same id) compacts once, keeping the order that arrival or sort_by gave.
template <class T>
class PackedComponentStore final : public ComponentStore {
  static_assert(std::derived_from<T, Component>, "a stored type derives from ComponentOf<T>");

 public:
  struct Row {
    T component;
    Entity entity;
  };

  // With keep_order false, removal moves the last row into the hole at once
  // instead of marking; the engine's stores keep order.
  explicit PackedComponentStore(bool keep_order = true) : keep_order_(keep_order) {}

  ComponentTypeId type_id() const override { return component_type_id<PackedComponentStore<T>>(); }

  bool add(Entity entity, std::unique_ptr<Component> component) override {
    std::unique_ptr<T> value = Component::downcast_owned<T>(std::move(component));
    if (!value) {
      return false;
    }
    if (index_.size() <= entity.id) {
      index_.resize(std::size_t{entity.id} + 1);
    }
    if (index_[entity.id]) {
      return false;
    }
    if (removals_.test(entity.id)) {
      compact();
    }
    index_[entity.id] = static_cast<std::uint32_t>(items_.size());
    items_.push_back(Row{std::move(*value), entity});
    return true;
  }

  bool remove(Entity entity) override {
    if (entity.id >= index_.size() || !index_[entity.id]) {
      return false;
    }
    const std::uint32_t position = *index_[entity.id];
    if (row_at(position).entity.generation != entity.generation) {
      return false;
    }
    if (keep_order_) {
      index_[entity.id] = std::nullopt;
      removals_.set(entity.id);
      return true;
    }
    const std::uint32_t last_id = items_.back().entity.id;
    index_[last_id] = position;
    if (std::size_t{position} + 1 != items_.size()) {
      items_[position] = std::move(items_.back());
    }
    items_.pop_back();
    index_[entity.id] = std::nullopt;
    return true;
  }

  // Applies pending removals (one pass, order kept) and returns the rows.
  // A store without marks is returned as it is.
  std::span<Row> flush_removals() {
    if (removals_.any()) {
      compact();
    }
    return items_;
  }

  // The rows as they stand, including rows removed since the last
  // compaction (their entities no longer resolve through get()).
  std::span<const Row> items() const { return items_; }

  // One index access and one generation compare.
  const T* get(Entity entity) const {
    const std::optional<std::uint32_t> position = live_position(entity);
    return position ? &items_[*position].component : nullptr;
  }

  T* get_mut(Entity entity) {
    const std::optional<std::uint32_t> position = live_position(entity);
    return position ? &items_[*position].component : nullptr;
  }

  // The scene-wide value of T; absent until a caller puts one in.
  std::optional<T>& singleton_mut() { return singleton_; }
  const std::optional<T>& singleton() const { return singleton_; }

  // Stable sort with `less(const T&, const T&)`, which must be a strict weak
  // ordering; rows that compare equal keep their order. The index follows
  // the new order. Call flush_removals() first.
  template <class Less>
  void sort_by(Less less) {
    std::stable_sort(items_.begin(), items_.end(),
                     [&less](const Row& a, const Row& b) { return less(a.component, b.component); });
    rebuild_index();
  }

 private:
  // The row position of the entity, when its id has a row of its generation.
  std::optional<std::uint32_t> live_position(Entity entity) const {
    if (entity.id >= index_.size() || !index_[entity.id]) {
      return std::nullopt;
    }
    const std::uint32_t position = *index_[entity.id];
    if (row_at(position).entity.generation != entity.generation) {
      return std::nullopt;
    }
    return position;
  }

  const Row& row_at(std::uint32_t position) const {
    if (position >= items_.size()) {
      missing_value("component store index points past the end of its rows");
    }
    return items_[position];
  }

  void compact() {
    std::erase_if(items_, [this](const Row& row) { return removals_.test(row.entity.id); });
    rebuild_index();
    removals_.clear();
  }

  // A row still marked for removal keeps its index entry absent, so that a
  // lookup never finds a row that is about to go.
  void rebuild_index() {
    for (std::size_t position = 0; position < items_.size(); ++position) {
      const std::uint32_t id = items_[position].entity.id;
      if (!removals_.test(id)) {
        index_[id] = static_cast<std::uint32_t>(position);
      }
    }
  }

  std::optional<T> singleton_;
  std::vector<Row> items_;
  GrowableBitSet removals_;
  std::vector<std::optional<std::uint32_t>> index_;
  bool keep_order_;
};

}  // namespace pawforge
