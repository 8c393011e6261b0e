#pragma once
// Shared set-up of the match screen tests: one engine per test stepped at
// 1/60 s, seeded sources, preferences in memory, a match scene with two
// given sides and the match screens on it, and a UI driver whose frames step
// the engine (so every press goes through the real pointer routing and the
// match runs between presses).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/pref_keys.h"
#include "data/records.h"
#include "match/squads.h"
#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "match/match_scene.h"
#include "match/npc_partido.h"
#include "match_screens/gui_ingame_logic.h"
#include "match_screens/match_screens.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/ui_driver.h"

namespace cancha::test {

inline constexpr float kScreensDt = 1.0f / 60.0f;

/// A starter as in the match tests, with a face the screens can show.
inline Jugador JugadorDe(int idEquipo, int n, int attr = 400, int energia = 100) {
  Jugador j = Starter(idEquipo, n, attr, energia);
  j.valorfoto = "cara001";
  return j;
}

inline std::vector<Jugador> OnceDe(int idEquipo, int attr = 400) {
  std::vector<Jugador> v = Eleven(idEquipo, attr);
  for (Jugador& j : v) j.valorfoto = "cara001";
  return v;
}

inline Equipo TeamWith(int id, std::string name, std::string camiseta) {
  Equipo e;
  e.idEquipo = id;
  e.nombre = std::move(name);
  e.camiseta = std::move(camiseta);
  e.escudo = "Escudo00" + std::to_string(id % 10);
  e.dificultad = "dificultadmedia";
  e.premio = "0";
  return e;
}

struct MatchWithScreens {
  MatchScreens screens;
  GameLogic* logic = nullptr;
  std::unique_ptr<ui::UiDriver> driver;
};

/// Registers scene 1 (empty) and scene 3 (the match with its screens, two
/// given sides), loads scene 3 and runs until its objects have started. The driver's frames
/// step the engine (the canvas advances the tree in each engine frame).
inline MatchWithScreens BuildMatchWithScreens(Engine& engine, const Equipo& equipoJugador,
                                                        const std::vector<Jugador>& userStarters,
                                                        const Equipo& equipoCPU,
                                                        const std::vector<Jugador>& cpuStarters,
                                                        RandomSource& shared,
                                                        std::function<void(ConfigPartido&)> adjust = {}) {
  auto result = std::make_shared<MatchWithScreens>();
  engine.RegisterScene(1, "MainMenu", [](Engine&) {});
  engine.RegisterScene(3, "Partido", [=, &shared](Engine& e) {
    MatchSceneObjects esc = BuildMatchScene(e, [&](GameLogic& gl) {
      ConfigPartido& c = gl.config;
      SetSides(c, equipoJugador, userStarters, equipoCPU, cpuStarters, &shared);
      c.userTeamName = equipoJugador.nombre;
      if (adjust) adjust(c);
    });
    esc.campo->random = &shared;
    result->screens = BuildMatchScreens(e);
    result->logic = esc.logic;
  });
  engine.LoadScene(3);
  // The load activates the scene at the end of the first frame; its objects
  // start in the second.
  engine.Step(kScreensDt);
  engine.Step(kScreensDt);
  MatchWithScreens out;
  out.screens = result->screens;
  out.logic = result->logic;
  if (out.screens.gui) {
    out.driver = std::make_unique<ui::UiDriver>(out.screens.gui->ui(), kScreensDt);
    Engine* e = &engine;
    out.driver->onFrame = [e](float dt) { e->Step(dt); };
  }
  return out;
}

/// Engine, memory prefs and (after BuildInto) a match with its screens.
class ScreensBase : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs_ = std::make_unique<PlayerPrefs>(std::filesystem::path{});
    shared_.Seed(99);
    engine = std::make_unique<Engine>();
    engine->context().Use(prefs_.get());
    engine->context().random().Seed(4321);
  }
  void TearDown() override {
    driver.reset();
    engine.reset();
  }

  /// Builds the match (as scene 3, so leaving it loads scene 1) and runs
  /// its first frame. `adjust` may change the config before it starts.
  void BuildInto(std::function<void(ConfigPartido&)> adjust = {}) {
    MatchWithScreens p = BuildMatchWithScreens(*engine, equipoJugador, userStarters, equipoCPU,
                                                         cpuStarters, shared_, std::move(adjust));
    screens = p.screens;
    logic = p.logic;
    gui = screens.gui;
    driver = std::move(p.driver);
  }

  void Step(int frames = 1) { engine->RunFrames(frames, kScreensDt); }
  /// Steps until `pred` holds or `seconds` of real time pass; true when it held.
  bool RunUntil(const std::function<bool()>& pred, float seconds) {
    const int frames = static_cast<int>(seconds / kScreensDt);
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      engine->Step(kScreensDt);
    }
    return pred();
  }
  bool Visible(ui::Widget* w) const { return w && w->activeInHierarchy(); }
  NPCPartido* npc() const { return logic ? dynamic_cast<NPCPartido*>(logic->eventMachine()) : nullptr; }
  StateIDPartido State() const {
    NPCPartido* n = npc();
    return n ? n->CurrentStateID() : StateIDPartido::NullStateID;
  }

  Equipo equipoJugador = TeamWith(ID_EQUIPO_JUGADOR, "Usuarios", "color002");
  Equipo equipoCPU = TeamWith(2, "Rivales", "color001");
  std::vector<Jugador> userStarters = OnceDe(ID_EQUIPO_JUGADOR);
  std::vector<Jugador> cpuStarters = OnceDe(2);

  std::unique_ptr<Engine> engine;
  MatchScreens screens;
  GameLogic* logic = nullptr;
  GUIIngameLogic* gui = nullptr;
  std::unique_ptr<ui::UiDriver> driver;
  PlayerPrefs& prefs() { return *prefs_; }

 private:
  std::unique_ptr<PlayerPrefs> prefs_;
  RandomSource shared_;
};

}  // namespace cancha::test
