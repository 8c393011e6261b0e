// The weekly event on the road: from an empty data folder, with the
// stand-in service on a loopback port, the event panel, its map, today's
// window and one event match in automatic control, settled and credited.

#include <chrono>
#include <thread>

#include "online/remote_manager.h"
#include "online/service_fixture.h"
#include "platform/core/game_context.h"
#include "road_fixture.h"

#include "career/gui_header_logic.h"

namespace cancha::test {
namespace {

using F = MenuButton::MenuButtonFunction;

class RoadEvent : public Road {
 protected:
  /// Runs frames until `w` shows, in real time: the answers come from
  /// another process.
  bool WaitVisible(const std::function<ui::Widget*()>& w, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      engine->Step(kRoadDt);
      ui::Widget* x = w();
      if (x && x->activeInHierarchy()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};

TEST_F(RoadEvent, TodaysEventMatchIsPlayedSettledAndCredited) {
  // A Tuesday: not the star player's day (Thursday), so the bottle is at stake.
  TestService service({"--date", "2026-12-22"});
  ASSERT_TRUE(service.ok());
  // Seed 8 wins this match today; a loss is checked as carefully below.
  ASSERT_NO_FATAL_FAILURE(Start(8, service.url()));
  auto* remote = Game().FindPart<online::RemoteManager>();
  ASSERT_NE(remote, nullptr);
  const ObjetoPlayerPref before = manager->objetoplayer();

  GUIMenuLogic* menu = Game().FindPart<GUIMenuLogic>();
  auto d = MenuDriver();
  ASSERT_TRUE(d->PressFunction(static_cast<int>(F::ShowWeeklyEvent)));
  ASSERT_TRUE(WaitVisible([menu] { return menu->eventPanel; }));
  EXPECT_FALSE(manager->pnLoading && manager->pnLoading->activeSelf()) << "the overlay comes down";
  EXPECT_EQ(d->Text("lbTituloEvento"), "Copa del Barrio");
  EXPECT_EQ(remote->GetWeekDay(), 1);
  EXPECT_EQ(menu->tipoPanel, GUIMenuLogic::panelActual::esPanelEvento);
  EXPECT_TRUE(d->Visible("cartaSemanal")) << "the star player's card";
  EXPECT_EQ(d->Text("lbNombreSemanal"), "Pirulo Chilena");

  ASSERT_TRUE(d->PressFunction(static_cast<int>(F::ShowWeeklyEventMap)));
  d->Advance(0.3f);
  ASSERT_TRUE(d->Visible("pnMapaEvento"));
  ASSERT_TRUE(d->Press("Real Potrero"));  // Tuesday's rival
  d->Advance(0.5f);
  ASSERT_TRUE(d->Visible("pnVentanaEvento"));
  EXPECT_EQ(d->Text("lbNombreEquipoEvento"), "Real Potrero");
  // One tournament open: the first row of the day prizes.
  const auto text = [menu](const char* name) {
    auto* l = dynamic_cast<ui::Label*>(menu->pnEventWindow->Find(name));
    return l ? l->text() : std::string("(none)");
  };
  EXPECT_EQ(text("lbPoder"), "200");
  EXPECT_EQ(text("lbMonedas"), "150");
  EXPECT_EQ(text("lbExtra"), "1") << "the blue bottle";
  // Locked days do not open.
  EXPECT_FALSE(d->Press("Deportivo Farol"));

  ASSERT_TRUE(d->PressFunction(static_cast<int>(F::GoToMatchEvent)));
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_GESTION_EQUIPO));
  EXPECT_TRUE(manager->esEvento);
  ASSERT_EQ(manager->jugadoresEvento.size(), 11u);
  engine->RunSeconds(1.5f, kRoadDt);
  {
    GUIGestionLogic* g = Gestion();
    ASSERT_NE(g, nullptr);
    auto gd = DriverOn(*g->ui());
    CloseWindows(*gd);
    ASSERT_TRUE(gd->Press("btPlay"));  // an event match starts from here
  }
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
  const PlayedMatch m = PlayMatch();
  ASSERT_TRUE(m.ended);
  EXPECT_EQ(m.message, "");
  const ObjetoPlayerPref after = manager->objetoplayer();
  if (m.won()) {
    EXPECT_EQ(after.monedas, before.monedas + 150);
    EXPECT_EQ(after.poder, before.poder + 200);
    EXPECT_EQ(after.botellasazules, before.botellasazules + 1);
    EXPECT_TRUE(pref::EventMatchWon(1)) << "Tuesday is won";
    ASSERT_EQ(m.cards.size(), 3u);
    EXPECT_EQ(m.cards[2].type, RewardType::botellaazul);
    // Back on the event map, Tuesday shows its tick and no longer opens.
    auto d2 = MenuDriver();
    Game().FindPart<GUIMenuLogic>()->ShowPanelMapaEventoLoaded();
    d2->Advance(0.3f);
    EXPECT_FALSE(d2->Press("Real Potrero"));
  } else {
    EXPECT_EQ(after.poder, before.poder + 100) << "half the power as consolation";
    EXPECT_EQ(after.monedas, before.monedas);
    EXPECT_FALSE(pref::EventMatchWon(1));
  }
  for (int day : {0, 2, 3, 4, 5, 6}) EXPECT_FALSE(pref::EventMatchWon(day)) << day;
  EXPECT_FALSE(manager->esEvento && Game().FindPart<GUIMenuLogic>()->tournamentsPanel->activeSelf());
  ExpectMemoryMatchesFile();
}

TEST_F(RoadEvent, WithoutTheServiceTheEventSaysCheckInternetAndTheMenuStaysUsable) {
  ASSERT_NO_FATAL_FAILURE(Start(3, "http://127.0.0.1:" + std::to_string(PuertoCerrado())));
  auto d = MenuDriver();
  ASSERT_TRUE(d->PressFunction(static_cast<int>(F::ShowWeeklyEvent)));
  // The header's message window serves the hub.
  auto* h = engine->context().FindPart<GUIHeaderLogic>();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(WaitVisible([h] { return h->messageWindow; }, 5.0));
  ui::Label* lb = h->lbMessage;
  ASSERT_NE(lb, nullptr);
  EXPECT_EQ(lb->key(), "check_internet");
  EXPECT_FALSE(manager->pnLoading && manager->pnLoading->activeSelf()) << "no overlay left up";
  EXPECT_FALSE(d->Visible("pnEvento"));
  d->Advance(0.5f);  // the window's pop-in
  ASSERT_TRUE(d->Press(*h->messageWindow->Find("btCerrarMensaje")));
  d->Advance(0.5f);
  EXPECT_FALSE(h->windowOpen()) << lb->key();
  EXPECT_TRUE(d->PressFunction(static_cast<int>(F::ShowTorneos))) << "the menu still takes presses";
}

}  // namespace
}  // namespace cancha::test
