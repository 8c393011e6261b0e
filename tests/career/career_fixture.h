#pragma once
// Shared set-up of the career tests: an engine, a scratch folder with a
// working copy of the shipped database and a prefs file, the store pointed at
// them, and a game manager with the squad loaded. Plus a check that what the
// manager holds is exactly what a fresh read of the file gives.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/game_context.h"
#include "temp_dir.h"

#include "career/game_store.h"
#include "career/manager.h"
#include "data/cargar_bbdd.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

namespace cancha::test {

constexpr float kDt = 1.0f / 60.0f;


inline std::filesystem::path ShippedDb() {
  if (const char* env = std::getenv("CANCHA_BUILD_ASSETS_DIR"); env && *env) {
    return std::filesystem::path(env) / "SoccerGamedatabase.db";
  }
  return std::filesystem::path(CANCHA_TEST_BUILD_ASSETS) / "SoccerGamedatabase.db";
}

/// Engine, files and store; no manager yet (scene tests build their own).
class CareerEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ShippedDb()))
        << "build the shipped_db target first: " << ShippedDb();
    prefs = std::make_unique<PlayerPrefs>(dir.path() / "prefs.json");
    engine = std::make_unique<Engine>();
    engine->context().Use(prefs.get());
    engine->context().Part<GameStore>().SetPaths(WorkingDb(), ShippedDb());
  }
  void TearDown() override { engine.reset(); }

  std::filesystem::path WorkingDb() const { return dir.path() / "Soccerdatabase.db"; }

  TempDir dir;
  std::unique_ptr<PlayerPrefs> prefs;
  std::unique_ptr<Engine> engine;
};

/// CareerEnv plus a manager with the squad loaded, not yet started (tests
/// that step the engine start it).
class ManagerTest : public CareerEnv {
 protected:
  void SetUp() override {
    CareerEnv::SetUp();
    if (HasFatalFailure()) return;
    GameObject& obj = engine->CreateObject("Manager");
    manager = &obj.AddComponent<Manager>();
    manager->InitializeEquipo();
  }

  /// Players of the user's squad, by slot.
  std::vector<Jugador*> Squad() {
    std::vector<Jugador*> v = manager->RecuperarJugadoresVenta();
    std::sort(v.begin(), v.end(),
              [](const Jugador* a, const Jugador* b) { return a->numerocampo < b->numerocampo; });
    return v;
  }
  Jugador* InSlot(int slot) { return manager->RecuperarJugador(slot, false); }
  /// First market entry of the tournament-`n` section.
  Jugador* MarketEntry(int n = 1) {
    auto v = manager->RecuperarJugadorTorneo(n);
    return v.empty() ? nullptr : v.front();
  }
  /// Memory equals a fresh read of the working file, record for record.
  void ExpectMemoryMatchesFile() {
    CargarBBDD fresh;
    fresh.OpenDirect(WorkingDb());
    PlayerList loaded = fresh.RecuperarJugadoresInicial();
    ASSERT_EQ(manager->jugadores.size(), loaded.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
      EXPECT_EQ(manager->jugadores[i], loaded[i]) << "player row " << i << " (id "
                                                  << loaded[i].idjugador << ")";
    }
    std::vector<Torneo> tournaments = fresh.RecuperarTorneos();
    ASSERT_EQ(manager->torneos().size(), tournaments.size());
    for (size_t i = 0; i < tournaments.size(); ++i) {
      EXPECT_EQ(manager->torneos()[i], tournaments[i]) << "tournament " << tournaments[i].idTorneo;
    }
    EXPECT_EQ(manager->objetoplayer(), fresh.RecuperarDatosGuardados().value());
    EXPECT_EQ(manager->estadisticas(), fresh.RecuperarEstadisticas().value());
    if (manager->idEquipoCPU > 0) {
      EXPECT_EQ(manager->equipoActual, fresh.RecuperarEquipo(manager->idEquipoCPU));
    }
  }
  /// Makes every later write to `table` fail inside the store's statement, as
  /// if the run were cut off half-way through an operation.
  void BreakWritesTo(const std::string& table, const std::string& when = "UPDATE") {
    Game().Part<GameStore>().store().Db().Exec("CREATE TRIGGER cut_" + table + " BEFORE " + when + " ON " + table +
                     " BEGIN SELECT RAISE(ABORT, 'cut off'); END;");
  }

  Manager* manager = nullptr;
};

}  // namespace cancha::test
