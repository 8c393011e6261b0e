// Start-up cost of the database store: the first start (copy the shipped
// file, open, validate, load every record the game manager keeps) and a
// later start (open the existing working file and load the same).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/cargar_bbdd.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace {

using cancha::CargarBBDD;

// The process id in the name keeps two runs at once apart. Both benchmarks delete the folder when
// they end, so each call makes it again; an existing folder is no error.
std::filesystem::path Scratch() {
  auto dir = std::filesystem::temp_directory_path() /
             ("cancha-bench-store-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path Shipped() {
  return cancha::BuildAssetsDir() / std::string(CargarBBDD::SHIPPED_DB_NAME);
}

// What the game manager loads right after start-up.
size_t LoadEverything(CargarBBDD& store) {
  // The sum gives the caller one value that depends on each load, so DoNotOptimize keeps them all.
  // The two optional records add 1 when present and 0 when not.
  size_t n = store.RecuperarJugadoresInicial().size();
  n += store.RecuperarTorneos().size();
  n += store.CargarHabilidades().size();
  n += store.RecuperarDatosGuardados().has_value();
  n += store.RecuperarEstadisticas().has_value();
  for (int t = 1; t <= 8; ++t) n += store.RecuperarPartidosParaElTorneo(t).size();
  return n;
}

void BM_StoreColdStart(benchmark::State& state) {
  // An empty sink swallows the store's log lines, so writing them out does not count as start-up
  // time.
  cancha::SetLogSink([](std::string_view) {});
  const auto dir = Scratch();
  const auto workCopy = dir / "cold.db";
  if (!std::filesystem::exists(Shipped())) {
    state.SkipWithError("shipped database not built");
    return;
  }
  for (auto _ : state) {
    // Open reports CopiedFresh only if it had to make the working file, so the last pass's copy
    // goes first, off the clock. On the first pass there is nothing to remove, which is no error.
    state.PauseTiming();
    std::filesystem::remove(workCopy);
    state.ResumeTiming();
    CargarBBDD store;
    if (store.Open(workCopy, Shipped()) != CargarBBDD::OpenState::CopiedFresh) {
      state.SkipWithError("first start failed");
      break;
    }
    benchmark::DoNotOptimize(LoadEverything(store));
  }
  std::filesystem::remove_all(dir);
  cancha::SetLogSink(nullptr);
}
BENCHMARK(BM_StoreColdStart)->Unit(benchmark::kMillisecond);

void BM_StoreWarmStart(benchmark::State& state) {
  cancha::SetLogSink([](std::string_view) {});
  const auto dir = Scratch();
  const auto workCopy = dir / "warm.db";
  {
    // One untimed first start leaves the working file that the timed passes reopen. The block
    // closes this store before the loop opens its own.
    CargarBBDD store;
    if (store.Open(workCopy, Shipped()) != CargarBBDD::OpenState::CopiedFresh) {
      state.SkipWithError("first start failed");
      return;
    }
  }
  for (auto _ : state) {
    CargarBBDD store;
    // Any other state, such as a fresh copy, would time the wrong path, so the run stops with an
    // error.
    if (store.Open(workCopy, Shipped()) != CargarBBDD::OpenState::Opened) {
      state.SkipWithError("later start failed");
      break;
    }
    benchmark::DoNotOptimize(LoadEverything(store));
  }
  std::filesystem::remove_all(dir);
  cancha::SetLogSink(nullptr);
}
BENCHMARK(BM_StoreWarmStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
