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

const SimulationData* Datos() {
  static const std::optional<SimulationData> datos = [] {
    std::string error;
    auto d = LoadSimulationData(SimulationDbPath(), &error);
    if (!d) std::fprintf(stderr, "bench_match: %s\n", error.c_str());
    return d;
  }();
  return datos ? &*datos : nullptr;
}

double PicoMemoriaMB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void BM_PartidoHeadless(benchmark::State& state) {
  const SimulationData* d = Datos();
  if (!d || d->equipos.size() < 2) {
    state.SkipWithError("no shipped database (build the shipped_db target)");
    return;
  }
  const SimulatedTeam& local = d->equipos.front();
  const SimulatedTeam& visitante = d->equipos[d->equipos.size() / 2];
  RandomSource semillas(12345);
  double simulado = 0.0;
  double pasos = 0.0;
  int64_t partidos = 0;
  const uint64_t asignacionesAntes = g_allocs.load();
  for (auto _ : state) {
    MatchOptions op;
    op.seed = (static_cast<uint64_t>(semillas.NextU32()) << 32) | semillas.NextU32();
    op.saltarInactivo = state.range(0) != 0;
    const MatchResult r = JugarPartido(*d, local, visitante, op);
    if (!r.completo) {
      state.SkipWithError(r.informe.c_str());
      return;
    }
    simulado += r.tiempoSimulado;
    pasos += static_cast<double>(r.pasos);
    ++partidos;
    benchmark::DoNotOptimize(r.golesLocal);
  }
  const double juego = 2.0 * GameLogic::DURACION_REAL_PARTE_EN_SEGUNDOS;
  state.counters["matches_per_s"] = benchmark::Counter(static_cast<double>(partidos), benchmark::Counter::kIsRate);
  state.counters["sim_to_real"] = benchmark::Counter(simulado, benchmark::Counter::kIsRate);
  state.counters["play_speedup"] =
      benchmark::Counter(juego * static_cast<double>(partidos), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = PicoMemoriaMB();
  const double n = partidos > 0 ? static_cast<double>(partidos) : 1.0;
  state.counters["steps"] = pasos / n;
  state.counters["allocs"] = static_cast<double>(g_allocs.load() - asignacionesAntes) / n;
}
BENCHMARK(BM_PartidoHeadless)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace cancha
BENCHMARK_MAIN();
