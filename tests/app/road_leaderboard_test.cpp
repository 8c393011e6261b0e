// The leaderboard on the road: from an empty data folder with the stand-in
// service on a loopback port, the first match won (or played) in automatic
// control, then the main menu's leaderboard: signed in with the team name,
// the team ranked by its last beaten opponent, the friends tab, the back
// key; with the service gone, the last lists kept; with nothing kept and no
// service, "check_internet".

#include <chrono>
#include <functional>
#include <thread>

#include "online/leaderboard_panel.h"
#include "online/service_fixture.h"
#include "platform/core/game_context.h"
#include "road_fixture.h"

#include "career/gui_header_logic.h"

namespace cancha::test {
namespace {

using F = MenuButton::MenuButtonFunction;

class RoadLeaderboard : public Road {
 protected:
  online::LeaderboardPanel* Panel() { return engine->context().FindPart<online::LeaderboardPanel>(); }
  std::string RowName(const std::string& row) {
    ui::Widget* w = Panel()->ranking.grid->Find(row);
    return w ? w->FindAs<ui::Label>("name")->text() : std::string();
  }
  /// The score label of the row showing `name`, or "" when none shows him.
  std::string ScoreOf(const std::string& name) {
    for (const auto& c : Panel()->ranking.grid->children()) {
      if (c->isDestroyed()) continue;
      auto* n = c->FindAs<ui::Label>("name");
      if (n && n->text() == name) return c->FindAs<ui::Label>("score")->text();
    }
    return "";
  }
};

TEST_F(RoadLeaderboard, TheTeamIsRankedByItsLastBeatenOpponentAndOfflineShowsTheLastLists) {
  TestService service;
  ASSERT_TRUE(service.ok()) << "the stand-in service did not start";
  ASSERT_NO_FATAL_FAILURE(Start(7, service.url()));
  Game().prefs().SetInt(pref::kAutomatic, 1);
  // The first matches, until one is won: the team then has a last beaten opponent.
  for (int i = 0; i < 6 && online::LeaderboardPanel::LastRivalBeaten() == 0; ++i) {
    if (i == 0) {
      auto d = MenuDriver();
      ASSERT_TRUE(d->PressFunction(static_cast<int>(F::ShowTorneos)));
      ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
    } else {
      ASSERT_NO_FATAL_FAILURE(MenuToManagement());
      ASSERT_NO_FATAL_FAILURE(ManagementToMatch());
    }
    ASSERT_TRUE(PlayMatch().ended);
    // Back on the menu: whatever the arrival opened (the team-name prompt
    // after the first match, a message) is closed as a player would.
    auto d = MenuDriver();
    for (int k = 0; k < 4; ++k) {
      if (d->Visible("PanelCambiarNombre")) d->Press("btCerrarNombre");
      if (auto* h = engine->context().FindPart<GUIHeaderLogic>(); h && h->windowOpen()) {
        d->Press(*h->messageWindow->Find("btCerrarMensaje"));
      }
      d->Advance(0.3f);
    }
  }
  const int beaten = online::LeaderboardPanel::LastRivalBeaten();
  ASSERT_GT(beaten, 0) << "no match won in six";
  const std::string expectedScore = ManagerRanking::ScoreText(Game().Part<GameStore>().store(), std::to_string(beaten));
  const std::string team = manager->nombreequipo.empty() ? pref::TeamName() : manager->nombreequipo;

  online::LeaderboardPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  auto d = MenuDriver();
  // The arrival opened a tournament's map: back to the start panel.
  for (int k = 0; k < 4 && !d->Visible("pnInicio"); ++k) {
    d->Back();
    d->Advance(0.3f);
  }
  ASSERT_TRUE(d->Press(*panel->btRanking)) << "the leaderboard button is covered";
  ASSERT_TRUE(panel->IsOpen());
  ASSERT_TRUE(WaitFor([&] { return !ScoreOf(team).empty(); })) << "the team's row never came";
  EXPECT_EQ(ScoreOf(team), expectedScore);
  EXPECT_EQ(RowName("people1"), "Lola Rabona");
  EXPECT_EQ(panel->lbStatus->text(), "");

  // The friends tab: the team among its friends.
  ASSERT_TRUE(d->Press("btAmigos"));
  ASSERT_TRUE(WaitFor([&] { return panel->ranking.Friends->activeSelf() && RowName("people1") != "Lola Rabona"; }));
  EXPECT_EQ(ScoreOf(team), expectedScore);
  d->Back();
  EXPECT_FALSE(panel->IsOpen()) << "the back key closes the leaderboard first";

  // The service goes: the lists kept from the last answer, said so.
  service.Stop();
  ASSERT_TRUE(d->Press(*panel->btRanking));
  ASSERT_TRUE(WaitFor([&] { return panel->lbStatus->key() == "ranking_sin_conexion"; }));
  EXPECT_EQ(ScoreOf(team), expectedScore);
  ASSERT_TRUE(d->Press("btCerrarRanking"));
  EXPECT_FALSE(panel->IsOpen());
}

TEST_F(RoadLeaderboard, WithNoServiceAndNothingKeptTheHeaderSaysCheckInternet) {
  ASSERT_NO_FATAL_FAILURE(Start(7, "http://127.0.0.1:" + std::to_string(PuertoCerrado())));
  online::LeaderboardPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  auto d = MenuDriver();
  ASSERT_TRUE(d->Press(*panel->btRanking));
  auto* h = engine->context().FindPart<GUIHeaderLogic>();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(WaitFor([&] { return h->windowOpen(); }));
  EXPECT_EQ(h->lbMessage->key(), "check_internet");
  EXPECT_FALSE(panel->IsOpen());
}

}  // namespace
}  // namespace cancha::test
