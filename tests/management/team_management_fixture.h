#pragma once
// Shared set-up of the management screen tests: the career environment (a
// scratch copy of the shipped database, prefs in a scratch file), a started
// game manager and music player, the game's scenes 1 (empty), 2 (the real
// management screen) and 3 (empty), and a UI driver whose frames step the
// engine, so every press goes through the real pointer routing.
//
// Texts are looked up as their own keys, so tests read keys, not wording.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "career/audio_manager.h"
#include "career/career_fixture.h"
#include "career/pref_keys.h"
#include <cstdint>
#include <ctime>

#include "career/gui_header_logic.h"
#include "management/team_management_scene.h"
#include "management/gui_gestion_logic.h"
#include "platform/core/game_context.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/widgets.h"

namespace cancha::test {

class TeamManagementTest : public CareerEnv {
 protected:
  void SetUp() override {
    CareerEnv::SetUp();
    if (HasFatalFailure()) return;
    ui::SetTextLookup([](std::string_view k) { return std::string(k); });
    GUIGestionLogic::SetClockSource([this] { return clockNow; });
    engine->RegisterScene(1, "MainMenu", [](Engine&) {});
    engine->RegisterScene(2, "GestionEquipo", [this](Engine& e) { logic = &BuildTeamManagementScreen(e); });
    engine->RegisterScene(3, "Partido", [](Engine&) {});
    manager = &engine->CreateObject("Manager").AddComponent<Manager>();
    audio = &engine->CreateObject("AudioManager").AddComponent<AudioManager>();
    ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
    engine->RunSeconds(0.5f, kDt);
  }
  void TearDown() override {
    driver.reset();
    GUIGestionLogic::SetClockSource({});
    ui::SetTextLookup({});
    CareerEnv::TearDown();
  }


 public:
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    for (int f = 0; f < static_cast<int>(maxSeconds * 60); ++f) {
      if (pred()) return true;
      engine->Step(kDt);
    }
    return pred();
  }

  /// Loads the management scene and waits until its start sequence has run.
  void OpenPanel() {
    logic = nullptr;
    manager->CargarEscena(Manager::SCENE_GESTION_EQUIPO);
    ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 2 && logic; }, 5.0f));
    engine->RunFrames(2, kDt);
    driver = std::make_unique<ui::UiDriver>(*logic->ui(), kDt);
    Engine* e = engine.get();
    driver->onFrame = [e](float dt) { e->Step(dt); };
  }

  /// Writes player columns straight into the file and reloads the squad, as
  /// if an earlier run had left them so.
  void SetPlayer(int numerocampo, const std::string& assignmentRows) {
    Game().Part<GameStore>().store().Db().Exec("UPDATE jugadores SET " + assignmentRows + " WHERE idequipo = 1 AND numerocampo = " +
                     std::to_string(numerocampo));
    manager->InitializeEquipo();
  }
  /// A widget of slot `n` by name ("New", "spPortrait", ...).
  ui::Widget* ChildOfSlot(int n, std::string_view child) {
    ui::Widget* s = driver->Find(std::to_string(n));
    return s ? s->Find(child) : nullptr;
  }
  bool VisibleInSlot(int n, std::string_view child) {
    ui::Widget* w = ChildOfSlot(n, child);
    return w && w->activeInHierarchy();
  }
  Jugador* Slot(int n) { return manager->RecuperarJugador(n, false); }
  /// What the file says of the user's player now in slot `n`.
  Jugador OnDisk(int idjugador) {
    CargarBBDD fresh;
    fresh.OpenDirect(WorkingDb());
    return fresh.RecuperarJugadorporId(idjugador);
  }
  ObjetoPlayerPref TotalsOnDisk() {
    CargarBBDD fresh;
    fresh.OpenDirect(WorkingDb());
    return fresh.RecuperarDatosGuardados().value();
  }
  GUIHeaderLogic* Header() {
    GameObject* o = engine->Find("GUIHeaderLogic");
    return o ? o->GetComponent<GUIHeaderLogic>() : nullptr;
  }
  std::string MessageOpen() {
    GUIHeaderLogic* h = Header();
    return h && h->windowOpen() ? h->lastMessageKey() : std::string();
  }
  void CloseMessage() { ASSERT_TRUE(driver->Press("btCerrarMensaje")); }
  bool Sono(std::string_view clip) const {
    return std::find(audio->requestedSounds.begin(), audio->requestedSounds.end(), clip) !=
           audio->requestedSounds.end();
  }
  void ForgetSounds() { audio->requestedSounds.clear(); }

  Manager* manager = nullptr;
  AudioManager* audio = nullptr;
  GUIGestionLogic* logic = nullptr;
  std::unique_ptr<ui::UiDriver> driver;
  /// The wall clock the screen reads, epoch seconds (10:00 local on day 0).
  std::int64_t clockNow = MomentAt(0, 10 * 3600);

  /// Epoch seconds of `secondsOfDay` past local midnight, `day` days after
  /// a fixed June day (no clock change near it in most zones).
  static std::int64_t MomentAt(int day, int secondsOfDay) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 5;
    t.tm_mday = 10 + day;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t)) + secondsOfDay;
  }
};

}  // namespace cancha::test
