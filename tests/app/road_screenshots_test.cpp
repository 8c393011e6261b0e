// The README's pictures, taken on the road a new player walks: an empty data
// folder, the stand-in service on a loopback port, the first match played in
// automatic control, then the menu's panels, the header's windows, the
// tournament map and team management. Each picture is drawn by the offscreen
// software renderer at 1280x720 and must show a screen, not a blank: a PNG of
// a fair size.
//
// With CANCHA_SCREENSHOT_DIR set the pictures are kept there under their
// README names (scripts/screenshots does that for docs/); otherwise they go
// to a scratch folder that is removed.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>
#include <tuple>

#include "online/service_fixture.h"
#include "platform/core/game_context.h"
#include "picture_folder.h"
#include "road_fixture.h"

#include "menus/settings_panel.h"
#include "online/leaderboard_panel.h"

#include "match/animation_manager.h"
#include "match/npc_partido.h"
#include "platform/render/sdl_renderer.h"
#include "platform/ui/ui_canvas.h"

namespace cancha::test {
namespace {

using F = MenuButton::MenuButtonFunction;

const Color kClear = Color::Rgb(24, 28, 36);

class RoadScreenshots : public Road {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Road::SetUp();
  }

  /// Draws the next frame offscreen and writes it as `name`.png.
  void Shoot(const std::string& name) {
    OffscreenRenderer offscreen(1280, 720);
    ASSERT_TRUE(offscreen.ok()) << offscreen.error();
    engine->context().Part<ui::UiRenderTarget>().renderer = &offscreen.renderer();
    offscreen.renderer().BeginFrame(kClear);
    engine->Step(kRoadDt);
    offscreen.renderer().EndFrame();
    engine->context().Part<ui::UiRenderTarget>().renderer = nullptr;
    const std::filesystem::path file = folder_ / (name + ".png");
    std::string error;
    ASSERT_TRUE(offscreen.SavePng(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 20000u) << name << " looks blank";
    shot_.insert(name);
  }

  /// Goes back, as a player would with the back key, until the start panel
  /// is in front with nothing over it.
  void BackToStart(ui::UiDriver& d) {
    for (int k = 0; k < 8 && !AtStart(); ++k) {
      // While the service's answer is on its way the key waits with it.
      WaitFor([this] { return !(manager->pnLoading && manager->pnLoading->activeSelf()); });
      d.Back();
      d.Advance(0.4f);
    }
    WaitFor([this] { return !(manager->pnLoading && manager->pnLoading->activeSelf()); });
    ASSERT_TRUE(AtStart()) << "the start panel never came back";
  }
  bool AtStart() {
    GUIMenuLogic* menu = Game().FindPart<GUIMenuLogic>();
    auto* settings = engine->context().FindPart<SettingsPanel>();
    auto* board = engine->context().FindPart<online::LeaderboardPanel>();
    GUIHeaderLogic* header = engine->context().FindPart<GUIHeaderLogic>();
    const auto shown = [](ui::Widget* w) { return w && w->activeInHierarchy(); };
    return menu && shown(menu->pnStart) && !shown(menu->eventPanel) && !shown(menu->pnEventMap) &&
           !shown(menu->tournamentsPanel) && !shown(menu->pnMap) && !(settings && settings->IsOpen()) &&
           !(board && board->IsOpen()) &&
           !(header && (header->windowOpen() || shown(header->shopPanel) || shown(header->panelDaily) ||
                        shown(header->panelProfile) || shown(header->panelEquipaciones) ||
                        shown(header->renamePanel)));
  }

  const PictureFolder folder_{"cancha-road-pictures"};
  std::set<std::string> shot_;
};

TEST_F(RoadScreenshots, EveryScreenOfTheRoadIsDrawn) {
  TestService service;
  ASSERT_TRUE(service.ok()) << "the stand-in service did not start";
  ASSERT_NO_FATAL_FAILURE(Start(7, service.url()));
  Game().prefs().SetInt(pref::kAutomatic, 1);
  auto d = MenuDriver();
  ASSERT_TRUE(d);
  engine->RunSeconds(1.0f, kRoadDt);
  ASSERT_NO_FATAL_FAILURE(Shoot("main-menu"));

  ASSERT_TRUE(app::OpenMenuPanel(*engine, "settings"));
  ASSERT_NO_FATAL_FAILURE(Shoot("menu-settings"));
  BackToStart(*d);

  // The first match: kick-off, a clip card, running play, the end panel and
  // a reward card, each the first time it shows.
  ASSERT_TRUE(d->PressFunction(static_cast<int>(F::ShowTorneos)));
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
  engine->RunSeconds(3.0f, kRoadDt);
  ASSERT_NO_FATAL_FAILURE(Shoot("match-kickoff"));
  double playSince = -1.0;
  const PlayedMatch first = PlayMatch(600.0f, [&] {
    GameLogic* gl = engine->context().FindPart<GameLogic>();
    GUIIngameLogic* gui = engine->context().FindPart<GUIIngameLogic>();
    const double now = engine->clock().unscaledTime;
    if (!shot_.count("match-clip-card") && gl->aniManager && gl->aniManager->clipRunning() &&
        gl->aniManager->card().clip == AnimClip::PaseCorto) {
      Shoot("match-clip-card");
    }
    auto* npc = dynamic_cast<NPCPartido*>(gl->eventMachine());
    const bool running = npc && npc->CurrentStateID() == StateIDPartido::E1JugadorCorriendo;
    if (!running) playSince = -1.0;
    if (running && playSince < 0) playSince = now;
    if (!shot_.count("match-play") && running && now - playSince > 1.5) Shoot("match-play");
    if (!shot_.count("match-reward-card") && gui->matchRewardCard.card && gui->matchRewardCard.card->activeInHierarchy()) {
      engine->RunSeconds(1.0f, kRoadDt);  // the card's pop-in
      Shoot("match-reward-card");
    }
    if (!shot_.count("match-end-panel") && shot_.count("match-reward-card") && gui->pnFinPartido &&
        gui->pnFinPartido->activeInHierarchy() && !gui->matchRewardCard.card->activeInHierarchy()) {
      engine->RunSeconds(0.5f, kRoadDt);
      Shoot("match-end-panel");
    }
  });
  ASSERT_TRUE(first.ended);
  for (const char* name : {"match-clip-card", "match-play", "match-reward-card", "match-end-panel"}) {
    EXPECT_TRUE(shot_.count(name)) << name << " never showed in the first match";
  }

  // Back on the menu: the team-name prompt, then the header's windows.
  d = MenuDriver();
  for (int k = 0; k < 4; ++k) {
    if (d->Visible("PanelCambiarNombre")) d->Press("btCerrarNombre");
    d->Advance(0.3f);
  }
  BackToStart(*d);
  for (const char* panel : {"shop", "daily", "profile"}) {
    app::OpenHeaderPanel(*engine, panel);
    engine->RunSeconds(1.0f, kRoadDt);
    ASSERT_NO_FATAL_FAILURE(Shoot(std::string("header-") + panel));
    BackToStart(*d);
  }
  ASSERT_TRUE(app::OpenMenuPanel(*engine, "leaderboard"));
  ASSERT_NO_FATAL_FAILURE(Shoot("leaderboard"));
  BackToStart(*d);
  ASSERT_TRUE(app::OpenMenuPanel(*engine, "event"));
  ASSERT_NO_FATAL_FAILURE(Shoot("menu-event"));
  d->Advance(0.5f);
  ASSERT_TRUE(d->PressFunction(static_cast<int>(F::ShowWeeklyEventMap)));
  ASSERT_TRUE(WaitFor([&] { return d->Visible("pnMapaEvento"); }));
  d->Advance(0.3f);
  ASSERT_NO_FATAL_FAILURE(Shoot("menu-event-map"));
  BackToStart(*d);

  // The tournaments, the first one's map, the next opponent's window, and
  // team management behind its Play.
  ASSERT_TRUE(d->PressFunction(static_cast<int>(F::ShowTorneos)));
  d->Advance(0.6f);
  ASSERT_NO_FATAL_FAILURE(Shoot("menu-tournaments"));
  // Nothing left behind on the way (a late answer of the service) shows
  // over the list.
  EXPECT_FALSE(d->Visible("pnEvento"));
  EXPECT_FALSE(d->Visible("pnMapaEvento"));
  ASSERT_TRUE(d->Press("1"));
  d->Advance(0.6f);
  ASSERT_NO_FATAL_FAILURE(Shoot("menu-map"));
  ASSERT_TRUE(d->Press(GUIMenuLogic::MapElementName(manager->idEquipoCPU)));
  d->Advance(0.8f);
  ASSERT_NO_FATAL_FAILURE(Shoot("menu-match-window"));
  ASSERT_TRUE(d->PressFunction(static_cast<int>(F::GoToMatch)));
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_GESTION_EQUIPO));
  engine->RunSeconds(1.5f, kRoadDt);
  {
    auto closer = DriverOn(*Gestion()->ui());
    CloseWindows(*closer);
  }
  ASSERT_NO_FATAL_FAILURE(Shoot("team-management"));
  // Its level-up points, kits, market and the match preview.
  auto g = DriverOn(*Gestion()->ui());
  for (const auto& [button, picture, close] :
       {std::tuple<const char*, const char*, const char*>{"btShowSubirNivel", "team-level-up", "btCerrarSubirNivel"},
        {"btEquipaciones", "team-kits", "btCerrarEquipaciones"},
        {"btMercado", "team-market", "btCerrarMercado"},
        {"btPlay", "team-versus", "btHideVersus"}}) {
    ASSERT_TRUE(g->Press(button)) << button;
    g->Advance(0.8f);
    ASSERT_NO_FATAL_FAILURE(Shoot(picture));
    ASSERT_TRUE(g->Press(close)) << close;
    g->Advance(0.5f);
  }
}

}  // namespace
}  // namespace cancha::test
