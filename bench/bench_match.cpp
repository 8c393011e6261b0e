// Whole headless matches per second on one core: the user's squad against a
// tournament team from the shipped database, automatic control on both
// sides, a fresh seed per match. Reported besides the rate:
//   sim_to_real   simulated seconds (play, clips and breaks) per real second
//   play_speedup  real play time (two halves of 100 s) per real second
//   peak_rss_MB   peak resident memory of the process (getrusage)
//   steps         engine steps per match
//   allocs        heap allocations per match (set-up and teardown included)
// Arg 1 merges idle frames into the step of the next frame with work (the
// headless default), Arg 0 steps every frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "match/game_logic.h"
#include "match/simulation.h"
#include "platform/core/random.h"

// Every allocation of the program is counted: the benchmark divides the
// count taken during its loop by the matches played.
namespace {
std::atomic<uint64_t> g_allocs{0};
}  // namespace

// The replacements pair new with malloc and delete with free; GCC, seeing
// both inlined, takes free on a new'd pointer for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace cancha {
namespace {

const SimulationData* ShippedData() {
  static const std::optional<SimulationData> data = [] {
    std::string error;
    auto d = LoadSimulationData(SimulationDbPath(), &error);
    if (!d) std::fprintf(stderr, "bench_match: %s\n", error.c_str());
    return d;
  }();
  return data ? &*data : nullptr;
}

double PeakMemoryMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void BM_HeadlessMatch(benchmark::State& state) {
  const SimulationData* d = ShippedData();
  if (!d || d->teams.size() < 2) {
    state.SkipWithError("no shipped database (build the shipped_db target)");
    return;
  }
  const SimulatedTeam& home = d->teams.front();
  const SimulatedTeam& away = d->teams[d->teams.size() / 2];
  RandomSource seeds(12345);
  double simulated = 0.0;
  double steps = 0.0;
  int64_t matches = 0;
  const uint64_t allocsBefore = g_allocs.load();
  for (auto _ : state) {
    MatchOptions op;
    op.seed = (static_cast<uint64_t>(seeds.NextU32()) << 32) | seeds.NextU32();
    op.skipIdle = state.range(0) != 0;
    const MatchResult r = PlayMatch(*d, home, away, op);
    if (!r.completed) {
      state.SkipWithError(r.report.c_str());
      return;
    }
    simulated += r.simulatedTime;
    steps += static_cast<double>(r.steps);
    ++matches;
    benchmark::DoNotOptimize(r.homeGoals);
  }
  const double playTime = 2.0 * GameLogic::DURACION_REAL_PARTE_EN_SEGUNDOS;
  state.counters["matches_per_s"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
  state.counters["sim_to_real"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["play_speedup"] =
      benchmark::Counter(playTime * static_cast<double>(matches), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = PeakMemoryMB();
  const double n = matches > 0 ? static_cast<double>(matches) : 1.0;
  state.counters["steps"] = steps / n;
  state.counters["allocs"] = static_cast<double>(g_allocs.load() - allocsBefore) / n;
}
BENCHMARK(BM_HeadlessMatch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace cancha
BENCHMARK_MAIN();
