// Trigger steps per second with the match's 22 circles (radius 0.3 at scale
// 0.65 on a 6.4 x 4.0 pitch). Three loads: every circle moves every step
// (the worst case), the match's rhythm (everyone moves on one step in nine:
// movement ticks every 0.15 s at 60 frames per second) and a still pitch.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/random.h"
#include "platform/physics/trigger_world.h"

namespace {

using cancha::RandomSource;
using cancha::Vec2;
using namespace cancha::physics;

struct Pitch {
  TriggerWorld world;
  std::vector<BodyId> ids;
  std::vector<Vec2> pos;
  std::vector<Vec2> vel;
  RandomSource rng{2026};

  Pitch() {
    for (int i = 0; i < 22; ++i) {
      // Crowded round the middle so that pairs really meet and part.
      const Vec2 p{rng.Range(-1.2f, 1.2f), rng.Range(-0.8f, 0.8f)};
      pos.push_back(p);
      vel.push_back({rng.Range(-0.036f, 0.036f), rng.Range(-0.036f, 0.036f)});
      ids.push_back(world.Create({.center = p, .radius = 0.3f, .scale = 0.65f, .layer = 8}));
    }
  }

  void MoveAll() {
    for (size_t i = 0; i < ids.size(); ++i) {
      pos[i] += vel[i];
      if (pos[i].x < -3.2f || pos[i].x > 3.2f) vel[i].x = -vel[i].x;
      if (pos[i].y < -2.0f || pos[i].y > 2.0f) vel[i].y = -vel[i].y;
      world.SetCenter(ids[i], pos[i]);
    }
  }
};

void RunSteps(benchmark::State& state, int moveEvery) {
  Pitch pitch;
  std::vector<ContactEvent> events;
  int frame = 0;
  size_t total = 0;
  for (auto _ : state) {
    if (moveEvery > 0 && frame % moveEvery == 0) pitch.MoveAll();
    ++frame;
    events.clear();
    pitch.world.Step(events);
    total += events.size();
    benchmark::DoNotOptimize(events.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["events_per_step"] =
      benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
}

void BM_TriggerStep_AllMoveEveryStep(benchmark::State& state) { RunSteps(state, 1); }
void BM_TriggerStep_MatchRhythm(benchmark::State& state) { RunSteps(state, 9); }
void BM_TriggerStep_StillPitch(benchmark::State& state) { RunSteps(state, 0); }

BENCHMARK(BM_TriggerStep_AllMoveEveryStep);
BENCHMARK(BM_TriggerStep_MatchRhythm);
BENCHMARK(BM_TriggerStep_StillPitch);

}  // namespace

BENCHMARK_MAIN();
