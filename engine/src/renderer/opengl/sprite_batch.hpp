#pragma once

// The records of the sprite queue: what the GPU reads per instance, and the
// key that decides where one instanced draw ends and the next begins.

#include "datapack/data_id.hpp"
#include "renderer/draw_info.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pawforge::opengl {

// Room of the queue and of the instance buffer; a full queue is flushed
// before the next request is written.
inline constexpr std::uint32_t MAX_QUEUED_INSTANCES = 8192;

struct SpriteInstance {
  float transform_col1[2];    // "a_transform_col1", byte 0
  float transform_col2[2];    // "a_transform_col2", byte 8
  float transform_col3[2];    // "a_transform_col3", byte 16
  float transform_offset[2];  // "a_transform_offset", byte 24
  float tex_coords[4];        // "a_tex_coords": x, y, width, height, byte 32
  float color[3];             // "a_color", byte 48
  float alpha;                // "a_alpha", byte 60
};
static_assert(sizeof(SpriteInstance) == 64);
static_assert(offsetof(SpriteInstance, tex_coords) == 32);
static_assert(offsetof(SpriteInstance, alpha) == 60);

struct BatchKey {
  DataId sheet = 0;
  DataId shader = 0;
  bool textured = false;

  bool operator==(const BatchKey&) const = default;
};

// The instance of a sprite request: the first two rows of each transform
// column, the offset, the texture rectangle, the colour and the alpha.
SpriteInstance sprite_instance(const DrawSpriteInfo& info);

// An instance that maps the unit quad onto the whole clip square with the
// given columns and no texture offset, coloured (red, green, blue, alpha).
SpriteInstance full_view_instance(const float (&col1)[2], const float (&col2)[2], const float (&col3)[2], float red,
                                  float green, float blue, float alpha);

// The fixed queue of instances and their keys, allocated once: no request
// allocates. Requests are never reordered.
class SpriteQueue {
 public:
  using Instances = std::array<SpriteInstance, MAX_QUEUED_INSTANCES>;

  SpriteQueue()
      : instances_(std::make_unique<Instances>()),
        keys_(std::make_unique<std::array<BatchKey, MAX_QUEUED_INSTANCES>>()) {}

  // Queues one instance; when the queue is full, `flush_full()` is called
  // first and must drain it.
  template <class FlushFull>
  void push(const SpriteInstance& instance, const BatchKey& key, FlushFull&& flush_full) {
    if (count_ == MAX_QUEUED_INSTANCES) {
      flush_full();
    }
    (*instances_)[count_] = instance;
    (*keys_)[count_] = key;
    ++count_;
  }

  // With instances queued: `upload(queued)` once with the queued instances,
  // then `draw_run(first, end, key)` for each maximal run of consecutive equal
  // keys, in queue order; the queue is then empty. Nothing when it is empty.
  template <class Upload, class DrawRun>
  void drain(Upload&& upload, DrawRun&& draw_run) {
    if (count_ == 0) {
      return;
    }
    upload(std::span<const SpriteInstance>(instances_->data(), count_));
    const auto& keys = *keys_;
    std::uint32_t first = 0;
    for (std::uint32_t i = 1; i <= count_; ++i) {
      if (i == count_ || !(keys[i] == keys[first])) {
        draw_run(first, i, keys[first]);
        first = i;
      }
    }
    count_ = 0;
  }

  std::uint32_t size() const { return count_; }

 private:
  std::unique_ptr<Instances> instances_;
  std::unique_ptr<std::array<BatchKey, MAX_QUEUED_INSTANCES>> keys_;
  std::uint32_t count_ = 0;
};

}  // namespace pawforge::opengl
