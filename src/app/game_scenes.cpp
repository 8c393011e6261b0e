/*
 * Connects the scene builders to the engine and lets the command line reach a match or a menu
 * panel without a player. The registered lambdas run when their scene is loaded, so
 * RegisterGameScenes has to come before the first LoadScene. StartMatchAgainst needs the Manager
 * in the game context and the panel functions need the built main menu, so a caller steps the
 * engine until these exist. OpenMenuPanel steps the engine itself while it waits; OpenHeaderPanel
 * only presses buttons and leaves the frames to its caller.
 */
#include "app/game_scenes.h"

#include <charconv>
#include <chrono>
#include <thread>

#include "app/cli.h"
#include "menus/settings_panel.h"
#include "online/leaderboard_panel.h"
#include "career/game_store.h"
#include "career/gui_header_logic.h"
#include "menus/gui_menu_logic.h"
#include "career/manager.h"
#include "career/match_config.h"
#include "management/team_management_scene.h"
#include "match_screens/match_screens.h"
#include "online/remote_manager.h"
#include "menus/scenes.h"
#include "platform/audio/audio.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"
#include "platform/prefs/player_prefs.h"
#include "platform/window/window_backend.h"

namespace cancha::app {

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(Manager::SCENE_ESCENA_INICIAL, "EscenaInicial", [](Engine& e) {
    BuildInitialScene(e);
    // The remote manager lives on the object the initial scene keeps for it.
    GameObject* remoto = e.FindIncludingInactive(kRemoteManagerName);
    // Added only when absent, so building the scene again over a kept object does not give it a
    // second remote manager.
    if (remoto && !remoto->GetComponent<online::RemoteManager>()) remoto->AddComponent<online::RemoteManager>();
  });
  engine.RegisterScene(Manager::SCENE_MAIN_MENU, "MainMenu", [](Engine& e) {
    GUIMenuLogic& menu = BuildMainMenuScene(e);
    // The leaderboard is attached to the start panel, so a menu built without one goes without it.
    if (menu.pnStart) online::AddLeaderboardPanel(e, menu.canvas(), *menu.pnStart, menu.header);
  });
  engine.RegisterScene(Manager::SCENE_GESTION_EQUIPO, "GestionEquipo", BuildTeamManagementScene);
  engine.RegisterScene(Manager::SCENE_PARTIDO, "Partido", [](Engine& e) {
    BuildMatchSceneFromManager(e);
    BuildMatchScreens(e);
  });
}

void StartRunContext(Engine& engine, uint64_t seed, bool withSound) {
  engine.context().SeedRun(seed);
  if (withSound) engine.context().Emplace<AudioService>(OpenAudioBackend());
}

// Searches tournament by tournament and takes the first team that fits, so a name found in two
// tournaments gives the earlier one.
bool StartMatchAgainst(const std::string& team, std::string& error) {
  Manager* m = Game().FindPart<Manager>();
  if (!m) {
    error = "the game has not started";
    return false;
  }
  int id = 0;
  const auto [p, ec] = std::from_chars(team.data(), team.data() + team.size(), id);
  // An id only if the number uses up the whole text: "12" is an id, while "12 Unidos" stops at the
  // space and is compared as a name. Empty or overflowing text also counts as a name.
  const bool byId = ec == std::errc() && p == team.data() + team.size();
  for (const Torneo& t : m->torneos()) {
    for (const Equipo& e : Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(t.idTorneo)) {
      if (e.idEquipo == ID_EQUIPO_JUGADOR) continue;
      if (byId ? e.idEquipo != id : e.nombre != team) continue;
      // The opponent is handed over before the load because scene 3 is built from the manager.
      m->HandOverTournamentMatch(e);
      m->CargarEscena(Manager::SCENE_PARTIDO);
      return true;
    }
  }
  error = "no computer team called '" + Shorten(team) + "' (give a team name or id; cancha --db-info lists the tables)";
  return false;
}

bool OpenMenuPanel(Engine& engine, const std::string& panel) {
  GUIMenuLogic* menu = Game().FindPart<GUIMenuLogic>();
  if (!menu) return false;
  constexpr float kStep = 1.0f / 60.0f;
  // The event's panels wait for the service, another process: real time,
  // up to ten seconds, however fast the frames run.
  const auto esperar = [&engine](ui::Widget* w) {
    // The pointer is copied at the call, so the widget must exist by then, though it may still be
    // inactive. One already showing returns at once, without a step.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(w && w->activeInHierarchy()) && std::chrono::steady_clock::now() < end) {
      engine.Step(kStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return w && w->activeInHierarchy();
  };
  if (panel == "online") {
    menu->ShowOnline();
    return esperar(menu->pnOnline);
  }
  if (panel == "settings") {
    auto* settingsPanel = engine.context().FindPart<SettingsPanel>();
    if (!settingsPanel) return false;
    settingsPanel->OpenPanel();
    engine.RunFrames(10, kStep);
    return settingsPanel->IsOpen();
  }
  if (panel == "leaderboard") {
    auto* board = engine.context().FindPart<online::LeaderboardPanel>();
    if (!board) return false;
    board->OpenPanel();
    // The answers come from another process: real time, up to five seconds.
    for (int i = 0; i < 500 && board->IsOpen() && board->ranking.num == 0; ++i) {
      engine.Step(kStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    engine.RunFrames(10, kStep);
    return board->IsOpen();
  }
  // Every other name goes down the event chain: panel, then map, then match window. Each stage
  // must be showing before the next is asked for, and the function returns at the stage named.
  menu->ShowPanelEvento();
  if (!esperar(menu->eventPanel)) return false;
  if (panel == "event") return true;
  menu->ShowPanelMapaEventoLoaded();
  if (panel == "event-map") return esperar(menu->pnEventMap);
  // Today's element is the one that can be pressed.
  for (const auto& c : menu->eventMapGrid->children()) {
    auto* b = dynamic_cast<MenuButton*>(c.get());
    if (b && b->inputEnabled && b->onClick) {
      // Calls the button's own handler, as a press would, and stops at the first so that only one
      // window opens.
      b->onClick(*b);
      break;
    }
  }
  // Taken before the extra 40 frames, about two thirds of a second, which only let the animation
  // finish.
  const bool ok = esperar(menu->pnEventWindow);
  engine.RunFrames(40, kStep);  // the window's pop-in
  return ok;
}

void OpenHeaderPanel(Engine& engine, const std::string& panel) {
  GameObject* o = engine.Find(HeaderWindows::GAME_OBJECT_NAME);
  auto* h = o ? o->GetComponent<GUIHeaderLogic>() : nullptr;
  if (!h) return;
  using F = HeaderButtonFunction;
  if (panel == "shop") h->PressButton(F::ShowTienda, static_cast<int>(GUIHeaderLogic::TiendaTarget::botellas));
  if (panel == "daily") h->PressButton(F::ShowDailyRewards);
  if (panel == "profile") h->PressButton(F::ShowProfile);
  if (panel == "kits") {
    // The kits are reached through the profile, so that button is pressed first.
    h->PressButton(F::ShowProfile);
    h->PressButton(F::ShowEquipaciones);
  }
}

}  // namespace cancha::app
