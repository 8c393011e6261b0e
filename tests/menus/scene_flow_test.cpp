// Scene flow of the game manager: start-up from the initial scene, the load
// routine (loading panel, fade, held activation), the scene-loaded handler's
// panel choice and prize windows, the team-name prompt, and the single
// manager across reloads of the initial scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/audio_manager.h"
#include "career/career_fixture.h"
#include "career/pref_keys.h"
#include "menus/fade_overlay.h"
#include "menus/gui_menu_logic.h"
#include "menus/scenes.h"
#include "platform/core/game_context.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_driver.h"

namespace cancha::test {
namespace {

/// Records the panel calls of the game manager, in order.
struct FakeMenu : Component, MenuPanels {
  std::vector<std::string> calls;
  // Kept apart from `calls`, so that storing a match does not disturb the exact call lists the
  // tests compare.
  std::vector<PartidoFinalizado> saved;
  void ShowPanelTorneos() override { calls.push_back("ShowPanelTorneos"); }
  void HidePanelTorneos() override { calls.push_back("HidePanelTorneos"); }
  void ShowPanelInicio() override { calls.push_back("ShowPanelInicio"); }
  void HidePanelInicio() override { calls.push_back("HidePanelInicio"); }
  void ShowPanelMapa(int id, bool vieneDePartido) override {
    // The arguments become part of the text, as in ShowPanelMapa(1,true), so one comparison checks
    // order and values together.
    calls.push_back("ShowPanelMapa(" + std::to_string(id) + "," + (vieneDePartido ? "true" : "false") +
                    ")");
  }
  void ShowOnline() override { calls.push_back("ShowOnline"); }
  void GuardarPartidosFinalizados(const PartidoFinalizado& p) override { saved.push_back(p); }
};

struct FakeHeader : Component, HeaderWindows {
  std::vector<std::string> windows;
  int namePanels = 0;
  int redraws = 0;
  // -1 marks a total that was not shown, which a real total of 0 could not.
  int blue = -1, red = -1;
  // The key is copied, as the view may not outlive the call.
  void MostrarVentanaMensaje(std::string_view key) override { windows.emplace_back(key); }
  void ShowPanelCambiarNombre() override { ++namePanels; }
  void UpdateGUI() override { ++redraws; }
  void ShowBlueBottles(int total) override { blue = total; }
  void ShowRedBottles(int total) override { red = total; }
};

struct FakeEvent : Component, RemoteEvent {
  bool allWon = true;
  int prize = 500;
  EventSettings settings;
  // Registers as the game's RemoteEvent when created and withdraws in OnDestroy, so the context
  // keeps no pointer to a dead object.
  void Awake() override { Game().Use<RemoteEvent>(this); }
  void OnDestroy() override { Game().StopUsing<RemoteEvent>(this); }
  bool CheckAllEventsWon() const override { return allWon; }
  int premioFinal() const override { return prize; }
  const EventSettings& ajustes() const override { return settings; }
  PremiosEvento dailyPrizes() const override { return {}; }
  int GetWeekDay() const override { return 0; }
  void FetchConfig(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void CheckConnection(std::function<void(bool)> answer) override {
    if (answer) answer(false);
  }
};

/// The screens of a main menu, made in the current scene.
struct MenuScreens {
  FakeMenu* menu;
  FakeHeader* header;
};
// The scene's objects own both screens; the returned pointers are good until that scene is
// unloaded.
MenuScreens MakeMenuScreens(Engine& engine) {
  MenuScreens s;
  s.menu = &engine.CreateObject("GUIMenuLogic").AddComponent<FakeMenu>();
  s.header = &engine.CreateObject("GUIHeaderLogic").AddComponent<FakeHeader>();
  return s;
}

// ------------------------------------------------- scene-loaded panel table

struct PanelRow {
  const char* name;
  bool isPartidoGanado;
  bool esOnline;
  bool esEvento;
  bool tournamentOpenedBeyondMap;  // tournament 2 unlocked, map still on 1
  std::vector<std::string> calls;
  bool prizeWindow;
  int mapAfter;  // objetoFinPartido.idTorneoActual after the load
};

class PanelChoice : public ManagerTest, public ::testing::WithParamInterface<PanelRow> {};

// Calls the scene-loaded handler directly, with no load behind it. The screens are made first
// because the handler looks for them; its panel calls must match the row in order.
TEST_P(PanelChoice, MainMenuArrival) {
  const PanelRow& row = GetParam();
  MenuScreens s = MakeMenuScreens(*engine);
  manager->objetoFinPartido.idTorneoActual = 1;
  manager->isPartidoGanado = row.isPartidoGanado;
  manager->esOnline = row.esOnline;
  manager->esEvento = row.esEvento;
  if (row.tournamentOpenedBeyondMap) manager->torneos()[1].bloqueado = 0;

  manager->EscenaCargada(Manager::SCENE_MAIN_MENU);
  EXPECT_EQ(s.menu->calls, row.calls);
  EXPECT_EQ(manager->objetoFinPartido.idTorneoActual, row.mapAfter);
  EXPECT_EQ(manager->guiHeader, static_cast<HeaderWindows*>(s.header));

  // The prize window comes 0.2 s later, not at once.
  engine->RunSeconds(0.1f, kDt);
  EXPECT_TRUE(s.header->windows.empty());
  // 0.25 s in all since arrival: past the delay of 0.2 s that was still running at 0.1 s.
  engine->RunSeconds(0.15f, kDt);
  if (row.prizeWindow) {
    EXPECT_EQ(s.header->windows, std::vector<std::string>{"VentanaPremioTorneo"});
  } else {
    EXPECT_TRUE(s.header->windows.empty());
  }
}

// isPartidoGanado is on even for a match lost or drawn; what marks a tournament won is that the
// one after the map's is open. Then the map moves from 1 to 2 and the prize window comes. The
// online and event rows also have tournament 2 open and yet keep the map at 1 with no window, so
// those two flags take precedence over the tournament check.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanelChoice,
    ::testing::Values(
        PanelRow{"NothingPlayed", false, false, false, false, {}, false, 1},
        PanelRow{"TournamentMatchLostOrDrawn", true, false, false, false,
                 {"HidePanelInicio", "ShowPanelMapa(1,true)"}, false, 1},
        PanelRow{"WinThatOpenedATournament", true, false, false, true,
                 {"HidePanelInicio", "ShowPanelTorneos"}, true, 2},
        PanelRow{"OnlineMatch", true, true, false, true,
                 {"ShowPanelTorneos", "HidePanelInicio", "ShowOnline"}, false, 1},
        PanelRow{"EventMatch", true, false, true, true, {"HidePanelTorneos", "ShowPanelInicio"},
                 false, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Having team 4 as the opponent with no name stored brings up the prompt. The count stays at 1 on
// the second arrival because a name exists by then, and that arrival also copies it to the
// manager.
TEST_F(ManagerTest, TeamNameIsAskedBeforeTeam4WhenNoneWasChosen) {
  MenuScreens s = MakeMenuScreens(*engine);
  manager->idEquipoCPU = 4;
  manager->EscenaCargada(Manager::SCENE_MAIN_MENU);
  EXPECT_EQ(s.header->namePanels, 1);

  pref::SetTeamName("Los Rayos");
  manager->EscenaCargada(Manager::SCENE_MAIN_MENU);
  EXPECT_EQ(s.header->namePanels, 1);
  EXPECT_EQ(manager->nombreequipo, "Los Rayos");
}

// Two arrivals follow one online match. The flag checked at the end records that the result has
// been handed to the menu, so the second arrival makes no double entry.
TEST_F(ManagerTest, FinishedOnlineMatchIsStoredOnce) {
  MenuScreens s = MakeMenuScreens(*engine);
  manager->partidoOnlineFinalizado = PartidoFinalizado("2", "1", "Rival");
  manager->EscenaCargada(Manager::SCENE_MAIN_MENU);
  manager->EscenaCargada(Manager::SCENE_MAIN_MENU);
  ASSERT_EQ(s.menu->saved.size(), 1u);
  EXPECT_EQ(s.menu->saved[0].nombreRival, "Rival");
  EXPECT_TRUE(manager->partidoFinalizadoGuardado);
}

// The preference set here is on while the prize is still owed and goes off once it is paid. The
// player returns with esEvento set; the fake event reports all matches won and a prize of 500.
TEST_F(ManagerTest, EventFinalPrizeComesOnTheWayBackFromTheEventMatch) {
  MenuScreens s = MakeMenuScreens(*engine);
  engine->CreateObject("RemoteManager").AddComponent<FakeEvent>();
  pref::SetEventPrizeReceived(true);
  const int coins = manager->objetoplayer().monedas;
  manager->esEvento = true;
  manager->EscenaCargada(Manager::SCENE_MAIN_MENU);
  engine->RunSeconds(0.25f, kDt);
  EXPECT_EQ(manager->objetoplayer().monedas, coins + 500);
  EXPECT_FALSE(pref::EventPrizeReceived());
  EXPECT_EQ(s.header->windows, std::vector<std::string>{"ventana_premio_evento"});
  ExpectMemoryMatchesFile();
}

// The same prize on an arrival without esEvento. The payment clears the preference, so the second
// arrival finds nothing owed: one credit of 500 and one window.
TEST_F(ManagerTest, EventFinalPrizeIsCreditedOncePerEvent) {
  MenuScreens s = MakeMenuScreens(*engine);
  engine->CreateObject("RemoteManager").AddComponent<FakeEvent>();
  pref::SetEventPrizeReceived(true);
  const int coins = manager->objetoplayer().monedas;

  manager->EscenaCargada(Manager::SCENE_MAIN_MENU);
  // Still due until the coins are saved: a quit before the window keeps it.
  EXPECT_TRUE(pref::EventPrizeReceived());
  engine->RunSeconds(0.25f, kDt);
  EXPECT_FALSE(pref::EventPrizeReceived());
  EXPECT_EQ(manager->objetoplayer().monedas, coins + 500);
  EXPECT_EQ(s.header->windows, std::vector<std::string>{"ventana_premio_evento"});

  manager->EscenaCargada(Manager::SCENE_MAIN_MENU);
  engine->RunSeconds(0.25f, kDt);
  EXPECT_EQ(manager->objetoplayer().monedas, coins + 500);
  EXPECT_EQ(s.header->windows.size(), 1u);
  ExpectMemoryMatchesFile();
}

// The writers set a total instead of adding to it, so 4 and 2 are what the header has to show. No
// arrival is run first: the header is found without it.
TEST_F(ManagerTest, BottleWritersShowTheTotalOnTheHeaderOutsideTheMatch) {
  MenuScreens s = MakeMenuScreens(*engine);
  manager->ActualizarPlayerPrefBotellaAzul(4);
  manager->ActualizarPlayerPrefBotellaRoja(2);
  EXPECT_EQ(s.header->blue, 4);
  EXPECT_EQ(s.header->red, 2);
  ExpectMemoryMatchesFile();
}

// -------------------------------------------------------- the real flow

class SceneFlow : public CareerEnv {
 protected:
  // The real initial scene is used, but the main menu is made of fakes and counted, and the match
  // scene is empty, so the tests see the manager's own steps.
  void SetUp() override {
    CareerEnv::SetUp();
    // A fatal failure in the base ends just the base's SetUp, so it has to be checked for here.
    if (HasFatalFailure()) return;
    engine->RegisterScene(0, "EscenaInicial", [](Engine& e) { BuildInitialScene(e); });
    engine->RegisterScene(1, "MainMenu", [this](Engine& e) {
      screens = MakeMenuScreens(e);
      ++menuLoads;
    });
    engine->RegisterScene(2, "GestionEquipo", [](Engine& e) { e.CreateObject("GUIHeaderLogic").AddComponent<FakeHeader>(); });
    engine->RegisterScene(3, "Partido", [](Engine&) {});
  }
  // The panel is inactive between loads, so the search has to include inactive objects.
  GameObject* Panel() { return engine->FindIncludingInactive(kLoadingPanelName); }
  FadeOverlay* Fade() {
    GameObject* o = engine->FindIncludingInactive(FadeOverlay::kObjectName);
    return o ? o->GetComponent<FadeOverlay>() : nullptr;
  }
  /// Steps until scene `index` is active; the frames it took, or -1.
  int RunUntilScene(int index, int maxFrames = 600) {
    // Counting from 1 keeps 0 out of the results, so `> 0` means the scene was reached. The bound
    // turns a load that hangs into -1 instead of an endless loop.
    for (int f = 1; f <= maxFrames; ++f) {
      engine->Step(kDt);
      if (engine->activeSceneIndex() == index) return f;
    }
    return -1;
  }

  MenuScreens screens{nullptr, nullptr};
  int menuLoads = 0;
};

TEST_F(SceneFlow, StartUpFadesLoadsTheMainMenuAndTheSquad) {
  engine->LoadScene(0);
  // One step is enough for the initial scene to have its manager, panel and overlay; the menu must
  // not be there yet.
  engine->Step(kDt);
  ASSERT_EQ(engine->activeSceneIndex(), 0);
  Manager* m = Game().FindPart<Manager>();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(Panel(), nullptr);
  ASSERT_NE(Fade(), nullptr);
  EXPECT_TRUE(Panel()->activeSelf());

  // The main menu is not activated before the 0.3 s wait and the held load.
  const int frames = RunUntilScene(1);
  ASSERT_GT(frames, 0);
  // 18 steps at 60 a second are the 0.3 s wait; fewer would mean the wait was skipped.
  EXPECT_GE(frames, 18);
  EXPECT_GT(Fade()->alpha, 0.0f) << "the screen darkened while loading";
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(m->levelActual, 1);

  engine->RunSeconds(1.0f, kDt);
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(m->CalcularJugadoresEquipoUsuario(), 15);
  EXPECT_EQ(m->objetoplayer().monedas, 200);
  EXPECT_FALSE(engine->screenSleep());
  engine->RunSeconds(10.0f, kDt);
  EXPECT_FLOAT_EQ(Fade()->alpha, 0.0f) << "the overlay never keeps hiding the scene";
}

TEST_F(SceneFlow, LoadRoutineHoldsActivationUntilReadyAndShowsThePanel) {
  engine->LoadScene(0);
  ASSERT_GT(RunUntilScene(1), 0);
  engine->RunSeconds(1.0f, kDt);
  Manager* m = Game().FindPart<Manager>();

  m->CargarEscena(Manager::SCENE_GESTION_EQUIPO);
  EXPECT_TRUE(Panel()->activeSelf());
  bool sawHeldLoad = false;
  for (int f = 0; f < 600 && engine->activeSceneIndex() != 2; ++f) {
    engine->Step(kDt);
    // The handle is empty until the load begins. While loading, activation has to stay held and
    // progress must not pass PROGRESS_DONE; the small margin is for float rounding.
    if (m->async && m->estaCargando) {
      sawHeldLoad = true;
      EXPECT_FALSE(m->async->allowSceneActivation);
      EXPECT_LT(m->async->progress(), Manager::PROGRESS_DONE + 1e-6f);
    }
  }
  // Without this, the two checks in the loop could pass by not being reached.
  EXPECT_TRUE(sawHeldLoad);
  ASSERT_EQ(engine->activeSceneIndex(), 2);
  EXPECT_NE(m->guiHeader, nullptr);
  engine->RunSeconds(0.5f, kDt);
  EXPECT_FALSE(Panel()->activeSelf());
}

TEST_F(SceneFlow, LoadAskedWhilePausedStillHappens) {
  engine->LoadScene(0);
  ASSERT_GT(RunUntilScene(1), 0);
  engine->RunSeconds(1.0f, kDt);
  // Scaled time stands still from here, so the load's waits must count unscaled time or the match
  // scene would not be reached.
  engine->SetTimeScale(0.0f);
  Game().FindPart<Manager>()->CargarEscena(Manager::SCENE_PARTIDO);
  EXPECT_GT(RunUntilScene(3), 0);
}

TEST_F(SceneFlow, ReenteringTheInitialSceneKeepsOneManagerAndGoesBackToTheMenu) {
  engine->LoadScene(0);
  ASSERT_GT(RunUntilScene(1), 0);
  engine->RunSeconds(1.0f, kDt);
  Manager* m = Game().FindPart<Manager>();
  AudioManager* audio = Game().FindPart<AudioManager>();
  m->idEquipoCPU = 6;  // some state that must survive

  m->CargarEscena(Manager::SCENE_PARTIDO);
  ASSERT_GT(RunUntilScene(3), 0);
  engine->RunSeconds(0.5f, kDt);
  // Loaded straight through the engine instead of CargarEscena. The initial scene's builder runs a
  // second time, and what it makes must give way to the manager and audio already there.
  engine->LoadScene(0);  // the match hands over to the initial scene
  engine->Step(kDt);
  EXPECT_EQ(Game().FindPart<Manager>(), m);
  EXPECT_EQ(Game().FindPart<AudioManager>(), audio);
  ASSERT_GT(RunUntilScene(1), 0) << "after a match the initial scene goes on to the menu";
  int managers = 0;
  for (Component* c : engine->components()) {
    if (c && !c->isDestroyed() && dynamic_cast<Manager*>(c)) ++managers;
  }
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(m->idEquipoCPU, 6);
}

TEST_F(SceneFlow, DemoRunPreparesTeam8InsteadOfTheMenu) {
  // Registering index 0 again replaces its builder. The flag is set right after the build, so that
  // the start-up routine finds it on.
  engine->RegisterScene(0, "EscenaInicial", [](Engine& e) {
    BuildInitialScene(e);
    Game().FindPart<Manager>()->partidoFalso = true;
  });
  engine->LoadScene(0);
  engine->RunSeconds(0.9f, kDt);
  // No opponent at 0.9 s, team 8 by 1.9 s: the preparation comes after a wait.
  EXPECT_EQ(Game().FindPart<Manager>()->equipoActual.idEquipo, 0);
  engine->RunSeconds(1.0f, kDt);
  EXPECT_EQ(menuLoads, 0);
  EXPECT_EQ(Game().FindPart<Manager>()->equipoActual.idEquipo, 8);
  EXPECT_EQ(Game().FindPart<Manager>()->CalcularJugadoresEquipoUsuario(), 15);
}

TEST_F(SceneFlow, MenuPlaysTheNextOpenOpponentFromItsMatchWindow) {
  engine->RegisterScene(1, "MainMenu", [](Engine& e) { BuildMainMenuScene(e); });
  // Makes this a player who has played before, which brings up the name prompt closed below.
  pref::MarkFirstMatchLaunched();
  engine->LoadScene(0);
  ASSERT_GT(RunUntilScene(1), 0);
  engine->RunSeconds(1.0f, kDt);
  GUIMenuLogic* menu = Game().FindPart<GUIMenuLogic>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(engine->Find("GUIMenuLogic"), &menu->gameObject());
  EXPECT_EQ(menu->tipoPanel, GUIMenuLogic::panelActual::esPanelMenu);

  ui::UiDriver driver(menu->ui());
  // A player who has played and never named the team is asked first.
  ASSERT_TRUE(driver.Visible("PanelCambiarNombre"));
  ASSERT_TRUE(driver.Press("btCerrarNombre"));
  ASSERT_TRUE(driver.PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  ASSERT_TRUE(driver.Press("1"));
  EXPECT_EQ(driver.Text("lbTituloMapa"), "Copa Barrio");
  ASSERT_TRUE(driver.Press("02"));
  driver.Advance(0.3f);
  EXPECT_NE(driver.Text("lbNombreEquipo").find("Atl"), std::string::npos) << driver.Text("lbNombreEquipo");
  ASSERT_TRUE(driver.Press("btPlayPanelVentana"));
  Manager* m = Game().FindPart<Manager>();
  EXPECT_EQ(m->idEquipoCPU, 2);
  EXPECT_EQ(m->equipoActual.idEquipo, 2);
  EXPECT_EQ(m->partidoActualDelTorneo.idEquipo, 2);
  EXPECT_EQ(m->objetoFinPartido.idPartidoActual, 2);
  // On from the moment the match is launched, so it says that a match is under way or played, not
  // that it was won.
  EXPECT_TRUE(m->isPartidoGanado);
  EXPECT_FALSE(m->esOnline);
  // The squad is set up first: team management, then the match.
  EXPECT_GT(RunUntilScene(2), 0);

  // After the win the map of the current tournament opens, team 3 next.
  m->ActualizarPartidoGanado();
  m->CargarEscena(Manager::SCENE_MAIN_MENU);
  ASSERT_GT(RunUntilScene(1), 0);
  engine->RunSeconds(0.5f, kDt);
  // The earlier menu went with its scene, so the pointer and the driver are made anew.
  menu = Game().FindPart<GUIMenuLogic>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->tipoPanel, GUIMenuLogic::panelActual::esPanelMapa);
  ui::UiDriver after(menu->ui());
  EXPECT_TRUE(after.Visible("pnMapa"));
  EXPECT_EQ(after.Text("lbTituloMapa"), "Copa Barrio");
  EXPECT_EQ(m->actualIdTorneo, 1);
  auto* next = menu->mapGrid->Find("03");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->IsTweening()) << "the next open opponent pulses";
  ASSERT_TRUE(after.Press("03"));
  after.Advance(0.3f);
  ASSERT_TRUE(after.Press("btPlayPanelVentana"));
  EXPECT_EQ(m->idEquipoCPU, 3);
  EXPECT_EQ(m->equipoActual.idEquipo, 3);
  EXPECT_GT(RunUntilScene(2), 0);
}

}  // namespace
}  // namespace cancha::test
