// The upgrade chain: from every older version to 7, atomic steps, and the
// id rules of the steps that add players.

#include <gtest/gtest.h>

#include <set>

#include "data/cargar_bbdd.h"
#include "data/content.h"
#include "data/db_test_util.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

using StartState = CargarBBDD::OpenState;

// Thrown from a step hook to stop the chain at a chosen statement. Having its own type lets
// EXPECT_THROW tell this planned stop from an error of another type.
struct Interruption : std::runtime_error {
  Interruption() : std::runtime_error("interrupted") {}
};

class UpgradeTest : public ::testing::Test {
 protected:
  std::filesystem::path WorkFile() const { return dir / "Soccerdatabase.db"; }

  // A working file at `version`: the content's version 1, upgraded by the
  // chain itself and stopped just before step `version` runs.
  void PrepareVersion(int version) {
    // The hook throws on the first statement it is told of in step `version`, so the steps below
    // it have completed and that one has changed nothing. For version 4, steps 1, 2 and 3 run and
    // the file rests at 4.
    WriteBaseVersion1(test::ContentDir(), WorkFile());
    CargarBBDD s;
    s.OpenDirect(WorkFile());
    s.SetStepHook([version](int step, int) {
      if (step == version) throw Interruption();
    });
    // Version 1 is what the base file already holds, so the chain is not run for it. Version 7
    // cannot be prepared here: no step 7 exists to throw, and the EXPECT_THROW would fail.
    if (version > 1) {
      EXPECT_THROW(s.RunUpgradeChain(), Interruption);
    }
    // A failed ASSERT returns from this helper only, so the calling test would still go on with
    // the wrong version.
    ASSERT_EQ(s.GetVersionActualBD(), version);
  }

  test::TempDir dir;
  LogCapture log;
};

class ChainFromVersionTest : public UpgradeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChainFromVersionTest, EndsIdenticalToTheShippedFile) {
  const int fromVersion = GetParam();
  PrepareVersion(fromVersion);
  // Preparing the file ran upgrade steps too, so their log lines must go before the checks below
  // look for this run's messages.
  log.Clear();
  std::vector<int> steps;
  {
    CargarBBDD store;
    // The hook is called for each statement of a step, counted from 0. Recording only statement 0
    // lists each step once, in the order run.
    store.SetStepHook([&steps](int step, int statement) {
      if (statement == 0) steps.push_back(step);
    });
    ASSERT_EQ(store.Open(WorkFile(), test::ShippedDb()), StartState::Opened) << log.Text();
    EXPECT_EQ(store.GetVersionActualBD(), 7);
    EXPECT_FALSE(store.DBNeedsUpgrade());
  }
  // Step p takes the file from version p to p + 1, so a file at 3 needs steps 3, 4, 5 and 6.
  std::vector<int> expected;
  for (int p = fromVersion; p <= 6; ++p) expected.push_back(p);
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(log.Contains("stored version " + std::to_string(fromVersion))) << log.Text();
  EXPECT_TRUE(log.Contains("Version7"));
  // Same tables, same columns, same rows (values and storage classes).
  EXPECT_EQ(test::Dump(WorkFile()), test::Dump(test::ShippedDb()));
}

// Range leaves out its upper bound, so the starting versions are 1 to 6. Version 7 has its own
// test below.
INSTANTIATE_TEST_SUITE_P(FromVersion, ChainFromVersionTest, ::testing::Range(1, 7));

TEST_F(UpgradeTest, AtVersionSevenNoStepRuns) {
  // Gives a file at version 1; the block after it runs the whole chain without a hook and so
  // brings the file to 7.
  PrepareVersion(1);
  {
    CargarBBDD s;
    s.OpenDirect(WorkFile());
    s.RunUpgradeChain();
  }
  const auto antes = test::Dump(WorkFile());
  CargarBBDD store;
  int calls = 0;
  store.SetStepHook([&calls](int, int) { ++calls; });
  ASSERT_EQ(store.Open(WorkFile(), test::ShippedDb()), StartState::Opened);
  store.UpgradeDBversion6();  // even a direct call finds nothing to do
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(store.GetVersionActualBD(), 7);
  // Closed before the dump, so the comparison reads the file after the store has let go of it.
  store.Close();
  EXPECT_EQ(test::Dump(WorkFile()), antes);
}

TEST_F(UpgradeTest, StartingTheChainTooLowNeitherLowersTheVersionNorRepeatsSteps) {
  PrepareVersion(5);
  {
    CargarBBDD store;
    store.OpenDirect(WorkFile());
    // A set, because the hook fires once per statement and only the step numbers matter here.
    std::set<int> steps;
    store.SetStepHook([&steps](int step, int) { steps.insert(step); });
    // UpgradeDB is called directly on a file already at 5. Only steps 5 and 6 may reach the hook;
    // a 1 to 4 in the set would mean that finished steps had run again.
    store.UpgradeDB();
    EXPECT_EQ(steps, (std::set<int>{5, 6}));
    EXPECT_EQ(store.GetVersionActualBD(), 7);
  }
  EXPECT_EQ(test::Dump(WorkFile()), test::Dump(test::ShippedDb()));
}

// A failure at statement `statement` of step `step`.
struct Fallo {
  int step;
  // Counted from 0, as the hook counts: the last of step 1's 126 statements is 125.
  int statement;
};

class FailingStepTest : public UpgradeTest, public ::testing::WithParamInterface<Fallo> {};

TEST_P(FailingStepTest, LeavesThePreviousVersionWholeAndARerunSucceeds) {
  const auto [step, statement] = GetParam();
  PrepareVersion(step);
  // Taken just before the failing step, so this is the exact state that its rollback must restore.
  const auto antes = test::Dump(WorkFile());
  {
    CargarBBDD store;
    store.SetStepHook([step, statement](int p, int s) {
      if (p == step && s == statement) throw Interruption();
    });
    // Open catches the hook's exception and reports it as a state and a notice. The version stays
    // at the number of the step that failed.
    EXPECT_EQ(store.Open(WorkFile(), test::ShippedDb()), StartState::UpgradeFailed);
    EXPECT_EQ(store.LastNotice(), CargarBBDD::kNoticeDbUpgradeFailed);
    EXPECT_EQ(store.GetVersionActualBD(), step);
  }
  // Nothing of the failed step stayed behind: not a row, not a column.
  EXPECT_EQ(test::Dump(WorkFile()), antes);
  {
    // A new store without the hook opens the same file, which shows that the failed attempt left
    // nothing that blocks a later upgrade.
    CargarBBDD store;
    ASSERT_EQ(store.Open(WorkFile(), test::ShippedDb()), StartState::Opened);
    EXPECT_EQ(store.CargarHabilidades().size(), 32u);
  }
  EXPECT_EQ(test::Dump(WorkFile()), test::Dump(test::ShippedDb()));
}

// First, a middle and the last statement of each step.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepTest,
    ::testing::Values(Fallo{1, 0}, Fallo{1, 60}, Fallo{1, 125}, Fallo{2, 0}, Fallo{2, 12},
                      Fallo{2, 24}, Fallo{3, 0}, Fallo{3, 1}, Fallo{4, 0}, Fallo{4, 10},
                      Fallo{4, 78}, Fallo{5, 0}, Fallo{5, 2}, Fallo{5, 23}, Fallo{5, 86},
                      Fallo{6, 0}, Fallo{6, 24}),
    [](const ::testing::TestParamInfo<Fallo>& p) {
      return "Step" + std::to_string(p.param.step) + "Statement" +
             std::to_string(p.param.statement);
    });

TEST_F(UpgradeTest, StepStatementCountsMatchTheFailurePoints) {
  // The failure table above names real last statements: count them.
  PrepareVersion(1);
  std::map<int, int> perStep;
  CargarBBDD store;
  store.OpenDirect(WorkFile());
  store.SetStepHook([&perStep](int p, int) { ++perStep[p]; });
  store.RunUpgradeChain();
  // Each count is one more than the last statement index in the failure table: {4, 78} goes with
  // 79, {5, 86} with 87. A step that gains or loses a statement needs both places changed.
  EXPECT_EQ(perStep, (std::map<int, int>{{1, 126}, {2, 25}, {3, 2}, {4, 79}, {5, 87}, {6, 25}}));
}

TEST_F(UpgradeTest, StepFourNumbersItsPlayersFromTheLargestIdPlusTwo) {
  PrepareVersion(4);
  CargarBBDD store;
  store.OpenDirect(WorkFile());
  // Moving the largest id to 600 makes the expected ids independent of the content: 600 + 2 = 602
  // for the first new player and 602 + 65 = 667 for the last of the 66.
  store.Db().Exec("UPDATE jugadores SET idjugador = 600 WHERE idjugador = "
                  "(SELECT max(idjugador) FROM jugadores);");
  store.UpgradeDBversion4();
  Statement st(store.Db(),
               "SELECT min(idjugador) AS lo, max(idjugador) AS hi, count(*) AS n FROM jugadores "
               "WHERE idequipo BETWEEN 52 AND 57;");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.GetInt("lo"), 602);
  EXPECT_EQ(st.GetInt("hi"), 667);
  EXPECT_EQ(st.GetInt("n"), 66);
}

TEST_F(UpgradeTest, StepSixAppendsTheRowNumberToTheDigitsOfTheNextId) {
  PrepareVersion(6);
  CargarBBDD store;
  store.OpenDirect(WorkFile());
  // With 999 as the largest id the next one is 1000. Row 1 gives "1000" and "1", so 10001; row 9
  // gives 10009. Row 10 adds two digits and jumps to 100010, and row 25 gives 100025.
  store.Db().Exec("UPDATE jugadores SET idjugador = 999 WHERE idjugador = "
                  "(SELECT max(idjugador) FROM jugadores);");
  store.UpgradeDBversion6();
  std::vector<int> ids;
  Statement st(store.Db(), "SELECT idjugador FROM jugadores WHERE estrellas = 4 ORDER BY rowid;");
  while (st.Step()) ids.push_back(st.GetInt("idjugador"));
  ASSERT_EQ(ids.size(), 25u);
  EXPECT_EQ(ids.front(), 10001);
  EXPECT_EQ(ids[8], 10009);
  EXPECT_EQ(ids[9], 100010);
  EXPECT_EQ(ids.back(), 100025);
}

TEST_F(UpgradeTest, StepSixRefusesIdsThatWouldOverflow) {
  PrepareVersion(6);
  CargarBBDD store;
  store.OpenDirect(WorkFile());
  // The next id is 300000001, and appending even a one-digit row number gives 3000000011, beyond
  // the 2147483647 that a 32-bit int can hold. The step must throw and leave the version at 6.
  store.Db().Exec("UPDATE jugadores SET idjugador = 300000000 WHERE idjugador = "
                  "(SELECT max(idjugador) FROM jugadores);");
  EXPECT_THROW(store.UpgradeDBversion6(), DbError);
  EXPECT_EQ(store.GetVersionActualBD(), 6);
}

TEST_F(UpgradeTest, TeamsWithRewardPlayersKeepThemThroughStepFive) {
  PrepareVersion(5);
  CargarBBDD store;
  ASSERT_EQ(store.Open(WorkFile(), test::ShippedDb()), StartState::Opened);
  for (int t = 2; t <= 57; ++t) {
    Equipo e = store.RecuperarEquipo(t);
    // `premio` holds a player id as text, with "0" for none. Only teams 2, 23 and 43 have one
    // after the upgrade.
    if (t == 2 || t == 23 || t == 43) {
      EXPECT_NE(e.premio, "0") << t;
      // A result that differs from a default Jugador shows that the id leads to a stored player
      // and is not left dangling.
      EXPECT_NE(store.RecuperarJugadorporId(std::stoi(e.premio)), Jugador()) << t;
    } else {
      EXPECT_EQ(e.premio, "0") << t;
    }
  }
  EXPECT_EQ(store.RecuperarEquipo(57).premioBotella, 5);
  EXPECT_EQ(store.RecuperarEquipo(2).premioBotella, 0);
}

}  // namespace
}  // namespace cancha
