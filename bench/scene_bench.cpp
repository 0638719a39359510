// Scene core costs per entity: spawning and despawning through the queues,
// and a system pass that iterates one store and looks up a second by entity.
// Each benchmark reports "per_entity", the time per entity per operation.

#include "scene/scene.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

struct Position : pawforge::ComponentOf<Position> {
  double x = 0.0;
  double y = 0.0;
};

struct Velocity : pawforge::ComponentOf<Velocity> {
  double vx = 1.0;
  double vy = 0.5;
};

struct Health : pawforge::ComponentOf<Health> {
  std::int32_t points = 3;
};

struct BenchScene {
  static void start(pawforge::Scene<BenchScene>&, pawforge::GameControl&) {}
};

using Scene = pawforge::Scene<BenchScene>;

void per_entity(benchmark::State& state, std::int64_t entities) {
  state.counters["per_entity"] =
      benchmark::Counter(static_cast<double>(entities),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void spawn_all(Scene& scene, std::int64_t count) {
  auto& control = scene.control();
  for (std::int64_t i = 0; i < count; ++i) {
    control.builder().with(Position{}).with(Velocity{}).with(Health{});
    control.spawn();
  }
  scene.apply_pending();
}

// Queues the despawn of every entity and applies it; the stores compact at
// their next flush, which is part of the cost of removal.
void despawn_all(Scene& scene) {
  auto& control = scene.control();
  const auto& table = scene.entities();
  for (std::uint32_t id = 0; id < table.size(); ++id) {
    if (table[id].live) {
      control.despawn(pawforge::Entity{table[id].generation, id});
    }
  }
  scene.apply_pending();
  auto& components = scene.components();
  components.store_mut<Position>().flush_removals();
  components.store_mut<Velocity>().flush_removals();
  components.store_mut<Health>().flush_removals();
}

// Spawns into a fresh scene, so every store and the entity table grow.
void BM_SpawnThreeComponentsFresh(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    state.ResumeTiming();
    spawn_all(*scene, count);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  per_entity(state, count);
}
BENCHMARK(BM_SpawnThreeComponentsFresh)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Spawns into a scene whose ids were all freed, as a running game does.
void BM_SpawnThreeComponentsReusingIds(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  Scene scene;
  spawn_all(scene, count);
  for (auto _ : state) {
    state.PauseTiming();
    despawn_all(scene);
    state.ResumeTiming();
    spawn_all(scene, count);
  }
  per_entity(state, count);
}
BENCHMARK(BM_SpawnThreeComponentsReusingIds)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DespawnThreeComponents(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  Scene scene;
  for (auto _ : state) {
    state.PauseTiming();
    spawn_all(scene, count);
    state.ResumeTiming();
    despawn_all(scene);
  }
  per_entity(state, count);
}
BENCHMARK(BM_DespawnThreeComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A thinker's pass: iterate the Position rows and look up each entity's
// Velocity in a second, borrowed store.
void BM_IterateWithLookup(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  Scene scene;
  spawn_all(scene, count);
  auto& components = scene.components();
  for (auto _ : state) {
    auto positions = components.borrow_store<Position>();
    auto velocities = components.borrow_store<Velocity>();
    for (auto& [position, entity] : positions->flush_removals()) {
      if (const Velocity* velocity = velocities->get_mut(entity)) {
        position.x += velocity->vx;
        position.y += velocity->vy;
      }
    }
    components.return_store(std::move(velocities));
    components.return_store(std::move(positions));
    benchmark::ClobberMemory();
  }
  per_entity(state, count);
}
BENCHMARK(BM_IterateWithLookup)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
