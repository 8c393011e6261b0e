/*
 * Checks the plain records of the game: players and their powers, generated rival teams, look-ups
 * in lists and the fixed list of nicknames. Power look-ups go through either a table passed as an
 * argument or one registered globally, which a loader can supply on demand. Tests that touch the
 * global table or loader set the state they need first and clear it at the end, because it
 * outlives a single test.
 */
#include "data/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace cancha {
namespace {

// A small power table: one power of each family plus a costly shot.
PowerTable SamplePowers() {
  // Each key repeats the id inside its record, since look-ups go by key while the checks read
  // idhabilidad.
  return {
      {1, Habilidad(1, "entrada especial", 10, "entrada", 10, "entrada_especial")},
      {10, Habilidad(10, "pase  especial", 15, "pase", 15, "pase_especial")},
      {7, Habilidad(7, "driblar especial", 15, "regate", 15, "driblar_especial")},
      {13, Habilidad(13, "chute trueno", 20, "disparo", 20, "chute_trueno")},
      {26, Habilidad(26, "atrapar especial", 15, "atrapar", 15, "atrapar_especial")},
      {31, Habilidad(31, "dino fuego", 30, "atrapar", 25, "dragon_fuego")},
  };
}

// Fills the three power slots and the current energy; 0 in a slot means no power there.
Jugador WithSkills(int h1, int h2, int h3, int energia) {
  Jugador j;
  j.idHabilidad1 = h1;
  j.idHabilidad2 = h2;
  j.idHabilidad3 = h3;
  j.valorenergiaactual = energia;
  return j;
}

std::vector<int> Ids(const std::vector<Habilidad>& hs) {
  std::vector<int> out;
  for (const auto& h : hs) out.push_back(h.idhabilidad);
  return out;
}

// The values 11 to 15 are all different, so two swapped parameters would show: they go to speed,
// defence, passing, dribbling and shooting in that order. The clone must be equal yet independent,
// so renaming it leaves the first player's name alone.
TEST(JugadorTest, FullConstructorTakesPassingBeforeDribblingAndShooting) {
  Jugador j(7, 3, "Nacho D'Artagnan", "MF", 1, 50, 11, 12, 13, 14, 15, 60, 100, 5, 500, 2, 10,
            "cara007", 2, "titular", 300, 400, "BF6E49", 1, 2, 3);
  EXPECT_EQ(j.valorpase, 13);
  EXPECT_EQ(j.valorregate, 14);
  EXPECT_EQ(j.valordisparo, 15);
  EXPECT_EQ(j.valorvelocidad, 11);
  EXPECT_EQ(j.valordefensa, 12);
  EXPECT_EQ(j.nombre, "Nacho D'Artagnan");
  EXPECT_EQ(j.idHabilidad3, 3);
  Jugador c = j.Clone();
  EXPECT_EQ(c, j);
  c.nombre = "otro";
  EXPECT_EQ(j.nombre, "Nacho D'Artagnan");
}

// Three slots, an energy and the action asked for, with the ids expected back in slot order.
struct TypeCase {
  const char* nombre;
  int h1, h2, h3, energia;
  TiposAccion tipo;
  std::vector<int> expected;
};

std::string CaseName(const ::testing::TestParamInfo<TypeCase>& info) {
  return info.param.nombre;
}

class GetHabilidadesDelTipoTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(GetHabilidadesDelTipoTest, FiltersByFamilyAndEnergyInSlotOrder) {
  const auto& c = GetParam();
  PowerTable powers = SamplePowers();
  Jugador j = WithSkills(c.h1, c.h2, c.h3, c.energia);
  EXPECT_EQ(Ids(j.GetHabilidadesDelTipo(c.tipo, powers)), c.expected);
}

// Energy equal to the cost is enough: power 13 is served at 20 and not at 19. A power held in two
// slots is listed twice, and 31 before 26 shows that slots, not ids, set the order. Holding, the
// keeper's clearance and no action give an empty list even at energy 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetHabilidadesDelTipoTest,
    ::testing::Values(
        TypeCase{"NoPowers", 0, 0, 0, 100, TiposAccion::Chutar, {}},
        TypeCase{"ShotOneBelowCost", 13, 0, 0, 19, TiposAccion::Chutar, {}},
        TypeCase{"ShotAtCost", 13, 0, 0, 20, TiposAccion::Chutar, {13}},
        TypeCase{"HoldNeverServed", 13, 1, 10, 100, TiposAccion::Aguantar, {}},
        TypeCase{"KeeperClearNeverServed", 26, 31, 0, 100, TiposAccion::PorteroDespejar, {}},
        TypeCase{"NoneNeverServed", 13, 1, 10, 100, TiposAccion::Ninguna, {}},
        TypeCase{"SamePowerTwice", 13, 0, 13, 100, TiposAccion::Chutar, {13, 13}},
        TypeCase{"CatchUsesAtrapar", 31, 26, 0, 100, TiposAccion::PorteroAtajar, {31, 26}},
        TypeCase{"CatchAffordableOnly", 31, 26, 0, 20, TiposAccion::PorteroAtajar, {26}},
        TypeCase{"PassUsesPase", 1, 10, 7, 100, TiposAccion::Pasar, {10}},
        TypeCase{"DribbleUsesRegate", 1, 10, 7, 100, TiposAccion::Regatear, {7}},
        TypeCase{"TackleUsesEntrada", 1, 10, 7, 100, TiposAccion::Entrada, {1}}),
    CaseName);

TEST(JugadorTest, SpecialPowersSkipEmptySlotsAndKeepSlotOrder) {
  PowerTable powers = SamplePowers();
  EXPECT_TRUE(WithSkills(0, 0, 0, 0).GetHabilidadesEspeciales(powers).empty());
  // Energy plays no part in the plain list.
  EXPECT_EQ(Ids(WithSkills(13, 0, 26, 0).GetHabilidadesEspeciales(powers)),
            (std::vector<int>{13, 26}));
  EXPECT_EQ(Ids(WithSkills(0, 10, 1, 0).GetHabilidadesEspeciales(powers)),
            (std::vector<int>{10, 1}));
}

TEST(JugadorTest, GetHabilidadUsesTheRegisteredTable) {
  PowerTable powers = SamplePowers();
  Jugador j = WithSkills(13, 0, 0, 100);
  // With no table registered and no loader in place, id 0 still answers "no power", because an
  // empty slot needs no table, while a real id throws.
  SetPowerTable(nullptr);
  EXPECT_FALSE(j.GetHabilidad(0).has_value());
  EXPECT_THROW(j.GetHabilidad(13), std::out_of_range);
  SetPowerTable(&powers);
  ASSERT_TRUE(j.GetHabilidad(13).has_value());
  EXPECT_EQ(j.GetHabilidad(13)->keyNombre, "chute trueno");
  EXPECT_EQ(Ids(j.habilidades()), (std::vector<int>{13}));
  // An id the table lacks is a data fault: that power is left out, and the
  // screen or match that asked goes on.
  EXPECT_FALSE(j.GetHabilidad(99).has_value());
  EXPECT_EQ(Ids(WithSkills(13, 99, 0, 100).GetHabilidadesEspeciales()), (std::vector<int>{13}));
  // The registered pointer refers to a local table, so it is cleared before that table goes out of
  // scope.
  SetPowerTable(nullptr);
}

TEST(JugadorTest, ThePowerTableIsLoadedOnFirstUse) {
  PowerTable powers = SamplePowers();
  int loads = 0;
  SetPowerTable(nullptr);
  // The loader counts its calls. Two separate look-ups follow and the count must stay at 1, so the
  // loaded table is kept after the first use.
  SetPowerTableLoader([&]() -> const PowerTable* {
    ++loads;
    return &powers;
  });
  Jugador j = WithSkills(13, 0, 0, 100);
  ASSERT_TRUE(j.GetHabilidad(13).has_value());
  EXPECT_EQ(Ids(j.GetHabilidadesEspeciales()), (std::vector<int>{13}));
  EXPECT_EQ(loads, 1);
  // The lambda refers to locals of this test, so the loader is removed along with the table it
  // returned.
  SetPowerTableLoader(nullptr);
  SetPowerTable(nullptr);
}

TEST(JugadorTest, SortingByCompareToPutsKeeperFirstAndBenchLast) {
  std::vector<Jugador> players;
  for (int n : {14, 3, 1, 12, 11, 2}) {
    Jugador j;
    j.numerocampo = n;
    players.push_back(j);
  }
  // std::sort needs a strict order, so a player comes first only when CompareTo is negative; equal
  // shirt numbers give 0, as checked at the end.
  std::sort(players.begin(), players.end(),
            [](const Jugador& a, const Jugador& b) { return a.CompareTo(b) < 0; });
  std::vector<int> orden;
  for (const auto& j : players) orden.push_back(j.numerocampo);
  EXPECT_EQ(orden, (std::vector<int>{1, 2, 3, 11, 12, 14}));
  Jugador a, b;
  a.numerocampo = b.numerocampo = 5;
  EXPECT_EQ(a.CompareTo(b), 0);
}

// The fixed seed makes the 500 draws repeatable. The argument 3 must come back as cantidadPremio,
// while crest and shirt are drawn at random.
TEST(TeamTest, GeneratedRivalFollowsItsRulesOverManyDraws) {
  RandomSource rng(1234);
  const auto& crests = Equipo::RivalCrests();
  std::set<std::string> crestsSeen, shirtsSeen;
  for (int i = 0; i < 500; ++i) {
    Equipo e(true, 3, rng);
    EXPECT_EQ(e.poder, 1000);
    EXPECT_EQ(e.idEquipo, 8);
    EXPECT_EQ(e.idTorneo, 0);
    EXPECT_TRUE(e.ganado);
    EXPECT_EQ(e.premio, "0");
    EXPECT_EQ(e.dificultad, "");
    EXPECT_EQ(e.cantidadPremio, 3);
    ASSERT_NE(std::find(crests.begin(), crests.end(), e.escudo), crests.end()) << e.escudo;
    // The length is asserted first because the checks below read the eighth character directly.
    ASSERT_EQ(e.camiseta.size(), 8u);
    ASSERT_EQ(e.camiseta.substr(0, 7), "color00");
    ASSERT_GE(e.camiseta[7], '2');
    ASSERT_LE(e.camiseta[7], '9');
    crestsSeen.insert(e.escudo);
    shirtsSeen.insert(e.camiseta);
  }
  // Every crest of the ten and every kit 2..9 is reachable.
  EXPECT_EQ(crestsSeen.size(), 10u);
  EXPECT_EQ(shirtsSeen.size(), 8u);
}

TEST(TeamTest, KitNamesHaveThreeDigitsFromOneToNinetyNine) {
  struct CaseRow {
    int n;
    const char* nombre;
  };
  for (const CaseRow& c : {CaseRow{1, "color001"}, CaseRow{9, "color009"}, CaseRow{10, "color010"},
                        CaseRow{12, "color012"}, CaseRow{99, "color099"}}) {
    EXPECT_EQ(ShirtName(c.n), c.nombre) << c.n;
  }
}

TEST(ListsTest, LookUpsReturnTheEmptyRecordAndItCannotBeSoiled) {
  PlayerList players;
  players.emplace_back();
  players.back().idjugador = 5;
  players.back().valorfoto = "cara005";
  // The address is taken before the list grows by 1000 entries; a container that moved its
  // elements when growing would fail the two checks that follow.
  Jugador* address = &players.front();
  // Appending keeps earlier addresses valid: screens hold references.
  for (int i = 0; i < 1000; ++i) players.emplace_back();
  EXPECT_EQ(&FindPlayerById(players, 5), address);
  EXPECT_EQ(&FindPlayerByFace(players, "cara005"), address);

  Jugador& emptyPlayer = FindPlayerById(players, 77);
  EXPECT_EQ(emptyPlayer, Jugador());
  // A miss returns a reference that can be written to, so a caller could leave data in it. The
  // next miss, here by face, must still give a blank record.
  emptyPlayer.nombre = "soiled";
  emptyPlayer.idjugador = 3;
  EXPECT_EQ(FindPlayerByFace(players, "nadie"), Jugador());

  TeamList teams;
  teams.emplace_back();
  teams.back().idEquipo = 2;
  Equipo& e = FindTeamById(teams, 9);
  EXPECT_EQ(e, Equipo());
  e.ganado = true;
  EXPECT_EQ(FindTeamById(teams, 10), Equipo());
  EXPECT_EQ(FindTeamById(teams, 2).idEquipo, 2);
}

TEST(NickNamesTest, HoldsTheFixedListOf235DistinctHandles) {
  NickNames n;
  const auto& l = n.listaNombresFalsos;
  // Ends the test on a wrong size, because the checks below index up to 234.
  ASSERT_EQ(l.size(), 235u);
  EXPECT_EQ(l[234], "trombonew");
  EXPECT_EQ(l[233], "norfolkw");
  EXPECT_EQ(l[232], "wimpatient");
  for (const char* s : {"wunvaried", "hullabaloow", "wcedar"})
    EXPECT_NE(std::find(l.begin(), l.end(), s), l.end()) << s;
  // A set drops duplicates, so 235 entries left in it means that no handle repeats.
  EXPECT_EQ(std::set<std::string>(l.begin(), l.end()).size(), 235u);
  for (const auto& s : l) EXPECT_FALSE(s.empty());
}

}  // namespace
}  // namespace cancha
