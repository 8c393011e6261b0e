#pragma once
// The game as a player starts it: the real scenes registered by the app, an
// empty data folder of the test's own, and a driver for whatever screen is
// in front. Matches are played in automatic control by pressing the
// screen's main buttons (kick-off, final whistle, reward cards, continue)
// the way a player who only presses Enter would.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/game_context.h"
#include "temp_dir.h"

#include "app/game_scenes.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "career/gui_header_logic.h"
#include "management/gui_gestion_logic.h"
#include "match/game_logic.h"
#include "match_screens/gui_ingame_logic.h"
#include "online/remote_service.h"
#include "menus/gui_menu_logic.h"
#include "menus/menu_button.h"
#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/ui_driver.h"

namespace cancha::test {

constexpr float kRoadDt = 1.0f / 60.0f;

/// What a finished match showed.
struct PlayedMatch {
  bool ended = false;  ///< the final whistle came and the menu was reached
  int goalsFor = 0, goalsAgainst = 0;
  std::vector<RewardToCanvas> cards;
  std::string message;  ///< message window key shown at the end, if any
  bool won() const { return ended && goalsFor > goalsAgainst; }
};

class Road : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDataDir_ = DataDir();
    SetDataDir(dir.path());
  }
  void TearDown() override {
    Stop();
    SetDataDir(previousDataDir_);
  }

  /// Starts the game and waits on the main menu; `remote` is the online
  /// service's address (none: offline).
  void Start(uint64_t seed = 7, const std::string& remote = {}) {
    engine = std::make_unique<Engine>();
    engine->context().random().Seed(seed);
    engine->context().Part<online::RemoteService>().url = remote;
    app::RegisterGameScenes(*engine);
    engine->LoadScene(0);
    ASSERT_TRUE(RunUntilScene(Manager::SCENE_MAIN_MENU));
    engine->RunSeconds(1.0f, kRoadDt);
    manager = Game().FindPart<Manager>();
    ASSERT_NE(manager, nullptr);
    manager->randomGen.Seed(seed + 1);
  }
  void Stop() {
    engine.reset();
    manager = nullptr;
  }

  bool RunUntilScene(int index, int maxFrames = 1200) {
    for (int f = 0; f < maxFrames; ++f) {
      engine->Step(kRoadDt);
      if (engine->activeSceneIndex() == index && !manager_loading()) return true;
    }
    return false;
  }
  bool manager_loading() const {
    Manager* m = Game().FindPart<Manager>();
    return m && m->estaCargando;
  }

  /// Runs frames in real time until `done`: the online service's answers
  /// come from another process.
  bool WaitFor(const std::function<bool()>& done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      engine->Step(kRoadDt);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  /// A driver whose frames are whole engine frames.
  std::unique_ptr<ui::UiDriver> DriverOn(ui::UiSystem& ui) {
    auto d = std::make_unique<ui::UiDriver>(ui, kRoadDt);
    Engine* e = engine.get();
    d->onFrame = [e](float dt) { e->Step(dt); };
    return d;
  }
  std::unique_ptr<ui::UiDriver> MenuDriver() {
    GUIMenuLogic* menu = Game().FindPart<GUIMenuLogic>();
    if (!menu) return nullptr;
    return DriverOn(menu->ui());
  }
  GUIGestionLogic* Gestion() { return engine->context().FindPart<GUIGestionLogic>(); }

  /// From the main menu: the tournament list, the map of the latest
  /// tournament, the next opponent's window, Play: team management.
  void MenuToManagement() {
    auto d = MenuDriver();
    ASSERT_TRUE(d);
    using F = MenuButton::MenuButtonFunction;
    if (!d->Visible("pnMapa")) {
      if (!d->Visible("pnTorneos")) {
        ASSERT_TRUE(d->PressFunction(static_cast<int>(F::ShowTorneos)));
      }
      d->Advance(0.5f);
      ASSERT_TRUE(d->Press(std::to_string(manager->actualIdTorneo > 0 ? manager->actualIdTorneo : 1)));
      d->Advance(0.5f);
    }
    ASSERT_TRUE(d->Press(GUIMenuLogic::MapElementName(manager->idEquipoCPU)));
    d->Advance(0.5f);
    ASSERT_TRUE(d->PressFunction(static_cast<int>(F::GoToMatch)));
    ASSERT_TRUE(RunUntilScene(Manager::SCENE_GESTION_EQUIPO));
    engine->RunSeconds(1.5f, kRoadDt);
  }

  /// Closes what the management screen opened over itself (advice, reward
  /// cards, messages) as a player would; none may report a failed save.
  void CloseWindows(ui::UiDriver& d) {
    for (int i = 0; i < 8; ++i) {
      if (GUIHeaderLogic* h = engine->context().FindPart<GUIHeaderLogic>()) {
        EXPECT_NE(h->lastMessageKey().rfind("save_failed", 0), 0u) << h->lastMessageKey();
      }
      bool any = false;
      for (const char* name : {"btCerrarMensaje", "btCerrarMessage", "btCerrarBottle", "btCerrarReward"}) {
        if (d.Visible(name)) any = d.Press(name) || any;
      }
      engine->RunSeconds(0.5f, kRoadDt);
      if (!any) return;
    }
  }

  /// From team management: the match preview and its Play.
  void ManagementToMatch() {
    GUIGestionLogic* g = Gestion();
    ASSERT_NE(g, nullptr);
    auto driver = DriverOn(*g->ui());
    ui::UiDriver& d = *driver;
    CloseWindows(d);
    ASSERT_TRUE(d.Press("btPlay"));
    d.Advance(0.5f);
    ASSERT_TRUE(d.Press("btGoToMatch"));
    ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
  }

  /// Plays the match in front in automatic control to the menu; `eachFrame`,
  /// when given, runs after every frame of the match scene.
  PlayedMatch PlayMatch(float maxSeconds = 600.0f, const std::function<void()>& eachFrame = {}) {
    PlayedMatch r;
    Game().prefs().SetInt(pref::kAutomatic, 1);
    double nextPress = 0.0;
    const double end = engine->clock().unscaledTime + maxSeconds;
    while (engine->clock().unscaledTime < end) {
      engine->Step(kRoadDt);
      if (engine->activeSceneIndex() == Manager::SCENE_MAIN_MENU && !manager_loading()) {
        r.ended = true;
        engine->RunSeconds(1.0f, kRoadDt);
        return r;
      }
      GameLogic* gl = engine->context().FindPart<GameLogic>();
      GUIIngameLogic* gui = engine->context().FindPart<GUIIngameLogic>();
      if (!gl || !gui) continue;
      if (eachFrame) eachFrame();
      if (gl->esFinPartido) {
        r.goalsFor = gl->golesJugador;
        r.goalsAgainst = gl->golesCPU;
      }
      if (gui->matchSettled() && r.cards.empty()) r.cards = gui->rewardsToCanvas();
      if (!gui->lastMessage().empty()) r.message = gui->lastMessage();
      if (engine->clock().unscaledTime < nextPress) continue;
      // The message window of a failed save is closed like any popup.
      if (gui->ventanaMensaje && gui->ventanaMensaje->activeInHierarchy()) {
        gui->ventanaMensaje->SetActive(false);
        continue;
      }
      for (GUIGameButton* b : gui->PressableButtons()) {
        if (b->tecla == "Enter" && b->onClick) {
          nextPress = engine->clock().unscaledTime + 1.0;
          b->onClick(*b);
          break;
        }
      }
    }
    return r;
  }

  /// The manager's records equal a fresh read of the file.
  void ExpectMemoryMatchesFile() {
    CargarBBDD& db = Game().Part<GameStore>().store();
    ASSERT_TRUE(db.RecuperarDatosGuardados().has_value());
    EXPECT_EQ(manager->objetoplayer(), *db.RecuperarDatosGuardados());
    PlayerList fromFile = db.RecuperarJugadoresInicial();
    ASSERT_EQ(manager->jugadores.size(), fromFile.size());
    for (size_t i = 0; i < fromFile.size(); ++i) {
      const Jugador* mine = manager->RecuperarJugadorActual(fromFile[i].idjugador);
      ASSERT_NE(mine, nullptr);
      EXPECT_EQ(*mine, fromFile[i]) << "player " << fromFile[i].idjugador;
    }
    EXPECT_EQ(manager->estadisticas(), db.RecuperarEstadisticas().value_or(Estadisticas{}));
  }

  TempDir dir;
  std::unique_ptr<Engine> engine;
  Manager* manager = nullptr;

 private:
  std::filesystem::path previousDataDir_;
};

}  // namespace cancha::test
