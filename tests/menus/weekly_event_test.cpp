// The weekly event's plain rules: dates and weekdays, the day prizes, the
// rival's eleven, and the finished-match list.
#include "career/weekly_event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "career/career_fixture.h"
#include "menus/gui_menu_logic.h"
#include "career/pref_keys.h"

namespace cancha::test {
namespace {

// Days count from Monday as 0 to Sunday as 6. A bare date or a date with a full time after a space
// or a T is read; anything else gives nullopt, such as 29 February in a common year, month 13,
// hour 24 or a time without seconds.
TEST(EventDates, WeekdaysAndRejectedTexts) {
  struct Row {
    const char* text;
    std::optional<int> day;
  } rows[] = {
      {"2026-12-21", 0},           {"2026-12-27", 6},          {"2026-12-24 23:59:59", 3},
      {"2024-02-29 00:00:00", 3},  {"2000-01-01T12:00:00", 5}, {"2023-02-29", std::nullopt},
      {"2026-13-01", std::nullopt}, {"<html>", std::nullopt},   {"", std::nullopt},
      {"2026-12-21 24:00:00", std::nullopt}, {"2026-12-21 10:00", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(DayOfWeek(r.text), r.day) << r.text;
  // Round trip, across a midnight.
  const long long s = *SecondsFromDate("2026-12-27 23:59:30");
  EXPECT_EQ(DateFromSeconds(s), "2026-12-27 23:59:30");
  // Sixty seconds after 23:59:30 on Sunday the 27th is 00:00:30 on Monday the 28th, so the date
  // rolls over and the weekday wraps from 6 to 0.
  EXPECT_EQ(DateFromSeconds(s + 60), "2026-12-28 00:00:30");
  EXPECT_EQ(DayOfWeek(DateFromSeconds(s + 60)), 0);
}

// The argument is a row index held between 0 and 7: -1 reads row 0, while 8 and 1000 read row 7.
TEST(EventPrizes, RowsByProgressStayInsideTheTable) {
  EXPECT_EQ(PrizeOfTheDay(2), PremiosEvento(700, 525, 1));  // three tournaments open
  EXPECT_EQ(PrizeOfTheDay(0), PremiosEvento(200, 150, 1));
  EXPECT_EQ(PrizeOfTheDay(7), PremiosEvento(2800, 2100, 2));
  EXPECT_EQ(PrizeOfTheDay(-1), PrizeOfTheDay(0));  // nothing unlocked
  EXPECT_EQ(PrizeOfTheDay(8), PrizeOfTheDay(7));   // more tournaments than rows
  EXPECT_EQ(PrizeOfTheDay(1000), PrizeOfTheDay(7));
}

// Builds an ordinary starter. The default name avoids the text "Player" and the kind is "titular",
// because the draw test below expects neither that text nor a "mundial" among the drawn.
Jugador Player(int id, int team, const char* pos, std::string name = {}) {
  Jugador j;
  j.idjugador = id;
  j.idEquipo = team;
  j.posicion = pos;
  j.nombre = name.empty() ? "Jugador " + std::to_string(id) : name;
  j.valorEsTitular = "titular";
  j.valorvelocidad = j.valordefensa = j.valorpase = j.valorregate = j.valordisparo = 30;
  return j;
}

// Rules that hold for any drawn team, whatever the pool. The size is asserted first because
// once[0] is read next.
void ExpectEleven(const std::vector<Jugador>& once) {
  ASSERT_EQ(once.size(), 11u);
  // A keeper in goal; the ten others are drawn from everyone left, keepers too.
  EXPECT_EQ(once[0].posicion, "GK");
  // Positions must run GK, DEF, MF, then the rest. Equal neighbours are fine, so a second keeper
  // may follow the first.
  EXPECT_TRUE(std::is_sorted(once.begin(), once.end(), [](const Jugador& a, const Jugador& b) {
    const auto rank = [](const std::string& p) { return p == "GK" ? 0 : p == "DEF" ? 1 : p == "MF" ? 2 : 3; };
    return rank(a.posicion) < rank(b.posicion);
  }));
  // Shirt numbers follow the sorted order, 1 to 11, and each drawn player carries team 99 in place
  // of his own.
  for (size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(once[i].numerocampo, static_cast<int>(i) + 1);
    EXPECT_EQ(once[i].idEquipo, 99);
  }
}

// Thirty teams of eleven fill the pool, but progress 0 may draw only from teams 1 to 11. The two
// extra players are in teams 2 and 3, inside that range, so only the name or the kind can keep
// them out.
TEST(EventSquad, DrawsFromTheRangeAndLeavesTheRecordsAlone) {
  PlayerList all;
  int id = 1;
  for (int team = 1; team <= 30; ++team) {
    all.push_back(Player(id++, team, "GK"));
    for (int k = 0; k < 10; ++k) all.push_back(Player(id++, team, k < 4 ? "DEF" : k < 8 ? "MF" : "FWD"));
  }
  all.push_back(Player(id++, 2, "FWD", "Player Uno"));
  Jugador mundial = Player(id++, 3, "FWD");
  mundial.valorEsTitular = "mundial";
  all.push_back(mundial);
  const PlayerList before = all;
  RandomSource rng(5);
  const std::vector<Jugador> once = DrawEventTeam(all, 0, rng);
  ExpectEleven(once);
  std::set<int> ids;
  for (const Jugador& j : once) {
    ids.insert(j.idjugador);
    // The drawn copy already says team 99, so the real team is looked up by id in the list saved
    // before the draw.
    const Jugador& original = *std::find_if(before.begin(), before.end(),
                                            [&](const Jugador& b) { return b.idjugador == j.idjugador; });
    EXPECT_GE(original.idEquipo, 1);
    EXPECT_LE(original.idEquipo, 11);
    EXPECT_EQ(original.nombre.find("Player"), std::string::npos);
    EXPECT_NE(original.valorEsTitular, "mundial");
  }
  EXPECT_EQ(ids.size(), 11u) << "no player twice";
  EXPECT_EQ(all, before);
}

// The pools are fifteen defenders, a keeper with four midfielders, and nobody. Each must still
// give a full eleven with a keeper first; whether a player repeats is not checked here.
TEST(EventSquad, PoolsWithoutAKeeperOrTooSmallStillGiveEleven) {
  struct Row {
    const char* name;
    PlayerList pool;
  };
  PlayerList noKeeper, few, none;
  for (int i = 1; i <= 15; ++i) noKeeper.push_back(Player(i, 3, "DEF"));
  few.push_back(Player(1, 2, "GK"));
  for (int i = 2; i <= 5; ++i) few.push_back(Player(i, 2, "MF"));
  for (const Row& r : {Row{"no keeper", noKeeper}, Row{"five players", few}, Row{"nobody", none}}) {
    // The failing line would be inside ExpectEleven for every pool, so the trace tells which one
    // it was.
    SCOPED_TRACE(r.name);
    RandomSource rng(9);
    ExpectEleven(DrawEventTeam(r.pool, 0, rng));
  }
}

class FinishedMatches : public CareerEnv {};

TEST_F(FinishedMatches, EntriesWithTwoPartsAndNamesWithSpaces) {
  // Five entries go in and three come out: "solo" and the empty text lack the two scores. The
  // order is the player's goals, the rival's goals, then everything left as the name, so "3 0 Real
  // Potrero FC" keeps its spaces and "2 1" gets an empty name.
  pref::SetFinishedMatches({"2 1", "3 0 Real Potrero FC", "solo", "", "1 1 Rival"});
  const std::vector<PartidoFinalizado> p = GUIMenuLogic::CargarPartidosFinalizados();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].golesJugador, "2");
  EXPECT_EQ(p[0].golesRival, "1");
  EXPECT_EQ(p[0].nombreRival, "");
  EXPECT_EQ(p[1].nombreRival, "Real Potrero FC");
  EXPECT_EQ(p[2].nombreRival, "Rival");
}

}  // namespace
}  // namespace cancha::test
