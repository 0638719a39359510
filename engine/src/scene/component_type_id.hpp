#pragma once

// Identity of a component type (or of a store type), the key of every map of
// a scene, and the fixed hash those maps use.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace pawforge {

struct ComponentTypeId {
  std::uint64_t value = 0;

  friend bool operator==(const ComponentTypeId&, const ComponentTypeId&) = default;
};

namespace detail {
// One distinct object per type; its address is the type's identity. It is
// writable on purpose, so that no linker can fold two tags into one.
template <class T>
inline char type_tag = 0;
}  // namespace detail

// Distinct for every type and fixed for the whole run.
template <class T>
ComponentTypeId component_type_id() {
  return ComponentTypeId{static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&detail::type_tag<T>))};
}

// 32-bit multiplicative hash over the id's two halves, all modulo 2^32.
struct ComponentTypeIdHash {
  std::size_t operator()(ComponentTypeId id) const noexcept {
    constexpr std::uint32_t k = 0x27220a95u;
    const auto lo = static_cast<std::uint32_t>(id.value);
    const auto hi = static_cast<std::uint32_t>(id.value >> 32);
    return (std::rotl(lo * k, 5) ^ hi) * k;
  }
};

template <class V>
using ComponentTypeMap = std::unordered_map<ComponentTypeId, V, ComponentTypeIdHash>;

}  // namespace pawforge
