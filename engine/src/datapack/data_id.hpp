#pragma once

#include <cstdint>

namespace pawforge {

// A resource's number within one store, handed out from 1 upwards in loading
// order and never reused; 0 names no resource. It indexes the data store's
// slots and the prepared store's handles alike.
using DataId = std::uint32_t;

}  // namespace pawforge
