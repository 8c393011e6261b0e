// Leaderboard rows: a score is the id of the last opponent beaten, shown as
// tournament and match; rows keep their order past nine; the user's own row
// never shares a name with another; a score that is not a number leaves the
// row without tournament and match.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/career_fixture.h"
#include "online/manager_ranking.h"
#include "platform/core/game_context.h"
#include "platform/ui/ui_system.h"

namespace cancha::test {
namespace {

class Ranking : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    if (HasFatalFailure()) return;
    ranking.BuildInto(ui.root());
  }
  /// The id of the n-th opponent (1-based) of tournament `t`.
  int Opponent(int t, int n) {
    std::vector<Equipo> v = Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(t);
    return v[static_cast<size_t>(n - 1)].idEquipo;
  }
  std::vector<std::string> RowsInOrder() {
    std::vector<std::pair<float, std::string>> rows;
    for (const auto& c : ranking.grid->children()) {
      if (!c->isDestroyed()) rows.emplace_back(-c->localPosition.y, c->name);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> names;
    for (auto& r : rows) names.push_back(r.second);
    return names;
  }
  std::string Score(const std::string& row) { return ranking.grid->Find(row)->FindAs<ui::Label>("score")->text(); }

  ui::UiSystem ui;
  ManagerRanking ranking;
};

TEST_F(Ranking, AScoreReadsAsTournamentAndMatch) {
  struct Row {
    std::string score;
    std::string expected;
  };
  const std::vector<Row> rows = {{std::to_string(Opponent(2, 3)), " 2-3"},
                                 {std::to_string(Opponent(1, 1)), " 1-1"},
                                 {"abc", ""},
                                 {"", ""},
                                 {"-4", ""},
                                 {"99999", ""}};
  for (const Row& r : rows) {
    EXPECT_EQ(ManagerRanking::ScoreText(Game().Part<GameStore>().store(), r.score), r.expected) << "score '" << r.score << "'";
  }
  ranking.addPeople(3, "Otro", "abc", {}, false);
  EXPECT_EQ(Score("people1"), "");
  EXPECT_EQ(ranking.grid->Find("people1")->FindAs<ui::Label>("name")->text(), "Otro");
}

TEST_F(Ranking, RowsKeepTheirOrderPastNineAndTheUserComesLast) {
  for (int pos = 1; pos <= 12; ++pos) {
    ranking.addPeople(pos, "Player " + std::to_string(pos), std::to_string(Opponent(1, 2)), {}, false);
  }
  ranking.addMe(40, "Me", " 1-2", {});
  std::vector<std::string> expected = {"people1", "people1_5"};
  for (int n = 2; n <= 13; ++n) expected.push_back("people" + std::to_string(n));
  EXPECT_EQ(RowsInOrder(), expected);
  EXPECT_EQ(ranking.grid->Find("people13")->FindAs<ui::Label>("pos")->text(), ">40");
  ranking.clearPeople();
  EXPECT_EQ(ranking.num, 0);
  ranking.addPeople(1, "Again", "1", {}, false);
  EXPECT_NE(ranking.grid->Find("people1"), nullptr);
}

TEST_F(Ranking, TheTabsShowOneAtATimeAndThePanelIsFoundByItsTag) {
  ranking.ChangeToFriend();
  EXPECT_FALSE(ranking.World->activeSelf());
  EXPECT_TRUE(ranking.Friends->activeSelf());
  ranking.ChangeToWorld();
  EXPECT_TRUE(ranking.World->activeSelf());
  EXPECT_EQ(ranking.BuscarPanelRanking(ui.root()), ranking.pnRanking);
}

}  // namespace
}  // namespace cancha::test
