/*
 * Runs the store's readers and writers against real copies of the shipped database. Each test
 * opens its own copy, changes it through the store or by direct SQL, and reads the result back as
 * whole records, so that a value in the wrong column or an unwanted write shows up as a
 * difference. Many expected numbers, such as 8 tournaments, 32 powers and version 7, come from the
 * shipped content and must change along with it. After each fixture test the connection is checked
 * for statements that were never released.
 */
#include "data/cargar_bbdd.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/db_test_util.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

// Each test works on its own copy of the shipped database.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Checked first, so that a missing shipped file is reported with its path and not as a failed
    // open.
    ASSERT_TRUE(std::filesystem::exists(test::ShippedDb())) << test::ShippedDb();
    LogCapture quiet;
    ASSERT_EQ(store.Open(dir / "Soccerdatabase.db", test::ShippedDb()),
              CargarBBDD::OpenState::CopiedFresh);
  }
  // A statement left prepared keeps its connection busy and can hold a lock. The check is skipped
  // when the store is closed, as there is no connection to ask.
  void TearDown() override {
    if (store.IsOpen()) {
      EXPECT_EQ(sqlite3_next_stmt(store.Db().Handle(), nullptr), nullptr)
          << "a statement was left unreleased";
    }
  }
  // The query must name its result n, since the value is read by that name.
  int CountRows(const std::string& sql) {
    Statement st(store.Db(), sql);
    st.Step();
    return st.GetInt("n");
  }

  test::TempDir dir;
  CargarBBDD store;
};

// 26 distinct values, a name and a face with apostrophes: every field must
// land in its own column and come back unchanged.
Jugador SamplePlayer(int id) {
  return Jugador(id, 12, "Nacho D'Artagnan", "MF", 1, 103, 104, 105, 106, 107, 108, 109, 110, 111,
                 112, 113, 114, "cara'115", 3, "suplente", 116, 117, "BF6E49", 21, 12, 9);
}

TEST_F(StoreTest, PlayerRoundTripsThroughInsertAndEveryReader) {
  // One above the highest id is certain to be free, whatever the shipped file holds.
  const int id = store.RecuperarMaxIdJugador() + 1;
  const Jugador j = SamplePlayer(id);
  store.InsertarCompraFichaje(j);
  EXPECT_EQ(store.RecuperarJugadorporId(id), j);
  EXPECT_EQ(store.RecuperarJugadorPorCara("cara'115"), j);
  EXPECT_EQ(store.RecuperarMaxIdJugador(), id);
  auto all = store.RecuperarJugadoresInicial();
  // The new player has the highest id and was written last, and the full list must end with it.
  EXPECT_EQ(all.back(), j);
  // A face that differs only around the quote does not match.
  EXPECT_EQ(store.RecuperarJugadorPorCara("cara''115"), Jugador());
  // The whole string is looked up as a single face, quotes and OR included, so it matches nobody.
  EXPECT_EQ(store.RecuperarJugadorPorCara("cara'115' OR '1'='1"), Jugador());
}

// Rows written with distinct values straight into each table must come back
// with every column in its own field: catches a swapped constructor argument.
TEST_F(StoreTest, EveryRecordReadsEachColumnIntoItsOwnField) {
  // The columns are listed in another order than the constructor takes them, so a reader that went
  // by position would mix them up. A doubled quote in SQL stands for a single one in the stored
  // text.
  store.Db().Exec(
      "INSERT INTO equipos (poder, dificultad, camiseta, cantidadpremio, premio, ganado, "
      "idequipo, nombre, idtorneo, escudo, premiobotellas) VALUES (901, 'dificultadmedia', "
      "'color013', 902, '903', 1, 904, 'L''Equipe', 905, 'Escudo906', 907);");
  EXPECT_EQ(store.RecuperarEquipo(904), Equipo(901, "dificultadmedia", 902, "903", 904,
                                               "L'Equipe", 905, "Escudo906", "color013", true,
                                               907));
  store.Db().Exec(
      "INSERT INTO torneos (preciodesbloqueo, mercadobloqueado, activo, minutos, bloqueado, "
      "idtorneo, nombre, premios) VALUES (911, 912, 913, '00:09:14', 915, 916, 'Copa D''Or', "
      "917);");
  // The new id, 916, lies above the shipped 1 to 8, so the row comes last in the list.
  EXPECT_EQ(store.RecuperarTorneos().back(),
            Torneo(911, 912, 913, "00:09:14", 915, 916, "Copa D'Or", 917));
  store.Db().Exec(
      "INSERT INTO habilidades (poder, energia, idhabilidad, nombre, bonificacion, atributo) "
      "VALUES ('chute_lobo1', 921, 922, 'lobo''s', 923, 'disparo');");
  EXPECT_EQ(store.CargarHabilidadesLista().back(),
            Habilidad(922, "lobo's", 923, "disparo", 921, "chute_lobo1"));
  store.Db().Exec(
      "INSERT INTO dailyreward (iddaily, tiporeward, cantidadreward, rewardmonedas, rewardpoder) "
      "VALUES (931, 'moneda', 932, 933, 934);");
  EXPECT_EQ(store.RecuperarDailyReward(931), DailyReward(931, "moneda", 932, 933, 934));
  // The table holds a single row, so the UPDATE needs no WHERE. The column torneosGanados is the
  // one read into the field eventosGanados.
  store.Db().Exec("UPDATE estadisticas SET partidosGanados = 941, partidosPerdidos = 942, "
                  "partidosEmpatados = 943, golesMarcados = 944, torneosGanados = 945, "
                  "jugadoresComprados = 946;");
  EXPECT_EQ(store.RecuperarEstadisticas(), Estadisticas(941, 942, 943, 944, 945, 946));
}

// j mirrors what the row should hold. After each writer only the fields it may change are updated
// in j and the whole record is compared, so a stray write to any other column fails the test.
TEST_F(StoreTest, PlayerWritersChangeOnlyTheirColumns) {
  const int id = store.RecuperarMaxIdJugador() + 1;
  Jugador j = SamplePlayer(id);
  store.InsertarCompraFichaje(j);

  store.ActualizarEnergiaDespuesPartido(id, 42);
  j.valorenergiaactual = 42;
  EXPECT_EQ(store.RecuperarJugadorporId(id), j);

  // The arguments after the id are experience, energy and level, in that order. All are plain
  // integers, so the compiler would not notice a swap; the distinct values do.
  store.ActualizarJugadorAlSubirExperiencia(id, 201, 202, 203);
  j.valorexperienciaactual = 201;
  j.valorenergiaactual = 202;
  j.valornivelactual = 203;
  EXPECT_EQ(store.RecuperarJugadorporId(id), j);

  // Twelve integers in a row: energy, experience, its maximum, the five attributes, the overall
  // rating, the two prices and the level. The assignments below follow the same order and serve as
  // its reference.
  store.ActualizarJugadorAlSubirNivel(id, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311,
                                      312);
  j.valorenergiaactual = 301;
  j.valorexperienciaactual = 302;
  j.valorexperienciamaxima = 303;
  j.valorvelocidad = 304;
  j.valordefensa = 305;
  j.valorpase = 306;
  j.valorregate = 307;
  j.valordisparo = 308;
  j.valorglobal = 309;
  j.valorPrecioMoneda = 310;
  j.valorPrecioPoder = 311;
  j.valornivelactual = 312;
  EXPECT_EQ(store.RecuperarJugadorporId(id), j);

  store.ActualizarJugadorNumeroCampo(id, 4, "titular");
  j.numerocampo = 4;
  j.valorEsTitular = "titular";
  EXPECT_EQ(store.RecuperarJugadorporId(id), j);

  // Sets tag, team and shirt in one call; 999 here is a team number, not the tag "999" used
  // further on.
  store.ActualizarjugadorRecompensa(id, "1", 999, 16);
  j.valorEsTitular = "1";
  j.idEquipo = 999;
  j.numerocampo = 16;
  EXPECT_EQ(store.RecuperarJugadorporId(id), j);

  // The next three writers are told apart by the tag they leave: "999" after buying, "1" after
  // ActualizarJugadorAlVender and "vendido" after ActualizarJugadorVendido. The last one leaves
  // the team as it was.
  store.ActualizarJugadorCompradoBBDD(id);
  EXPECT_EQ(store.RecuperarJugadorporId(id).valorEsTitular, "999");
  store.ActualizarJugadorAlVender(id);
  EXPECT_EQ(store.RecuperarJugadorporId(id).valorEsTitular, "1");
  store.ActualizarJugadorVendido(id);
  j = store.RecuperarJugadorporId(id);
  EXPECT_EQ(j.valorEsTitular, "vendido");
  EXPECT_EQ(j.idEquipo, 999);
}

TEST_F(StoreTest, SquadEnergyRefillTouchesOnlyTheUsersTeam) {
  // Everybody is set to 5 first, so the two counts can tell a refilled player from an untouched
  // one: none of team 1 may be below the maximum, none of the others may differ from 5.
  store.Db().Exec("UPDATE jugadores SET energiaactual = 5;");
  store.ActualizarEnergiaTodosLosJugadores();
  EXPECT_EQ(CountRows("SELECT count(*) AS n FROM jugadores WHERE idequipo = 1 AND "
                   "energiaactual <> energiamaxima"),
            0);
  EXPECT_EQ(CountRows("SELECT count(*) AS n FROM jugadores WHERE idequipo <> 1 AND "
                   "energiaactual <> 5"),
            0);
}

TEST_F(StoreTest, StartersOfTheUserAreTitularOnlyButCpuTeamsComeWhole) {
  // Player 3 is one of the user's eleven starters; moving him to shirt 13 as "suplente" leaves
  // ten.
  store.ActualizarJugadorNumeroCampo(3, 13, "suplente");
  auto userStarters = store.RecuperarTitularesPorEquipo(1);
  EXPECT_EQ(userStarters.size(), 10u);
  for (const auto& j : userStarters) EXPECT_EQ(j.valorEsTitular, "titular");
  // A CPU player's tag plays no part.
  store.Db().Exec("UPDATE jugadores SET estitular = 'suplente' WHERE idequipo = 5 AND "
                  "numerocampo = 2;");
  // For a computer team all eleven still come back, although one of them now carries the bench
  // tag.
  EXPECT_EQ(store.RecuperarTitularesPorEquipo(5).size(), 11u);
}

TEST_F(StoreTest, OneReadOfEveryTeamGivesWhatTheReadsPerTeamGive) {
  // A user's player on the bench, a CPU player tagged as one, and a row
  // written late (so row order is not team order).
  store.ActualizarJugadorNumeroCampo(3, 13, "suplente");
  store.Db().Exec("UPDATE jugadores SET estitular = 'suplente' WHERE idequipo = 5 AND numerocampo = 2;");
  // The player with the lowest id of team 5 moves to team 2, so ids no longer rise from team to
  // team.
  store.Db().Exec("UPDATE jugadores SET idequipo = 2 WHERE idjugador = (SELECT min(idjugador) FROM jugadores "
                  "WHERE idequipo = 5);");
  // Reduces a squad to its ids in order, so the comparison covers the sequence of the players as
  // well as who they are.
  auto ids = [](const std::vector<Jugador>& players) {
    std::vector<int> out;
    for (const Jugador& j : players) out.push_back(j.idjugador);
    return out;
  };
  const std::map<int, std::vector<Jugador>> all = store.StartersOfEveryTeam();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(ids(all.at(ID_EQUIPO_JUGADOR)), ids(store.RecuperarTitularesPorEquipo(ID_EQUIPO_JUGADOR)));
  for (const auto& [team, players] : all) {
    // Both ways of reading must agree for every team in the map, including the order of the
    // players.
    EXPECT_EQ(ids(players), ids(store.RecuperarTitularesPorEquipo(team))) << "team " << team;
  }
  // A team without players has no entry at all, so callers must look before using at(), which
  // would throw.
  EXPECT_EQ(all.count(4242), 0u);
}

TEST_F(StoreTest, TeamsAndTheirRankings) {
  Equipo e = store.RecuperarEquipo(2);
  EXPECT_EQ(e.idEquipo, 2);
  EXPECT_EQ(e.idTorneo, 1);
  EXPECT_TRUE(e.ganado);
  auto t1 = store.RecuperarPartidosParaElTorneo(1);
  ASSERT_GE(t1.size(), 2u);
  EXPECT_EQ(t1[0].idEquipo, 2);
  // The rank starts at 1 and behaves like one plus the number of the tournament's teams with a
  // lower id. The second team gets 2, and team 57, which plays elsewhere and lies past them all,
  // gets the size plus one.
  EXPECT_EQ(store.RecuperarPartidoRanking(t1[1].idEquipo, 1), 2);
  EXPECT_EQ(store.RecuperarPartidoRanking(t1[0].idEquipo, 1), 1);
  EXPECT_EQ(store.RecuperarPartidoRanking(57, 1), static_cast<int>(t1.size()) + 1);
  EXPECT_EQ(store.RecuperarTorneoRanking(57), 8);
  EXPECT_EQ(store.RecuperarEscudo(52), "escudo_new_01");
}

TEST_F(StoreTest, BeatingATeamOpensTheNextAndSpendsThePrize) {
  store.ActualizarEquipoGanado(3);
  EXPECT_TRUE(store.RecuperarEquipo(3).ganado);
  // Winning against team 3 writes to two rows: 3 is marked as won, and the prize of the team
  // before it, 2, becomes "nulo". The prize of team 3 itself is still there to be collected.
  EXPECT_EQ(store.RecuperarEquipo(2).premio, "nulo");
  EXPECT_NE(store.RecuperarEquipo(3).premio, "nulo");
}

TEST_F(StoreTest, BeatingATeamIsAllOrNothing) {
  // Make the second statement fail: the first must not stay behind.
  store.Db().Exec(
      "CREATE TRIGGER no_nulo BEFORE UPDATE OF premio ON equipos BEGIN SELECT RAISE(ABORT, "
      "'no'); END;");
  // The trigger aborts the prize update, which comes after the won flag was set. The flag can only
  // be false afterwards if both writes share one transaction.
  EXPECT_THROW(store.ActualizarEquipoGanado(4), DbError);
  EXPECT_FALSE(store.RecuperarEquipo(4).ganado);
}

TEST_F(StoreTest, KitNamesAreWrittenWithThreeDigits) {
  // The number is padded with zeros to three digits, so 9 becomes "color009" and not "color9"; the
  // name is stored on the user's team, 1.
  for (auto [n, kit] : {std::pair{9, "color009"}, std::pair{12, "color012"}}) {
    store.CambiarEquipacion(n);
    EXPECT_EQ(store.RecuperarEquipo(1).camiseta, kit);
  }
}

TEST_F(StoreTest, TournamentUnlockWritesBothFlags) {
  // Unlocking tournament 3 clears both its own lock and the market's, whereas the call for 4
  // clears only the market's. Ids start at 1 and the vector at 0, so they are found at indexes 2
  // and 3.
  store.ActualizarTorneoActualBloqueado(3);
  store.TorneoFichajeDesbloqueado(4);
  auto tournaments = store.RecuperarTorneos();
  ASSERT_EQ(tournaments.size(), 8u);
  EXPECT_EQ(tournaments[2].bloqueado, 0);
  EXPECT_EQ(tournaments[2].mercadodesbloqueado, 0);
  EXPECT_EQ(tournaments[3].bloqueado, 1);
  EXPECT_EQ(tournaments[3].mercadodesbloqueado, 0);
  EXPECT_EQ(tournaments[7].idTorneo, 8);
  EXPECT_EQ(tournaments[7].premio, 4000);
}

TEST_F(StoreTest, CountersRoundTripAsAbsoluteValues) {
  store.ActualizarPlayerPrefPoder(401);
  store.ActualizarMonedas(402);
  store.ActualizarBotellazAzules(403);
  store.ActualizarBotellasRojas(404);
  store.ActualizarPlayerPrefTorneoFichaje(405);
  store.ActualizarPlayerPrefIdDaily(406);
  // Six different values in six counters: two writers sharing a column, or a swapped field, would
  // show here.
  EXPECT_EQ(store.RecuperarDatosGuardados(), ObjetoPlayerPref(401, 402, 403, 404, 405, 406));
  store.ActualizarMonedas(-3);
  // The writer sets the value it is given without adding or clamping, so keeping an amount above
  // zero is up to the caller.
  EXPECT_EQ(store.RecuperarDatosGuardados()->monedas, -3);
  EXPECT_EQ(store.GetVersionActualBD(), 7);
}

TEST_F(StoreTest, StatisticsIncrementByNameAndRefuseOtherNames) {
  // Pairs each column name with the field it must feed, by way of a pointer to member, so that one
  // loop covers all six counters.
  const std::pair<std::string_view, int Estadisticas::*> cases[] = {
      {Estadisticas::PARTIDOS_GANADOS, &Estadisticas::partidosGanados},
      {Estadisticas::PARTIDOS_EMPATADOS, &Estadisticas::partidosEmpatados},
      {Estadisticas::PARTIDOS_PERDIDOS, &Estadisticas::partidosPerdidos},
      {Estadisticas::GOLES_MARCADOS, &Estadisticas::golesMarcados},
      {Estadisticas::JUGADORES_COMPRADOS, &Estadisticas::jugadoresComprados},
      {"torneosGanados", &Estadisticas::eventosGanados},
  };
  Estadisticas expected;
  int step = 0;
  for (const auto& [column, field] : cases) {
    ++step;
    // The number of calls differs per column, 1 for the first up to 6 for the last, so two
    // counters that were mixed up could not end up equal by chance.
    for (int i = 0; i < step; ++i) store.ActualizarEstadisticas(column);
    expected.*field = step;
    EXPECT_EQ(store.RecuperarEstadisticas(), expected) << column;
  }
  // Goals are the fourth case and stand at 4; the call returns the figures after the increment,
  // hence 5.
  EXPECT_EQ(store.ActualizarEstadisticas(Estadisticas::GOLES_MARCADOS)->golesMarcados, 5);
  expected.golesMarcados = 5;
  // A column name cannot be bound as an SQL parameter, so it has to be one of the known names
  // before it goes into the statement. Even the class's own GOLES_RECIBIDOS is refused.
  for (std::string_view malo : {Estadisticas::GOLES_RECIBIDOS, std::string_view("x = 0; --"),
                                std::string_view("")}) {
    EXPECT_THROW(store.ActualizarEstadisticas(malo), DbError) << malo;
  }
  // The refused calls must not have changed anything.
  EXPECT_EQ(store.RecuperarEstadisticas(), expected);
}

TEST_F(StoreTest, DailyRewardsAndPowers) {
  auto d = store.RecuperarDailyReward(20);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->rewardMonedas, 621);
  EXPECT_EQ(d->rewardPoder, 580);
  auto powers = store.CargarHabilidades();
  auto list = store.CargarHabilidadesLista();
  ASSERT_EQ(powers.size(), 32u);
  ASSERT_EQ(list.size(), 32u);
  EXPECT_EQ(powers.at(22), Habilidad(22, "fenix hielo", 55, "disparo", 40, "fenix_basico"));
  // The two spaces are part of the shipped key, so code that looks this power up has to spell it
  // the same way.
  EXPECT_EQ(powers.at(10).keyNombre, "pase  especial");
  EXPECT_EQ(powers.at(31).atributo, "atrapar");
  EXPECT_EQ(list.front().idhabilidad, 1);
  // A repeated id would silently shadow a power: refused.
  store.Db().Exec("INSERT INTO habilidades SELECT * FROM habilidades WHERE idhabilidad = 5;");
  // The keyed table refuses the duplicate, while the plain list below simply returns all 33 rows.
  EXPECT_THROW(store.CargarHabilidades(), DbError);
  EXPECT_EQ(store.CargarHabilidadesLista().size(), 33u);
}

TEST_F(StoreTest, LookUpsThatFindNothing) {
  // Each reader has its own answer for no match: a default player, an empty list, rank 1 for a
  // match, 0 for a tournament, empty text or an empty optional. Callers must test for that value,
  // as nothing is thrown.
  EXPECT_EQ(store.RecuperarJugadorporId(123456789), Jugador());
  EXPECT_EQ(store.RecuperarJugadorPorCara("no-such-face"), Jugador());
  EXPECT_TRUE(store.RecuperarTitularesPorEquipo(4242).empty());
  EXPECT_TRUE(store.RecuperarPartidosParaElTorneo(99).empty());
  EXPECT_EQ(store.RecuperarPartidoRanking(2, 99), 1);
  EXPECT_EQ(store.RecuperarTorneoRanking(4242), 0);
  EXPECT_EQ(store.RecuperarEscudo(4242), "");
  EXPECT_FALSE(store.RecuperarDailyReward(21).has_value());
  // A missing team is the exception: it throws, so this reader must be given an id that exists.
  EXPECT_THROW(store.RecuperarEquipo(4242), DbError);
  store.Db().Exec("DELETE FROM estadisticas;");
  EXPECT_FALSE(store.RecuperarEstadisticas().has_value());
  store.Db().Exec("DELETE FROM playerpref;");
  EXPECT_FALSE(store.RecuperarDatosGuardados().has_value());
}

TEST_F(StoreTest, ANullOrMistypedValueIsAnErrorNotAZero) {
  // SQLite accepts text in a number column, so the update succeeds and the mistake surfaces only
  // when the row is read. One such row also makes the read of the full player list fail.
  store.Db().Exec("UPDATE jugadores SET valor = 'mucho' WHERE idjugador = 2;");
  EXPECT_THROW(store.RecuperarJugadorporId(2), DbError);
  EXPECT_THROW(store.RecuperarJugadoresInicial(), DbError);
}

// Uses no fixture, because the store must never have been opened. Reads, writes and the version
// query all have to throw, not return defaults that would look like real data.
TEST(StoreClosedTest, EveryQueryFailsWhileClosed) {
  CargarBBDD store;
  EXPECT_THROW(store.RecuperarJugadoresInicial(), DbError);
  EXPECT_THROW(store.ActualizarMonedas(1), DbError);
  EXPECT_THROW(store.GetVersionActualBD(), DbError);
}

}  // namespace
}  // namespace cancha
