// Frames per second of the headless engine loop with a match's worth of
// objects: 22 players with trigger circles, each moved every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/trigger_circle.h"

namespace cancha {
namespace {

struct Wander : Component {
  Vec2 centre;
  float phase = 0;
  void Update() override {
    phase += engine().clock().deltaTime;
    gameObject().SetLocalPosition(centre + Vec2{std::cos(phase * 1.3f), std::sin(phase * 0.7f)} * 0.8f);
  }
};

void BM_HeadlessFrames22Circles(benchmark::State& state) {
  Engine engine;
  RandomSource rng(3);
  for (int i = 0; i < 22; ++i) {
    GameObject& g = engine.CreateObject("player" + std::to_string(i));
    g.SetLocalScale({0.65f, 0.65f});
    g.AddComponent<TriggerCircle>(0.3f);
    Wander& w = g.AddComponent<Wander>();
    w.centre = {rng.Range(-3.0f, 3.0f), rng.Range(-1.8f, 1.8f)};
    w.phase = rng.Range(0.0f, 6.0f);
  }
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrames22Circles);

}  // namespace
}  // namespace cancha

BENCHMARK_MAIN();
