// Every career operation against a store that fails at its first, second,
// third ... write: each run leaves the career exactly as before (and says
// what could not be saved) or does the whole operation; memory always
// equals the file.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "career/career_fixture.h"
#include "career/pref_keys.h"
#include "career/random_reward.h"
#include "career/shop_items.h"
#include "data/sqlite_db.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

/// What the file holds of a career, for before/after comparisons.
struct Snapshot {
  PlayerList players;
  std::vector<Torneo> tournaments;
  ObjetoPlayerPref totals;
  Estadisticas stats;
  std::vector<Equipo> teams;
  // Compares member by member, so row order inside the vectors counts too. A reordered squad or
  // team list makes two snapshots differ.
  bool operator==(const Snapshot&) const = default;
};

// Opens its own CargarBBDD on the file, apart from the one the manager uses, so the snapshot shows
// what was written and not what the manager holds in memory.
Snapshot ReadFile(const std::filesystem::path& file) {
  CargarBBDD fresh;
  fresh.OpenDirect(file);
  Snapshot s;
  s.players = fresh.RecuperarJugadoresInicial();
  s.tournaments = fresh.RecuperarTorneos();
  s.totals = fresh.RecuperarDatosGuardados().value();
  s.stats = fresh.RecuperarEstadisticas().value();
  // Two tournaments are enough here: the settlement row wins the last match of the first and
  // thereby opens the second.
  for (int t = 1; t <= 2; ++t) {
    for (Equipo& e : fresh.RecuperarPartidosParaElTorneo(t)) s.teams.push_back(std::move(e));
  }
  return s;
}

struct OperationRow {
  const char* name;
  /// Runs the operation once; true when it reported success.
  std::function<bool(Manager&)> run;
};

// Gives each row the same starting career: balances high enough that a refusal points to the
// injected failure and not to a lack of means, and a current match against the last rival of
// tournament 1.
class FaultInjection : public ManagerTest, public ::testing::WithParamInterface<OperationRow> {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function. Without this check the code
    // below would go on and use a manager that may not have been set up.
    if (HasFatalFailure()) return;
    // Edits a copy and saves it through ChangeTotals, so that memory and file agree before the
    // first snapshot is taken.
    ObjetoPlayerPref rich = manager->objetoplayer();
    rich.monedas = 100000;
    rich.poder = 10000;
    rich.botellasazules = 5;
    rich.botellasrojas = 5;
    ASSERT_TRUE(manager->ChangeTotals(rich).ok);
    // The last opponent of the first tournament: a win there also opens the
    // second tournament and pays the first one's prize.
    int last = 0;
    for (const Equipo& e : Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(1)) last = std::max(last, e.idEquipo);
    // Sets the current match by hand. The list call at the end takes no argument and works from
    // the manager's state, so the tournament id has to be in place before it.
    manager->idEquipoCPU = last;
    manager->equipoActual = Game().Part<GameStore>().store().RecuperarEquipo(last);
    manager->actualIdTorneo = 1;
    manager->objetoFinPartido.idTorneoActual = 1;
    manager->InitializePartidosParaElTorneoActual();
  }
  void TearDown() override {
    // Clears a hook that a test left behind by ending early, before the base fixture tears down.
    // Db() is reached only while the store is open.
    if (Game().Part<GameStore>().store().IsOpen()) Game().Part<GameStore>().store().Db().SetWriteHook({});
    ManagerTest::TearDown();
  }
};

TEST_P(FaultInjection, AFailedWriteLeavesTheCareerAsBeforeOrTheWholeOperationDone) {
  const OperationRow& row = GetParam();
  // Taken after SetUp, so it includes the raised balances. A failed run must bring the file back
  // to this state, which also lets the next run start from the same career.
  const Snapshot before = ReadFile(WorkingDb());
  bool done = false;
  int failures = 0;
  // Run n fails at write n, until n is past the operation's last write. An operation with three
  // writes fails for n = 1, 2 and 3 and succeeds at n = 4, leaving failures at 3. This relies on
  // the write number starting again at 1 for each new hook. The limit of 64 ends the loop for an
  // operation that never succeeds.
  for (int n = 1; n <= 64 && !done; ++n) {
    Game().Part<GameStore>().store().Db().SetWriteHook([n](int write) {
      if (write == n) throw DbError("injected failure at write " + std::to_string(n));
    });
    const bool ok = row.run(*manager);
    // The hook goes before the checks, so that only the operation itself meets the failure.
    Game().Part<GameStore>().store().Db().SetWriteHook({});
    const Snapshot now = ReadFile(WorkingDb());
    if (ok) {
      done = true;
      EXPECT_NE(now, before) << row.name << " reported success but changed nothing";
    } else {
      ++failures;
      // saveFailed separates a failed write from a refusal. A row turned down by a game rule would
      // also return false, but it would be caught here instead of passing as a rollback.
      EXPECT_TRUE(manager->lastOperation().saveFailed) << row.name << " at write " << n;
      EXPECT_FALSE(manager->lastOperation().message.empty());
      EXPECT_EQ(now, before) << row.name << " left a half-done change at write " << n;
    }
    // Checked after failed runs as well: undoing the file alone is not enough, the manager's
    // memory must go back with it.
    ExpectMemoryMatchesFile();
  }
  EXPECT_TRUE(done) << row.name << " never succeeded";
  // If the run with n = 1 already succeeds, the hook met no write and the row has tested nothing.
  EXPECT_GE(failures, 1) << row.name << " wrote nothing";
}

// Returns null when tournament 1 offers no player. The rows below dereference the result directly,
// so they need at least one entry in the starting career.
Jugador* FirstMarketEntry(Manager& m) {
  auto v = m.RecuperarJugadorTorneo(1);
  return v.empty() ? nullptr : v.front();
}

// Each lambda runs once per value of n, so it looks up its players and totals afresh instead of
// keeping them from an earlier run.
INSTANTIATE_TEST_SUITE_P(
    Operations, FaultInjection,
    ::testing::Values(
        OperationRow{"settlement",
                     [](Manager& m) {
                       // A match can be settled only once, so each run starts a new one before it
                       // settles.
                       m.StartMatch();
                       MatchSettlement s;
                       s.coins = 120;
                       s.power = 40;
                       s.blueBottles = 1;
                       s.resultStatistic = std::string(Estadisticas::PARTIDOS_GANADOS);
                       s.goalsScored = 3;
                       for (int slot = 1; slot <= 3; ++slot) {
                         s.energies.emplace_back(m.RecuperarJugador(slot, false)->idjugador, 55);
                       }
                       s.advanceCareer = true;
                       s.prizePlayerId = FirstMarketEntry(m)->idjugador;
                       // The prize player goes into the slot after the present squad: with 15
                       // players that is slot 16.
                       s.prizePlayerSlot = m.CalcularJugadoresEquipoUsuario() + 1;
                       return m.SettleMatch(s).operation.ok;
                     }},
        OperationRow{"purchase",
                     [](Manager& m) { return m.ActualizarCompraFichaje(FirstMarketEntry(m)->idjugador, false) > 0; }},
        OperationRow{"sale",
                     [](Manager& m) { return m.BorrarYActualizarJugadorAlVender(m.RecuperarJugador(15, false)->idjugador) > 0; }},
        OperationRow{"level-up",
                     [](Manager& m) {
                       // The last argument is the power left after paying, not the price: 10000
                       // from SetUp less 30 gives 9970.
                       Jugador* j = m.RecuperarJugador(7, false);
                       return m.LevelUpPlayer(j->idjugador, j->valorglobal + 1, m.objetoplayer().poder - 30).ok;
                     }},
        OperationRow{"released hold",
                     [](Manager& m) {
                       Jugador* j = m.RecuperarJugador(7, false);
                       return m.SaveExperience(j->idjugador, j->valorexperienciaactual + 20, j->valorenergiaactual,
                                                   j->valornivelactual, m.objetoplayer().poder - 20)
                           .ok;
                     }},
        OperationRow{"blue bottle", [](Manager& m) { return m.UseBlueBottle(m.RecuperarJugador(2, false)->idjugador).ok; }},
        OperationRow{"blue bottle in a match",
                     [](Manager& m) { return m.UseBlueBottleInMatch(m.RecuperarJugador(2, false)->idjugador, 77).ok; }},
        OperationRow{"red bottle", [](Manager& m) { return m.UseRedBottle().ok; }},
        OperationRow{"red bottle purchase", [](Manager& m) { return m.BuyRedBottleWithPower(50).ok; }},
        OperationRow{"kit purchase", [](Manager& m) { return m.ComprarEquipacion(4, 1000).ok; }},
        OperationRow{"market tier", [](Manager& m) { return m.OpenMarketTier(2, 300).ok; }},
        OperationRow{"lineup swap", [](Manager& m) { return m.ActualizarNumeroCampo(3, 13, false, false).ok; }},
        OperationRow{"event match settlement",
                     [](Manager& m) {
                       m.StartMatch();
                       MatchSettlement s;
                       s.coins = 525;
                       s.power = 700;
                       s.blueBottles = 1;
                       s.resultStatistic = std::string(Estadisticas::PARTIDOS_GANADOS);
                       s.eventDayWon = 2;
                       return m.SettleMatch(s).operation.ok;
                     }},
        OperationRow{"event final prize",
                     [](Manager& m) {
                       // Set again on each run, because the prize is paid only while this flag
                       // marks it as due.
                       pref::SetEventPrizeReceived(true);
                       return m.CollectEventFinalPrize(3000).ok;
                     }},
        OperationRow{"shop purchase",
                     [](Manager& m) {
                       return m.BuyShopItem(*PurchaseForFunction(HeaderButtonFunction::ComprarBotellaAzul5)).ok;
                     }},
        OperationRow{"daily gift",
                     [](Manager& m) { return m.ClaimDaily(*Game().Part<GameStore>().store().RecuperarDailyReward(1), 1'000'000).ok; }},
        OperationRow{"daily bonus", [](Manager& m) { return m.ClaimBonus({RewardType::poder, 250}, 1'000'000).ok; }},
        OperationRow{"daily bonus player",
                     [](Manager& m) {
                       return m.ClaimBonus({RewardType::jugador, 1, 0, FirstMarketEntry(m)->idjugador}, 1'000'000)
                           .ok;
                     }}),
    [](const ::testing::TestParamInfo<OperationRow>& p) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "level-up"
      // becomes "level_up". Row names must still differ after the replacement. The cast is needed
      // because isalnum is undefined for negative char values.
      std::string n = p.param.name;
      for (char& c : n) {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return n;
    });

TEST_F(ManagerTest, AMatchIsSettledOnceWhateverAsksAgain) {
  manager->StartMatch();
  MatchSettlement s;
  s.coins = 100;
  s.resultStatistic = std::string(Estadisticas::PARTIDOS_EMPATADOS);
  const int coins = manager->objetoplayer().monedas;
  EXPECT_TRUE(manager->SettleMatch(s).operation.ok);
  // The same settlement again, with no StartMatch between: it must report alreadySettled, and the
  // checks below expect 100 coins and one draw, not 200 and two.
  const SettlementResult again = manager->SettleMatch(s);
  EXPECT_TRUE(again.alreadySettled);
  EXPECT_EQ(manager->objetoplayer().monedas, coins + 100);
  EXPECT_EQ(manager->estadisticas().partidosEmpatados, 1);
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, AKitWornInTheFileIsOwnedAfterAStartThatMissedThePreferences) {
  // A kill between the purchase's commit and the preferences: the file
  // says kit 5 is worn, the preferences know nothing of it.
  Game().Part<GameStore>().store().CambiarEquipacion(5);
  // Confirms the gap exists first; otherwise the checks after ReconcileWithStore could pass
  // without it doing anything.
  ASSERT_FALSE(pref::KitOwned(5));
  manager->ReconcileWithStore();
  EXPECT_TRUE(pref::KitOwned(5));
  EXPECT_EQ(Game().prefs().GetInt(pref::kWornKit), 5);
}

class EventPrizeFlags : public ManagerTest {
 protected:
  void TearDown() override {
    if (Game().Part<GameStore>().store().IsOpen()) Game().Part<GameStore>().store().Db().SetWriteHook({});
    ManagerTest::TearDown();
  }
};

// The weekly event's flags follow the saved prizes: a failed write leaves
// the day unwon and the final prize due, so neither is lost by a retry.
TEST_F(EventPrizeFlags, MoveOnlyWithTheSavedPrizes) {
  pref::SetEventPrizeReceived(true);
  pref::SetEventMatchWon(4, false);
  // Ignores the write number, so the first write of either operation already fails.
  Game().Part<GameStore>().store().Db().SetWriteHook([](int) { throw DbError("injected"); });
  manager->StartMatch();
  MatchSettlement s;
  s.coins = 150;
  s.eventDayWon = 4;
  EXPECT_FALSE(manager->SettleMatch(s).operation.ok);
  EXPECT_FALSE(manager->CollectEventFinalPrize(3000).ok);
  Game().Part<GameStore>().store().Db().SetWriteHook({});
  EXPECT_FALSE(pref::EventMatchWon(4));
  EXPECT_TRUE(pref::EventPrizeReceived());

  // Read after both failed attempts, so the final sum covers just the retries: 150 for the match
  // and 3000 for the final prize.
  const int coins = manager->objetoplayer().monedas;
  // Settles without a new StartMatch: a settlement that could not be saved does not use up the
  // match.
  EXPECT_TRUE(manager->SettleMatch(s).operation.ok);
  EXPECT_TRUE(pref::EventMatchWon(4));
  EXPECT_TRUE(manager->CollectEventFinalPrize(3000).ok);
  EXPECT_FALSE(pref::EventPrizeReceived());
  EXPECT_EQ(manager->objetoplayer().monedas, coins + 150 + 3000);
  // Taken once: a second claim is refused and pays nothing.
  const OperationResult again = manager->CollectEventFinalPrize(3000);
  EXPECT_FALSE(again.ok);
  // A refusal, not a failed save: with the flag cleared there is no prize left to claim.
  EXPECT_FALSE(again.saveFailed);
  EXPECT_EQ(manager->objetoplayer().monedas, coins + 150 + 3000);
}

}  // namespace
}  // namespace cancha::test

