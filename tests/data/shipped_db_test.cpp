// Integrity of the database the build ships: what the rest of the game
// assumes about its content.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/cargar_bbdd.h"
#include "data/db_test_util.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

// One store, opened on a private copy in a temporary folder, serves the whole suite. That works
// because these tests only read: a test that wrote would change what the later ones see.
class ShippedDbTest : public ::testing::Test {
 protected:
  // ASSERT_EQ returns from this function on a mismatch, and jugadores_ is then still null, which
  // delete accepts in the teardown.
  static void SetUpTestSuite() {
    dir_ = new test::TempDir();
    store_ = new CargarBBDD();
    LogCapture quiet;
    ASSERT_EQ(store_->Open(*dir_ / "Soccerdatabase.db", test::ShippedDb()),
              CargarBBDD::OpenState::CopiedFresh);
    jugadores_ = new PlayerList(store_->RecuperarJugadoresInicial());
  }
  static void TearDownTestSuite() {
    // The store goes before the folder, since its database file lies inside it.
    delete jugadores_;
    delete store_;
    delete dir_;
  }
  // The query must name its result column n, because the value is read back by that name. A
  // count(*) without grouping yields exactly one row, so a single Step is enough.
  static int CountRows(const std::string& sql) {
    Statement st(store_->Db(), sql);
    st.Step();
    return st.GetInt("n");
  }

  static test::TempDir* dir_;
  static CargarBBDD* store_;
  static PlayerList* jugadores_;
};
test::TempDir* ShippedDbTest::dir_ = nullptr;
CargarBBDD* ShippedDbTest::store_ = nullptr;
PlayerList* ShippedDbTest::jugadores_ = nullptr;

// The rating formula: speed counts once, the attribute of the position three times, the rest half.
// Each half is cut to a whole number before the sum, so the order of operations matters. The
// weights add up to 5.5 while the divisor is 5: five values of 60 give (60 + 180 + 30 + 30 + 30) /
// 5 = 66.
int PositionRating(const Jugador& j) {
  const int v = j.valorvelocidad, d = j.valordefensa, p = j.valorpase, r = j.valorregate,
            s = j.valordisparo;
  if (j.posicion == "GK" || j.posicion == "DEF") return (v + d * 3 + p / 2 + r / 2 + s / 2) / 5;
  if (j.posicion == "MF") return (v + p * 3 + d / 2 + r / 2 + s / 2) / 5;
  // Reached by FWD and by any other text; the ratings test checks separately that the position is
  // one of the four known ones.
  return (v + s * 3 + d / 2 + r / 2 + p / 2) / 5;
}

TEST_F(ShippedDbTest, IsAtTheLatestVersionWithEveryTableAndNoNulls) {
  EXPECT_EQ(store_->GetVersionActualBD(), LATEST_DATABASE_VERSION);
  // This dump is taken from the shipped file itself, not from the store's working copy.
  for (const auto& [table, dump] : test::Dump(test::ShippedDb())) {
    // A dumped value starts with its SQLite type code, and 5 is the code for NULL. The strict
    // readers throw on NULL, so one such cell would break a whole read.
    for (const auto& row : dump.rows)
      for (size_t c = 0; c < row.size(); ++c)
        ASSERT_NE(row[c].substr(0, 2), "5:") << table << "." << dump.columns[c] << " is NULL";
  }
  for (const auto& t : CargarBBDD::TableNames())
    EXPECT_EQ(CountRows("SELECT count(*) AS n FROM sqlite_master WHERE name = '" + t + "'"), 1) << t;
  EXPECT_EQ(CountRows("SELECT count(*) AS n FROM playerpref"), 1);
  EXPECT_EQ(CountRows("SELECT count(*) AS n FROM estadisticas"), 1);
  // Comparing the optional with a plain value also fails when the optional is empty, so this
  // proves both that the row exists and that it holds the default counters.
  EXPECT_EQ(store_->RecuperarEstadisticas(), Estadisticas());
  EXPECT_GE(store_->RecuperarDatosGuardados()->fichajetorneo, 1);
  EXPECT_EQ(store_->RecuperarDatosGuardados()->idDaily, 1);
}

TEST_F(ShippedDbTest, PowersAreOneToThirtyTwoAndEveryPlayersPowerExists) {
  PowerTable table = store_->CargarHabilidades();
  // The table is ordered by key, so 32 entries with first key 1 and last key 32 leave no room for
  // a gap.
  ASSERT_EQ(table.size(), 32u);
  EXPECT_EQ(table.begin()->first, 1);
  EXPECT_EQ(table.rbegin()->first, 32);
  for (const Jugador& j : *jugadores_) {
    // Id 0 means the slot holds no power; any other id must be a key of the table.
    for (int h : {j.idHabilidad1, j.idHabilidad2, j.idHabilidad3})
      EXPECT_TRUE(h == 0 || table.count(h)) << "player " << j.idjugador << " power " << h;
    // Every power a player holds must resolve without a missing key.
    EXPECT_NO_THROW(j.GetHabilidadesEspeciales(table));
  }
}

TEST_F(ShippedDbTest, TournamentsAndTeamsRunInMapOrder) {
  auto tournaments = store_->RecuperarTorneos();
  ASSERT_EQ(tournaments.size(), 8u);
  for (size_t i = 0; i < tournaments.size(); ++i) {
    EXPECT_EQ(tournaments[i].idTorneo, static_cast<int>(i) + 1);
    // Only the first tournament starts open; the others are locked at a price that rises strictly.
    EXPECT_EQ(tournaments[i].bloqueado, i == 0 ? 0 : 1);
    if (i > 0) {
      EXPECT_GT(tournaments[i].preciodesbloqueo, tournaments[i - 1].preciodesbloqueo);
    }
  }
  // Team ids are consecutive through the tournaments, so "next opponent" is id + 1.
  int next = 2;
  for (const Torneo& t : tournaments) {
    auto teams = store_->RecuperarPartidosParaElTorneo(t.idTorneo);
    ASSERT_FALSE(teams.empty()) << t.idTorneo;
    for (const Equipo& e : teams) EXPECT_EQ(e.idEquipo, next++) << t.idTorneo;
  }
  EXPECT_EQ(next, 58);
  EXPECT_EQ(store_->RecuperarEquipo(1).idTorneo, 0);
  EXPECT_TRUE(store_->RecuperarEquipo(2).ganado);
  EXPECT_FALSE(store_->RecuperarEquipo(3).ganado);
  EXPECT_EQ(store_->RecuperarTorneoRanking(52), 8);
  EXPECT_EQ(store_->RecuperarTorneoRanking(57), 8);
}

TEST_F(ShippedDbTest, EveryComputerTeamHasElevenStartersNumberedOneToEleven) {
  for (int t = 2; t <= 57; ++t) {
    auto plantilla = store_->RecuperarTitularesPorEquipo(t);
    std::set<int> numbers;
    for (const auto& j : plantilla) numbers.insert(j.numerocampo);
    // Fatal on purpose: with no players the set would be empty, and reading *numbers.begin() below
    // would be undefined. Together the four checks allow only one arrangement: eleven players,
    // eleven different numbers, lowest 1, highest 11.
    ASSERT_EQ(plantilla.size(), 11u) << "team " << t;
    EXPECT_EQ(numbers.size(), 11u) << "team " << t;
    EXPECT_EQ(*numbers.begin(), 1) << "team " << t;
    EXPECT_EQ(*numbers.rbegin(), 11) << "team " << t;
    for (const auto& j : plantilla) {
      if (j.numerocampo == 1) {
        EXPECT_EQ(j.posicion, "GK") << "team " << t;
      }
    }
  }
}

TEST_F(ShippedDbTest, TheUsersStartingSquadIsComplete) {
  auto starters = store_->RecuperarTitularesPorEquipo(ID_EQUIPO_JUGADOR);
  std::set<int> numbers;
  for (const auto& j : starters) numbers.insert(j.numerocampo);
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  int plantilla = 0;
  for (const Jugador& j : *jugadores_) {
    if (j.idEquipo != ID_EQUIPO_JUGADOR) continue;
    ++plantilla;
    // Shirts from 12 up are the bench, and the tag must agree with the number.
    if (j.numerocampo >= 12) {
      EXPECT_EQ(j.valorEsTitular, "suplente") << j.idjugador;
    }
  }
  EXPECT_LE(plantilla, 16);
}

TEST_F(ShippedDbTest, EveryPrizePlayerExistsAndBelongsToNoSquad) {
  int withPrize = 0;
  for (int t = 2; t <= 57; ++t) {
    Equipo e = store_->RecuperarEquipo(t);
    // The prize is a text column: "0" stands for no prize player, anything else must be a player
    // id in digits. std::stoi throws on other text, which also fails the test.
    if (e.premio == "0") continue;
    ++withPrize;
    Jugador j = store_->RecuperarJugadorporId(std::stoi(e.premio));
    // An unknown id comes back as a default player instead of an error, so the id has to be
    // compared to notice a missing one.
    EXPECT_EQ(j.idjugador, std::stoi(e.premio)) << "team " << t;
    EXPECT_EQ(j.idEquipo, kNoTeamId) << "team " << t;
  }
  EXPECT_EQ(withPrize, 3);
}

TEST_F(ShippedDbTest, MarketEntriesAreTaggedWithAListedTournament) {
  std::map<std::string, int> perTournament;
  for (const Jugador& j : *jugadores_) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) continue;
    const std::string& tag = j.valorEsTitular;
    // One text column holds several kinds of tag. Only all-digit ones other than "999" count as a
    // tournament: "3" is counted, while "titular", "999" and an empty tag are passed over.
    if (!tag.empty() && tag.find_first_not_of("0123456789") == std::string::npos && tag != "999")
      ++perTournament[tag];
  }
  // Tier k lists tournament k + 1 for k 0..5 and tournament 8 for k 6; at most 8 each.
  for (const char* t : {"1", "2", "3", "4", "5", "6", "8"}) {
    // operator[] adds a zero for a tag never seen, so a missing tournament fails here as 0.
    EXPECT_GE(perTournament[t], 1) << t;
    EXPECT_LE(perTournament[t], 8) << t;
  }
  // count() is used because operator[] would itself create the entry being denied.
  EXPECT_EQ(perTournament.count("7"), 0u);
}

TEST_F(ShippedDbTest, EventStarsHaveFacesNoOtherPlayerUses) {
  std::map<std::string, int> caras;
  // Faces are counted over all players first, so a star sharing its face with an ordinary player
  // is caught too.
  for (const Jugador& j : *jugadores_) ++caras[j.valorfoto];
  int stars = 0;
  for (const Jugador& j : *jugadores_) {
    // A star value of 4 is what marks an event star here.
    if (j.valorEstrellas != 4) continue;
    ++stars;
    EXPECT_EQ(caras[j.valorfoto], 1) << j.valorfoto;
    // Looking the face up (as the weekly event does) finds this very player.
    EXPECT_EQ(store_->RecuperarJugadorPorCara(j.valorfoto).idjugador, j.idjugador);
  }
  EXPECT_EQ(stars, 25);
}

TEST_F(ShippedDbTest, ContentRatingsFollowTheFormulaAndTheCurveRises) {
  // The upgrade steps set some ratings and attributes themselves; the
  // invented content (and every market star) follows the formula.
  std::set<int> correctedRows = {171, 172, 173, 174, 176, 177, 178, 180, 203,
                              204, 205, 206, 207, 208, 209, 210, 211};
  std::map<int, int> sumPerTournament, countPerTournament;
  for (const Jugador& j : *jugadores_) {
    EXPECT_TRUE(std::set<std::string>({"GK", "DEF", "MF", "FWD"}).count(j.posicion))
        << "player " << j.idjugador << " position " << j.posicion;
    // Players of teams 52 to 57 tagged "999" are left out of the formula check, but still count
    // towards their tournament's average below.
    const bool filler = j.idEquipo >= 52 && j.idEquipo <= 57 && j.valorEsTitular == "999";
    if (!correctedRows.count(j.idjugador) && !filler && j.valorEstrellas != 4) {
      EXPECT_EQ(j.valorglobal, PositionRating(j)) << "player " << j.idjugador;
    }
    // The user's own team and players without a team have no place on the difficulty curve.
    if (j.idEquipo >= 2 && j.idEquipo <= 57) {
      int t = store_->RecuperarTorneoRanking(j.idEquipo);
      sumPerTournament[t] += j.valorglobal;
      ++countPerTournament[t];
    }
  }
  // Averages are cut to whole numbers before they are compared, so the rise must show in the
  // integer part: 61.2 followed by 61.9 would fail as 61 against 61.
  for (int t = 2; t <= 8; ++t)
    EXPECT_GT(sumPerTournament[t] / countPerTournament[t], sumPerTournament[t - 1] / countPerTournament[t - 1])
        << "tournament " << t;
}

TEST_F(ShippedDbTest, DailyRewardsCoverDaysOneToTwenty) {
  // Day 21 has no row, so a caller counting days has to stay within 1 to 20.
  for (int d = 1; d <= 20; ++d) EXPECT_TRUE(store_->RecuperarDailyReward(d).has_value()) << d;
  EXPECT_FALSE(store_->RecuperarDailyReward(21).has_value());
}

}  // namespace
}  // namespace cancha
