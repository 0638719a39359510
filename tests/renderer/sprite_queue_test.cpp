/*
 * Tests SpriteQueue's batching. push appends an instance with its BatchKey and takes a callback
 * the queue calls when it has no room. drain passes all queued instances to an upload callback
 * once, then reports half-open runs [first, end) of consecutive equal keys to a draw callback, and
 * leaves the queue empty. FlushLog records what each drain delivered, so a test can compare whole
 * sequences. A separate test fixes sprite_instance's float layout.
 */
#include "renderer/opengl/sprite_batch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pawforge::opengl::BatchKey;
using pawforge::opengl::MAX_QUEUED_INSTANCES;
using pawforge::opengl::SpriteInstance;
using pawforge::opengl::SpriteQueue;

struct DrawnRun {
  std::uint32_t first;
  std::uint32_t end;
  BatchKey key;
  bool operator==(const DrawnRun&) const = default;
};

void PrintTo(const DrawnRun& run, std::ostream* os) {
  *os << "[" << run.first << ", " << run.end << ") sheet " << run.key.sheet << " shader " << run.key.shader
      << (run.key.textured ? " textured" : " untextured");
}

// What a drain hands the GPU: the number of uploads, the instances each
// held, and the runs drawn.
struct FlushLog {
  int uploads = 0;
  std::vector<std::size_t> uploaded;
  std::vector<DrawnRun> runs;
};

// Records every upload's size and every drawn run in log; log is not cleared, so repeated drains
// append.
void drain(SpriteQueue& queue, FlushLog& log) {
  queue.drain(
      [&](std::span<const SpriteInstance> queued) {
        ++log.uploads;
        log.uploaded.push_back(queued.size());
      },
              [&](std::uint32_t first, std::uint32_t end, const BatchKey& key) { log.runs.push_back({first, end, key}); });
}

SpriteInstance instance_with_alpha(float alpha) {
  SpriteInstance instance{};
  instance.alpha = alpha;
  return instance;
}

// The two keys differ only in their first field. The cases below split on the second field
// (shader) and the third (textured).
const BatchKey KEY_A{1, 0, true};
const BatchKey KEY_B{2, 0, true};

struct RunCase {
  const char* name;
  std::vector<BatchKey> keys;
  std::vector<DrawnRun> runs;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// In a_a_b_a, the last A gets its own run [3, 4): runs follow request order and equal keys are
// never gathered across a change.
const RunCase RUN_CASES[] = {
    {"a_a_b_a", {KEY_A, KEY_A, KEY_B, KEY_A}, {{0, 2, KEY_A}, {2, 3, KEY_B}, {3, 4, KEY_A}}},
    {"one_key", std::vector<BatchKey>(100, KEY_A), {{0, 100, KEY_A}}},
    {"shader_splits", {KEY_A, BatchKey{1, 7, true}}, {{0, 1, KEY_A}, {1, 2, BatchKey{1, 7, true}}}},
    {"textured_flag_splits", {BatchKey{0, 0, true}, BatchKey{0, 0, false}},
     {{0, 1, BatchKey{0, 0, true}}, {1, 2, BatchKey{0, 0, false}}}},
};

class SpriteQueueRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(SpriteQueueRuns, OneRunPerChangeOfKeyInRequestOrder) {
  SpriteQueue queue;
  for (const BatchKey& key : GetParam().keys) {
    // Fewer instances than MAX_QUEUED_INSTANCES are pushed, so the room callback must not run.
    queue.push(SpriteInstance{}, key, [] { FAIL() << "flushed before the queue was full"; });
  }
  FlushLog log;
  drain(queue, log);
  EXPECT_EQ(log.uploads, 1);
  EXPECT_EQ(log.runs, GetParam().runs);
  EXPECT_EQ(queue.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, SpriteQueueRuns, ::testing::ValuesIn(RUN_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// With nothing queued, neither callback is called, not even with an empty span.
TEST(SpriteQueue, EmptyDrainUploadsAndDrawsNothing) {
  SpriteQueue queue;
  FlushLog log;
  drain(queue, log);
  EXPECT_EQ(log.uploads, 0);
  EXPECT_TRUE(log.runs.empty());
}

TEST(SpriteQueue, RequestPastTheRoomFlushesTheFullQueueFirst) {
  SpriteQueue queue;
  FlushLog log;
  std::vector<float> first_upload_alphas;
  // Runs inside push when the queue is full, so it drains the same queue push is filling.
  const auto flush_full = [&] {
    queue.drain(
        [&](std::span<const SpriteInstance> all) {
          ++log.uploads;
          log.uploaded.push_back(all.size());
          first_upload_alphas = {all.front().alpha, all.back().alpha};
        },
        [&](std::uint32_t first, std::uint32_t end, const BatchKey& key) { log.runs.push_back({first, end, key}); });
  };
  // Fills the queue to exactly its capacity; a full queue alone must not trigger a flush.
  for (std::uint32_t i = 0; i < MAX_QUEUED_INSTANCES; ++i) {
    queue.push(instance_with_alpha(1.0f), KEY_A, flush_full);
  }
  EXPECT_EQ(log.uploads, 0);
  // The instance that has no room triggers flush_full first and is queued afterwards. So the first
  // upload holds only alpha 1.0 instances, and one instance remains.
  queue.push(instance_with_alpha(0.5f), KEY_A, flush_full);
  EXPECT_EQ(log.uploads, 1);
  EXPECT_EQ(log.runs, (std::vector<DrawnRun>{{0, MAX_QUEUED_INSTANCES, KEY_A}}));
  EXPECT_EQ(first_upload_alphas, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(queue.size(), 1u);

  log.runs.clear();
  drain(queue, log);
  EXPECT_EQ(log.runs, (std::vector<DrawnRun>{{0, 1, KEY_A}}));
  // Each upload holds what that flush draws, no more.
  EXPECT_EQ(log.uploaded, (std::vector<std::size_t>{MAX_QUEUED_INSTANCES, 1}));
}

// Relies on SpriteInstance starting with 16 consecutive floats. The transform is read column by
// column, and the 99s in each column's third row are dropped, so {1, 2, 99, 3, 4, 99, 5, 6, 99}
// gives 1 to 6.
TEST(SpriteInstance, CarriesTheFirstTwoRowsOfEachColumn) {
  pawforge::DrawSpriteInfo info;
  info.transform.m = {1, 2, 99, 3, 4, 99, 5, 6, 99};
  info.offset_x = -0.5f;
  info.offset_y = -1.0f;
  info.texture_x = 0.25f;
  info.texture_y = 0.5f;
  info.texture_width = 0.0625f;
  info.texture_height = 0.125f;
  info.red = 0.1f;
  info.green = 0.2f;
  info.blue = 0.3f;
  info.alpha = 0.75f;
  const SpriteInstance instance = pawforge::opengl::sprite_instance(info);
  const auto* floats = reinterpret_cast<const float*>(&instance);
  const std::vector<float> actual(floats, floats + 16);
  EXPECT_EQ(actual, (std::vector<float>{1, 2, 3, 4, 5, 6, -0.5f, -1.0f, 0.25f, 0.5f, 0.0625f, 0.125f, 0.1f, 0.2f,
                                        0.3f, 0.75f}));
}

}  // namespace
