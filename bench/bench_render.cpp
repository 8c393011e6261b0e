// One drawn match frame at 1280x720 through the offscreen (software)
// renderer: pitch, the 22 players, the ball and the clip card of a match in
// running play, then the frame finished. The window's renderer runs the
// same calls on the GPU; this is the cost on a machine without one.
// The time column is the mean time of one frame, in milliseconds.
#include <benchmark/benchmark.h>

#include <optional>

#include "match/game_logic.h"
#include "match/simulation.h"
#include "match_screens/match_view.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/render/sdl_renderer.h"

namespace cancha {
namespace {

const SimulationData* ShippedData() {
  static const std::optional<SimulationData> data = LoadSimulationData(SimulationDbPath());
  return data ? &*data : nullptr;
}

void BM_MatchFrame(benchmark::State& state) {
  const SimulationData* d = ShippedData();
  if (!d || d->teams.size() < 2) {
    state.SkipWithError("no shipped database (build the shipped_db target)");
    return;
  }
  OffscreenRenderer offscreen(kDesignWidth, kDesignHeight);
  if (!offscreen.ok()) {
    state.SkipWithError(offscreen.error().c_str());
    return;
  }
  const PowerTable* previousTable = GetPowerTable();
  SetPowerTable(&d->powers);
  {
    Engine engine;
    Game().random().Seed(7);
    RandomSource shared(7);
    AutoMatchUi ui;
    MatchSceneObjects scene = BuildHeadlessMatch(engine, d->teams.front(), d->teams[1], shared, &ui);
    ui.logic = scene.logic;
    // Into running play: kick-off and the first clips behind.
    for (int i = 0; i < 64 * 20; ++i) engine.Step(SIMULATION_STEP);
    MatchView view;
    view.logic = scene.logic;
    Renderer& r = offscreen.renderer();
    for (auto _ : state) {
      r.BeginFrame(Color::Black());
      view.Draw(r);
      r.EndFrame();
    }
    scene.logic->SetMatchUi(nullptr);
    FlattenHierarchy(engine);
  }
  SetPowerTable(previousTable);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace cancha
BENCHMARK_MAIN();
