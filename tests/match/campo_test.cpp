// The pitch: formation tables for both teams, the 180-degree turn of the
// right side, the half rule, the formation fallback and the CPU draws.

#include "match/campo.h"

#include <gtest/gtest.h>

#include <set>

#include "match_fixture.h"

namespace cancha::test {
namespace {

// Grid units to world units for the scene's pitch (6.4 x 4.0, pivote at
// (-3.2, -2.0)); 9 columns and 4 rows are the edges themselves.
float ColX(float c) { return (c >= 9.0f ? 6.4f : c * (6.4f / 9.0f)) - 3.2f; }
float RowY(float r) { return (r >= 4.0f ? 4.0f : r * 1.0f) - 2.0f; }
Vec2 Cell(float c, float r) { return {ColX(c), RowY(r)}; }
PitchRect Region(float x0, float x1, float y0, float y1) {
  return PitchRect::MinMax({ColX(x0), RowY(y0)}, {ColX(x1), RowY(y1)});
}

void ExpectRect(const PitchRect& got, const PitchRect& want, const std::string& what) {
  EXPECT_NEAR(got.xMin(), want.xMin(), 1e-4f) << what;
  EXPECT_NEAR(got.xMax(), want.xMax(), 1e-4f) << what;
  EXPECT_NEAR(got.yMin(), want.yMin(), 1e-4f) << what;
  EXPECT_NEAR(got.yMax(), want.yMax(), 1e-4f) << what;
}

class PitchTest : public MatchBase {
 protected:
  void SetUp() override {
    MatchBase::SetUp();
    campo->readHalf = [this] { return half; };
  }
  int half = 1;
};

// One row: the team whose table is read, the formation it plays, the half,
// the side asked, the number, and the expected values in grid units before
// any turn (the test turns them for the right side).
struct PitchRow {
  const char* name;
  bool userTable;  // read the user's table (else the CPU's)
  Posiciones formation;
  int half;
  LadoCampo side;
  int id;
  Vec2 startPos;
  float ax0, ax1, ay0, ay1;
  float dx0, dx1, dy0, dy1;
};

std::string RowName(const ::testing::TestParamInfo<PitchRow>& info) { return info.param.name; }

class PitchTables : public PitchTest, public ::testing::WithParamInterface<PitchRow> {};

TEST_P(PitchTables, WorldValues) {
  const PitchRow& f = GetParam();
  half = f.half;
  if (f.userTable) {
    idPos = std::string(FormationName(f.formation));
  } else {
    campo->formacionContr = {std::stoi(std::string(FormationName(f.formation)).substr(1))};
  }
  PitchRect attack = Region(f.ax0, f.ax1, f.ay0, f.ay1);
  PitchRect defence = Region(f.dx0, f.dx1, f.dy0, f.dy1);
  Vec2 startPos = Cell(f.startPos.x, f.startPos.y);
  if (f.side == LadoCampo::Derecho) {
    // Turned through 180 degrees about the pitch centre (the world origin).
    attack = PitchRect::MinMax(-attack.max(), -attack.min());
    defence = PitchRect::MinMax(-defence.max(), -defence.min());
    startPos = -startPos;
  }
  const Vec2 p = campo->GetPosicionInicial(f.id, f.side);
  EXPECT_NEAR(p.x, startPos.x, 1e-4f);
  EXPECT_NEAR(p.y, startPos.y, 1e-4f);
  ExpectRect(campo->GetRegionAtaque(f.id, f.side), attack, "attack");
  ExpectRect(campo->GetRegionDefensa(f.id, f.side), defence, "defence");
}

INSTANTIATE_TEST_SUITE_P(
    Formations, PitchTables,
    ::testing::Values(
        // The user on the left in the first half.
        PitchRow{"u442_2", true, Posiciones::_442, 1, LadoCampo::Izquierdo, 2, {1, 0.5f}, 2, 6, 0, 1, 0, 3, 0, 2},
        PitchRow{"u442_8", true, Posiciones::_442, 1, LadoCampo::Izquierdo, 8, {2, 2.5f}, 4, 8, 2, 4, 1, 5, 1, 3},
        PitchRow{"u433_6_zero_height", true, Posiciones::_433, 1, LadoCampo::Izquierdo, 6, {2, 1}, 4, 6, 1, 1, 1, 5, 0, 2},
        PitchRow{"u343_4", true, Posiciones::_343, 1, LadoCampo::Izquierdo, 4, {1, 3}, 2, 6, 2.5f, 4, 0, 3, 2, 4},
        PitchRow{"u334_10", true, Posiciones::_334, 1, LadoCampo::Izquierdo, 10, {3, 1.5f}, 6, 9, 0, 3, 2, 7, 1, 2},
        PitchRow{"u424_11", true, Posiciones::_424, 1, LadoCampo::Izquierdo, 11, {3, 2.5f}, 6, 9, 1, 4, 2, 7, 2, 3},
        // The user on the right in the second half: his own table, turned.
        PitchRow{"u442_2_second_half", true, Posiciones::_442, 2, LadoCampo::Derecho, 2, {1, 0.5f}, 2, 6, 0, 1, 0, 3, 0, 2},
        PitchRow{"u424_9_second_half", true, Posiciones::_424, 2, LadoCampo::Derecho, 9, {3, 3.5f}, 5, 9, 3, 4, 2, 7, 3, 4},
        // The CPU on the right in the first half, on the left in the second.
        PitchRow{"cpu442_5_right", false, Posiciones::_442, 1, LadoCampo::Derecho, 5, {1, 3.5f}, 2, 6, 3, 4, 0, 3, 2, 4},
        PitchRow{"cpu433_6_right", false, Posiciones::_433, 1, LadoCampo::Derecho, 6, {2, 1}, 4, 6, 0, 1, 1, 5, 0, 2},
        PitchRow{"cpu433_7_absolute", false, Posiciones::_433, 1, LadoCampo::Derecho, 7, {2, 2}, 4, 8, 1.5f, 2, 1, 5, 1, 3},
        PitchRow{"cpu433_8", false, Posiciones::_433, 1, LadoCampo::Derecho, 8, {2, 3}, 4, 8, 2.5f, 4, 1, 5, 2, 4}),
    RowName);

TEST_F(PitchTest, RightSideKeyTwoStandsAtEightColumnsThreeAndAHalfRows) {
  half = 2;  // the user's table is read on the right after half time
  const Vec2 p = campo->GetPosicionInicial(2, LadoCampo::Derecho);
  EXPECT_NEAR(p.x, ColX(8), 1e-4f);
  EXPECT_NEAR(p.y, RowY(3.5f), 1e-4f);
}

TEST_F(PitchTest, KeeperIsTheSameInEveryFormation) {
  for (int f = 0; f < kFormationCount; ++f) {
    const TeamTables t = campo->BuildTables(static_cast<Posiciones>(f), false);
    const TeamTables c = campo->BuildTables(static_cast<Posiciones>(f), true);
    for (const TeamTables* tab : {&t, &c}) {
      EXPECT_EQ(tab->attack.at(1), PitchRect::MinMax({0, 1}, {6.4f / 9.0f, 3})) << f;
      EXPECT_EQ(tab->defence.at(1), tab->attack.at(1)) << f;
      EXPECT_NEAR(tab->start.at(1).x, 0.5f * 6.4f / 9.0f, 1e-6f) << f;
      EXPECT_NEAR(tab->start.at(1).y, 2.0f, 1e-6f) << f;
    }
  }
}

TEST_F(PitchTest, EveryRegionAndSpotLiesOnThePitchOnBothSides) {
  for (int f = 0; f < kFormationCount; ++f) {
    for (bool cpu : {false, true}) {
      const TeamTables t = campo->BuildTables(static_cast<Posiciones>(f), cpu);
      ASSERT_EQ(t.attack.size(), 11u);
      for (int id = 1; id <= 11; ++id) {
        for (PitchRect r : {t.attack.at(id), t.defence.at(id), campo->RectContrario(t.attack.at(id))}) {
          EXPECT_GE(r.xMin(), 0.0f);
          EXPECT_LE(r.xMax(), campo->ANCHO_CAMPO + 1e-5f);
          EXPECT_GE(r.yMin(), 0.0f);
          EXPECT_LE(r.yMax(), campo->ALTO_CAMPO + 1e-5f);
          EXPECT_GE(r.width, 0.0f);
          EXPECT_GE(r.height, 0.0f);
        }
      }
    }
  }
}

TEST_F(PitchTest, SharedDefenceRegionsAndTheZeroHeightCentre) {
  const TeamTables t = campo->BuildTables(Posiciones::_442, false);
  EXPECT_EQ(t.defence.at(3), t.defence.at(4));
  EXPECT_EQ(t.defence.at(7), t.defence.at(8));
  const PitchRect r = campo->BuildTables(Posiciones::_433, false).attack.at(6);
  EXPECT_EQ(r.height, 0.0f);
  EXPECT_NEAR(r.center().x, 5.0f * 6.4f / 9.0f, 1e-5f);
  EXPECT_NEAR(r.center().y, 1.0f, 1e-6f);
  EXPECT_TRUE(r.Contains(r.center()));
}

TEST_F(PitchTest, UnknownOrEmptyFormationFallsBackTo442) {
  const TeamTables expected = campo->BuildTables(Posiciones::_442, false);
  for (const char* name : {"", "_999", "442", "garbage", "_44"}) {
    idPos = name;
    campo->initialized = false;
    campo->posiciones = Posiciones::_424;
    campo->Initialize();
    EXPECT_EQ(campo->posiciones, Posiciones::_442) << '"' << name << '"';
    EXPECT_EQ(campo->mapPosicionesAtaque, expected.attack) << name;
    EXPECT_EQ(campo->mapPosicionesDefensa, expected.defence) << name;
    EXPECT_EQ(campo->mapPosicionesIniciales.size(), 11u) << name;
  }
  EXPECT_EQ(FormationFromName("_334"), Posiciones::_334);
}

TEST_F(PitchTest, AFormationOutsideTheFiveAddsNothing) {
  const TeamTables t = campo->BuildTables(static_cast<Posiciones>(7), false);
  EXPECT_TRUE(t.attack.empty());
  EXPECT_TRUE(t.defence.empty());
  EXPECT_TRUE(t.start.empty());
  // A number with no row stands on the centre spot instead of failing.
  const Vec2 p = campo->GetPosicionInicial(12, LadoCampo::Izquierdo);
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
}

TEST_F(PitchTest, CpuDrawReachesAllFiveFormations) {
  RandomSource rng(99);
  campo->random = &rng;
  std::set<Posiciones> seen;
  for (int i = 0; i < 200; ++i) {
    campo->initialized2 = false;
    campo->InitializeDos();
    seen.insert(campo->posiciones2);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(PitchTest, TablesAreBuiltOnceAndTheSecondHalfKeepsThem) {
  RandomSource rng(7);
  campo->random = &rng;
  campo->formacionContr = {433};
  (void)campo->GetRegionAtaque(7, LadoCampo::Derecho);
  ASSERT_TRUE(campo->initialized && campo->initialized2);
  const auto cpuBefore = campo->mapPosicionesAtaque2;
  // A formation saved during the match waits for the next one.
  idPos = "_343";
  campo->formacionContr = {442};
  half = 2;
  (void)campo->GetRegionAtaque(7, LadoCampo::Izquierdo);
  EXPECT_EQ(campo->posiciones, Posiciones::_442);
  EXPECT_EQ(campo->posiciones2, Posiciones::_433);
  EXPECT_EQ(campo->mapPosicionesAtaque2, cpuBefore);
  // In the second half the left side reads the CPU's table, unturned.
  ExpectRect(campo->GetRegionAtaque(7, LadoCampo::Izquierdo), campo->GetRectReposicionado(cpuBefore.at(7)),
             "cpu left");
}

TEST_F(PitchTest, TurnAndShiftOperations) {
  const PitchRect r{1.0f, 0.5f, 2.0f, 1.0f};
  const PitchRect t = campo->RectContrario(r);
  EXPECT_NEAR(t.x, 6.4f - 3.0f, 1e-5f);
  EXPECT_NEAR(t.y, 4.0f - 1.5f, 1e-5f);
  EXPECT_EQ(t.width, 2.0f);
  EXPECT_EQ(campo->RectContrario(t), r);
  EXPECT_EQ(campo->Vector2Contrario({1.0f, 1.0f}), Vec2(5.4f, 3.0f));
  EXPECT_EQ(campo->GetVect2Reposicionado({0.0f, 0.0f}), pitch_scene::PIVOT_POSITION);
  EXPECT_EQ(campo->LeftGoalPosition(), Vec2(-3.2f, 0.0f));
  EXPECT_EQ(campo->RightGoalPosition(), Vec2(3.2f, 0.0f));
  EXPECT_EQ(campo->TopLimitY(), 2.0f);
  EXPECT_EQ(campo->BottomLimitY(), -2.0f);
}

}  // namespace
}  // namespace cancha::test
