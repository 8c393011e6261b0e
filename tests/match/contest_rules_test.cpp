// Contest rules: every contest against scripted draws, the draw rule itself,
// and the searches over players placed on an empty pitch.

#include "match/contest_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "match/scripted_draws.h"
#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/match_scene.h"
#include "match/player_controller.h"
#include "match/portero_campo.h"
#include "platform/core/engine.h"
#include "platform/physics/trigger_circle.h"

namespace cancha {
namespace {

using test::ScriptedDraws;
using test::IntDraw;
using test::FloatDraw;
using test::DrawCall;

/// A match controller stand-in: two team lists and the flags the rules touch.
class FakeContext : public RulesContext {
 public:
  std::vector<JugadorCampo*> userTeam, cpu;
  std::optional<Habilidad> userPower, cpuPower;
  bool quickPass = false;
  bool isEntrada = true;
  bool rompered = false;

  std::vector<JugadorCampo*> UserTeam() const override { return userTeam; }
  std::vector<JugadorCampo*> CpuTeam() const override { return cpu; }
  std::optional<Habilidad> UserPower() const override { return userPower; }
  std::optional<Habilidad> CpuPower() const override { return cpuPower; }
  bool QuickPassPressed() const override { return quickPass; }
  void ClearTackleFlag() override { isEntrada = false; }
  void MarkNetBroken() override { rompered = true; }
};

/// energy, speed, defence, pass, dribble, shot
Jugador J(int energy, int speed = 0, int defence = 0, int pass = 0, int dribble = 0, int shot = 0) {
  Jugador j;
  j.valorenergiaactual = energy;
  j.valorvelocidad = speed;
  j.valordefensa = defence;
  j.valorpase = pass;
  j.valorregate = dribble;
  j.valordisparo = shot;
  return j;
}

Habilidad Power(int bonificacion, int energy, std::string animation = "chute_especial") {
  return Habilidad(1, "poder", bonificacion, "disparo", energy, std::move(animation));
}

class RulesTest : public ::testing::Test {
 protected:
  /// A player of the user's team (or the CPU's) at `pos`; number 1 is a
  /// keeper without a sphere, like on the real pitch.
  JugadorCampo& Place(bool users, int number, Vec2 pos, Jugador stats = J(100)) {
    GameObject& o = engine_.CreateObject((users ? "1_" : "2_") + std::to_string(number) +
                                         "_" + std::to_string(stats_.size()));
    o.SetLocalScale(Vec2{0.65f, 0.65f});
    if (number != 1) o.AddComponent<TriggerCircle>(0.3f);
    JugadorCampo& j = number == 1 ? o.AddComponent<PorteroCampo>() : o.AddComponent<JugadorCampo>();
    stats.idEquipo = users ? ID_EQUIPO_JUGADOR : 7;
    stats.numerocampo = number;
    stats_.push_back(stats);
    j.datos = &stats_.back();
    o.SetPosition(pos);
    (users ? ctx_.userTeam : ctx_.cpu).push_back(&j);
    return j;
  }

  Engine engine_;
  std::deque<Jugador> stats_;
  FakeContext ctx_;
  ScriptedDraws draws_;
  ContestRules rules_{ctx_, &draws_};
};

// ---------------------------------------------------------------------------
// The contests, one row per case.
// ---------------------------------------------------------------------------

enum class Contest { Intercept, Save, DribbleVsTackle, DribbleVsHold };

struct ContestCase {
  const char* name;
  Contest contest;
  Jugador a;  ///< passer / keeper / dribbler
  bool aUsers;
  Jugador b;  ///< interceptor / shooter / tackler / holder
  bool bUsers;
  std::vector<float> scripted;
  bool expected;
  std::vector<DrawCall> calls;
  float distance = 0.5f;
  TiposAccion accionPortero = TiposAccion::PorteroAtajar;
  std::optional<Habilidad> userPower = std::nullopt;
  std::optional<Habilidad> cpuPower = std::nullopt;
  std::optional<Habilidad> passPower = std::nullopt;
  bool rompered = false;
};

std::ostream& operator<<(std::ostream& os, const ContestCase& c) { return os << c.name; }

class ContestTest : public RulesTest, public ::testing::WithParamInterface<ContestCase> {};

TEST_P(ContestTest, DecidesAsTheRulesSay) {
  const ContestCase& c = GetParam();
  JugadorCampo& a = Place(c.aUsers, c.contest == Contest::Save ? 1 : 9, {0.0f, 0.0f}, c.a);
  JugadorCampo& b = Place(c.bUsers, 10, {c.distance, 0.0f}, c.b);
  ctx_.userPower = c.userPower;
  ctx_.cpuPower = c.cpuPower;
  ScriptedDraws script;
  script.Script(c.scripted);
  rules_.SetDraws(&script);

  bool r = false;
  switch (c.contest) {
    case Contest::Intercept: r = rules_.InterceptaBalon(a, nullptr, b, c.passPower); break;
    case Contest::Save: r = rules_.ConsigueAtajar(a, b, c.accionPortero); break;
    case Contest::DribbleVsTackle: r = rules_.ResolverRegateVsEntrada(a, b); break;
    case Contest::DribbleVsHold: r = rules_.ResolverRegateVsAguantar(a, b); break;
  }
  EXPECT_EQ(r, c.expected);
  ASSERT_EQ(script.calls.size(), c.calls.size());
  for (size_t i = 0; i < c.calls.size(); ++i) {
    EXPECT_EQ(script.calls[i].isInt, c.calls[i].isInt) << "draw " << i;
    EXPECT_NEAR(script.calls[i].a, c.calls[i].a, 1e-3) << "draw " << i;
    EXPECT_NEAR(script.calls[i].b, c.calls[i].b, 1e-3) << "draw " << i;
  }
  EXPECT_EQ(ctx_.rompered, c.rompered);
  // Every weighted draw clears the tackle flag; an outright decision does not.
  const bool drewContest =
      std::any_of(c.calls.begin(), c.calls.end(), [](const DrawCall& t) { return !t.isInt; });
  EXPECT_EQ(ctx_.isEntrada, !drewContest);
}

const ContestCase kCases[] = {
    // ---- interception: the passer's energy gate at 4/5, then p against q
    {"pass_energy_4_always_intercepted", Contest::Intercept, J(4, 0, 0, 100), true,
     J(100, 0, 100), false, {}, true, {}},
    {"pass_energy_5_goes_to_the_draw", Contest::Intercept, J(5, 0, 0, 100), true, J(100, 0, 100),
     false, {69.9f}, false, {FloatDraw(0, 140)}},
    {"pass_draw_exactly_at_p_intercepts", Contest::Intercept, J(50, 100, 0, 100), true,
     J(100, 100, 100), false, {100.0f}, true, {FloatDraw(0, 200)}},
    {"pass_with_power_doubles_p", Contest::Intercept, J(50, 0, 0, 100), true, J(100, 0, 100), false,
     {150.0f}, true, {FloatDraw(0, 210)}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt, std::nullopt,
     Power(100, 0)},

    // ---- saves: shooter gate 9/10, keeper gate 4/5
    {"shooter_energy_9_always_saved", Contest::Save, J(100, 0, 100), false,
     J(9, 0, 0, 0, 0, 100), true, {}, true, {}},
    {"shooter_energy_10_goes_to_the_draw", Contest::Save, J(100, 0, 100), false,
     J(10, 0, 0, 0, 0, 100), true, {2, 0}, true, {IntDraw(1, 3), FloatDraw(0, 140)}},
    {"keeper_energy_4_does_not_save", Contest::Save, J(4, 0, 100), false, J(50, 0, 0, 0, 0, 100),
     true, {}, false, {}},
    {"keeper_energy_5_goes_to_the_draw", Contest::Save, J(5, 0, 100), false,
     J(50, 0, 0, 0, 0, 100), true, {2, 139}, false, {IntDraw(1, 3), FloatDraw(0, 140)}},
    // ---- the distance factor: under 0.869 all of it, from 0.869 on 8%
    {"distance_0_86_full_strength", Contest::Save, J(100, 0, 100), false,
     J(50, 0, 0, 0, 0, 100), true, {2, 0}, true, {IntDraw(1, 3), FloatDraw(0, 140)}, 0.86f},
    {"distance_0_869_eight_percent", Contest::Save, J(100, 0, 100), false,
     J(50, 0, 0, 0, 0, 100), true, {70}, false, {FloatDraw(0, 75.6f)}, 0.869f},
    {"distance_0_87_eight_percent", Contest::Save, J(100, 0, 100), false,
     J(50, 0, 0, 0, 0, 100), true, {0}, true, {FloatDraw(0, 75.6f)}, 0.87f},
    // ---- the clearing bonus: defence and speed 500 give 575
    {"clear_500_gives_575", Contest::Save, J(100, 500, 500), false, J(50, 10, 0, 0, 0, 10), true,
     {0}, true, {FloatDraw(0, 585)}, 0.5f, TiposAccion::PorteroDespejar},
    {"catch_500_gives_500", Contest::Save, J(100, 500, 500), false, J(50, 10, 0, 0, 0, 10), true,
     {0}, true, {FloatDraw(0, 510)}, 0.5f, TiposAccion::PorteroAtajar},
    // ---- powers gated by energy
    {"user_power_keeper_without_energy", Contest::Save, J(39, 0, 100), true,
     J(50, 0, 0, 0, 0, 20), false, {}, false, {}, 0.5f, TiposAccion::PorteroAtajar, Power(50, 40)},
    {"user_power_keeper_just_enough", Contest::Save, J(40, 0, 100), true, J(50, 0, 0, 0, 0, 20),
     false, {0}, true, {FloatDraw(0, 119)}, 0.5f, TiposAccion::PorteroAtajar, Power(50, 40)},
    {"user_power_shooter_without_energy", Contest::Save, J(100, 0, 100), false,
     J(39, 0, 0, 0, 0, 20), true, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, Power(50, 40)},
    {"cpu_power_keeper_without_energy", Contest::Save, J(39, 0, 100), false,
     J(50, 0, 0, 0, 0, 20), true, {}, false, {}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt,
     Power(50, 40)},
    {"cpu_power_shooter_without_energy", Contest::Save, J(100, 0, 100), true,
     J(39, 0, 0, 0, 0, 20), false, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt,
     Power(50, 40)},
    {"cpu_power_shooter_boosts_the_shot", Contest::Save, J(100, 0, 10), true,
     J(50, 0, 0, 0, 0, 20), false, {0}, true, {FloatDraw(0, 28)}, 0.5f, TiposAccion::PorteroAtajar,
     std::nullopt, Power(50, 40)},
    // ---- the net-breaking draw comes first, whatever the save's outcome
    {"net_break_with_1_and_saved", Contest::Save, J(100, 0, 100), false, J(50, 0, 0, 0, 0, 100),
     true, {1, 0}, true, {IntDraw(1, 3), FloatDraw(0, 140)}, 0.5f, TiposAccion::PorteroAtajar,
     std::nullopt, std::nullopt, std::nullopt, true},
    {"net_break_with_1_and_goal", Contest::Save, J(100, 0, 100), false, J(50, 0, 0, 0, 0, 100), true,
     {1, 100}, false, {IntDraw(1, 3), FloatDraw(0, 140)}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt,
     std::nullopt, std::nullopt, true},

    // ---- dribble against a tackle: both gates at 4/5, both powers
    {"dribble_energy_4_loses", Contest::DribbleVsTackle, J(4, 0, 0, 0, 100), true, J(100, 0, 100),
     false, {}, true, {}},
    {"tackle_energy_4_loses", Contest::DribbleVsTackle, J(5, 0, 0, 0, 100), true, J(4, 0, 100),
     false, {}, false, {}},
    {"dribble_and_tackle_5_draw", Contest::DribbleVsTackle, J(5, 0, 0, 0, 100), true, J(5, 0, 100),
     false, {10}, false, {FloatDraw(0, 140)}},
    {"user_power_dribble_too_costly", Contest::DribbleVsTackle, J(39, 0, 0, 0, 100), true,
     J(100, 0, 100), false, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, Power(50, 40)},
    {"user_power_tackle_too_costly", Contest::DribbleVsTackle, J(100, 0, 0, 0, 100), false,
     J(39, 0, 100), true, {}, false, {}, 0.5f, TiposAccion::PorteroAtajar, Power(50, 40)},
    {"cpu_power_tackle_too_costly", Contest::DribbleVsTackle, J(100, 0, 0, 0, 100), true, J(39, 0, 100),
     false, {}, false, {}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt, Power(50, 40)},
    {"cpu_power_dribble_too_costly", Contest::DribbleVsTackle, J(39, 0, 0, 0, 100), false, J(100, 0, 100),
     true, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt, Power(50, 40)},
    {"both_powers_add_up", Contest::DribbleVsTackle, J(100, 0, 0, 0, 100), true, J(100, 0, 100),
     false, {200}, true, {FloatDraw(0, 245)}, 0.5f, TiposAccion::PorteroAtajar, Power(50, 40),
     Power(100, 40)},

    // ---- dribble against a holder: defence / 3 truncated, energy cost as bonus
    {"hold_dribble_energy_4", Contest::DribbleVsHold, J(4, 0, 0, 0, 100), true, J(100, 0, 100),
     false, {}, true, {}},
    {"hold_defence_100_gives_33", Contest::DribbleVsHold, J(5, 0, 0, 0, 100), true,
     J(0, 0, 100), false, {69.9f}, false, {FloatDraw(0, 103)}},
    {"hold_defence_2_gives_0_dribble_wins", Contest::DribbleVsHold, J(50, 0, 0, 0, 100), true,
     J(100, 0, 2), false, {69.9f}, false, {FloatDraw(0, 70)}},
    {"hold_defence_2_draw_exactly_at_d", Contest::DribbleVsHold, J(50, 0, 0, 0, 100), true,
     J(100, 0, 2), false, {70}, true, {FloatDraw(0, 70)}},
    {"hold_user_power_too_costly", Contest::DribbleVsHold, J(39, 0, 0, 0, 100), true,
     J(100, 0, 100), false, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, Power(999, 40)},
    {"hold_user_power_uses_its_cost", Contest::DribbleVsHold, J(50, 0, 0, 0, 100), true,
     J(100, 0, 100), false, {0}, false, {FloatDraw(0, 131)}, 0.5f, TiposAccion::PorteroAtajar,
     Power(999, 40)},
    {"hold_cpu_power_without_check", Contest::DribbleVsHold, J(10, 0, 0, 0, 100), false,
     J(100, 0, 100), true, {0}, false, {FloatDraw(0, 131)}, 0.5f, TiposAccion::PorteroAtajar,
     std::nullopt, Power(999, 40)},
    {"hold_cpu_power_does_not_serve_the_user", Contest::DribbleVsHold, J(50, 0, 0, 0, 100), true,
     J(100, 0, 100), false, {0}, false, {FloatDraw(0, 103)}, 0.5f, TiposAccion::PorteroAtajar,
     std::nullopt, Power(999, 40)},
};

INSTANTIATE_TEST_SUITE_P(Rules, ContestTest, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---------------------------------------------------------------------------
// The draw rule.
// ---------------------------------------------------------------------------

TEST(GanaProb1, BoundsWithARealSource) {
  RandomSource rng(1234);
  SourceDraws draws(rng);
  int wins = 0;
  for (int i = 0; i < 2000; ++i) {
    // Nothing against x: true unless the draw lands exactly on x.
    if (ContestRules::GanaProb1(50.0f, 0.0f, draws)) ++wins;
    // Nothing for the first side: never true.
    EXPECT_FALSE(ContestRules::GanaProb1(0.0f, 30.0f, draws));
    EXPECT_FALSE(ContestRules::GanaProb1(0.0f, 0.0f, draws));
  }
  EXPECT_GE(wins, 1995);
}

TEST(GanaProb1, WinsWithTheShareOfTheFirstSide) {
  RandomSource rng(99);
  SourceDraws draws(rng);
  int wins = 0;
  constexpr int N = 20000;
  for (int i = 0; i < N; ++i) wins += ContestRules::GanaProb1(30.0f, 70.0f, draws) ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(wins) / N, 0.3, 0.02);
}

TEST(GanaProb1, DrawOnTheBoundLosesAndClearsTheTackleFlag) {
  FakeContext ctx;
  ScriptedDraws draws{50.0f, 49.99f};
  ContestRules rules(ctx, &draws);
  EXPECT_FALSE(rules.GanaProb1(50.0f, 0.0f));
  EXPECT_FALSE(ctx.isEntrada);
  ctx.isEntrada = true;
  EXPECT_TRUE(rules.GanaProb1(50.0f, 0.0f));
  EXPECT_FALSE(ctx.isEntrada);
  EXPECT_EQ(draws.calls, (std::vector<DrawCall>{FloatDraw(0, 50), FloatDraw(0, 50)}));
}

TEST(RulesStrengths, StrengthsAndBoost) {
  Jugador j = J(100, 200, 300, 400, 500, 600);
  EXPECT_FLOAT_EQ(ContestRules::CalculaProbPase(j, std::nullopt), 0.7f * 400 + 0.3f * 200);
  EXPECT_FLOAT_EQ(ContestRules::CalculaProbPase(j, Power(25, 0)), (0.7f * 400 + 0.3f * 200) * 1.25f);
  EXPECT_FLOAT_EQ(ContestRules::ShotStrength(j), 0.7f * 600 + 0.3f * 200);
  EXPECT_FLOAT_EQ(ContestRules::DribbleStrength(j), 0.7f * 500 + 0.3f * 200);
  EXPECT_FLOAT_EQ(ContestRules::ShotDistanceFactor(0.8689f), 1.0f);
  EXPECT_FLOAT_EQ(ContestRules::ShotDistanceFactor(0.869f), 0.08f);
}

TEST(RulesGeometry, FootOfThePerpendicular) {
  const Vec2 p = ContestRules::PuntoDeCorteEntreDosRectasPerpendiculares({0, 0}, {2, 0}, {1, 3});
  EXPECT_NEAR(p.x, 1.0f, 1e-6);
  EXPECT_NEAR(p.y, 0.0f, 1e-6);
  const Vec2 q = ContestRules::PuntoDeCorteEntreDosRectasPerpendiculares({0, 0}, {1, 1}, {2, 0});
  EXPECT_NEAR(q.x, 1.0f, 1e-6);
  EXPECT_NEAR(q.y, 1.0f, 1e-6);
  // No line at all: no division by zero, the point A itself.
  const Vec2 a = ContestRules::PuntoDeCorteEntreDosRectasPerpendiculares({1, 2}, {1, 2}, {5, 5});
  EXPECT_EQ(a, (Vec2{1, 2}));
}

TEST(RulesGeometry, SegmentCrossing) {
  EXPECT_TRUE(ContestRules::SegmentCrossesCircle({0, 0}, {2, 0}, {1, 0.1f}, 0.2f));
  EXPECT_FALSE(ContestRules::SegmentCrossesCircle({0, 0}, {2, 0}, {1, 0.3f}, 0.2f));
  // Past the end of the segment.
  EXPECT_FALSE(ContestRules::SegmentCrossesCircle({0, 0}, {2, 0}, {2.3f, 0}, 0.2f));
  // A circle holding the start is never reported.
  EXPECT_FALSE(ContestRules::SegmentCrossesCircle({0, 0}, {2, 0}, {0.1f, 0}, 0.2f));
  // A zero-length segment outside the circle crosses nothing.
  EXPECT_FALSE(ContestRules::SegmentCrossesCircle({0, 0}, {0, 0}, {1, 0}, 0.2f));
}

// ---------------------------------------------------------------------------
// Searches.
// ---------------------------------------------------------------------------

TEST_F(RulesTest, PassReceiverWithFewestOpponentsOnTheLine) {
  JugadorCampo& carrier = Place(true, 9, {0, 0});
  Place(false, 1, {3, 0});  // the keeper the user attacks
  JugadorCampo& upper = Place(true, 7, {1, 1});
  JugadorCampo& lower = Place(true, 8, {1, -1.0001f});
  Place(true, 6, {-1, 0});  // behind the carrier: outside the window
  Place(false, 5, {0.5f, 0.5f});  // on the line to `upper`
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(carrier, true), &lower);

  // With both lines clear the nearer one wins the tie.
  ctx_.cpu.back()->gameObject().SetPosition({0.5f, -3});
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(carrier, true), &upper);
  EXPECT_TRUE(draws_.calls.empty());
}

TEST_F(RulesTest, PassReceiverIgnoresKeepersFrozenPlayersAndSpheresAroundTheCarrier) {
  JugadorCampo& carrier = Place(true, 9, {0, 0});
  Place(false, 1, {3, 0});
  JugadorCampo& frozen = Place(true, 7, {0.5f, 0});
  frozen.sphere()->SetColliderEnabled(false);
  JugadorCampo& far = Place(true, 8, {2, 0});
  // An opponent standing on the carrier: his sphere holds the start point.
  Place(false, 4, {0.05f, 0});
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(carrier, true), &far);
}

TEST_F(RulesTest, PassReceiverOnlyAmongTheThreeNearest) {
  JugadorCampo& carrier = Place(true, 9, {0, 0});
  Place(false, 1, {3, 0});
  for (int i = 0; i < 3; ++i) Place(true, 2 + i, {0.5f + 0.1f * static_cast<float>(i), 0.4f});
  JugadorCampo& fourth = Place(true, 6, {2.5f, -1});
  // Every one of the three nearest has an opponent on his line.
  Place(false, 5, {0.3f, 0.25f});
  EXPECT_NE(rules_.CalculaJugadorMasCercano(carrier, true), &fourth);
}

TEST_F(RulesTest, PassReceiverQuickPassFallback) {
  JugadorCampo& carrier = Place(true, 9, {0, 0});
  Place(false, 1, {3, 0});
  Place(true, 1, {-3, 0});  // own keeper: never a receiver
  JugadorCampo& behind = Place(true, 4, {-1, 0.2f});
  // Nobody ahead and no quick pass: no receiver.
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(carrier, true), nullptr);
  ctx_.quickPass = true;
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(carrier, true), &behind);
  // The quick-pass flag is only read.
  EXPECT_TRUE(ctx_.quickPass);
}

TEST_F(RulesTest, PassReceiverWithoutAKeeperToAimAt) {
  JugadorCampo& carrier = Place(true, 9, {0, 0});
  JugadorCampo& mate = Place(true, 8, {1, 0});
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(carrier, true), nullptr);
  ctx_.quickPass = true;
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(carrier, true), &mate);
}

TEST_F(RulesTest, ClearanceReceiverAmongBothTeams) {
  JugadorCampo& keeper = Place(true, 1, {-3, 0});
  Place(false, 1, {3, 0});
  JugadorCampo& rival = Place(false, 6, {-2, 0.5f});
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(keeper, false), &rival);
  EXPECT_EQ(rules_.CalculaJugadorMasCercano(keeper, true), nullptr);
}

TEST_F(RulesTest, OpponentsOnThePathNearestFirstAndHighlighted) {
  JugadorCampo& origin = Place(true, 9, {0, 0});
  JugadorCampo& destination = Place(true, 8, {2, 0});
  JugadorCampo& far = Place(false, 5, {1.5f, 0.1f});
  JugadorCampo& near = Place(false, 6, {0.6f, -0.1f});
  Place(false, 7, {1, 1});         // off the line
  Place(true, 7, {1, 0});          // a team-mate on the line does not count
  Place(false, 4, {2.15f, 0.0f});  // reached by the full line, not by one 0.1 short
  const auto en = rules_.CalcularOponentesEnTrayectoria(origin, &destination);
  ASSERT_EQ(en.size(), 2u);
  EXPECT_EQ(en[0], &near);
  EXPECT_EQ(en[1], &far);
  EXPECT_EQ(near.sprite, "jugadorAmarillo");
  EXPECT_EQ(far.sprite, "jugadorAmarillo");
  EXPECT_NE(ctx_.cpu[2]->sprite, "jugadorAmarillo");
}

TEST_F(RulesTest, OpponentsOnThePathEdgeCases) {
  JugadorCampo& origin = Place(true, 9, {0, 0});
  Place(false, 6, {0.05f, 0});
  EXPECT_TRUE(rules_.CalcularOponentesEnTrayectoria(origin, nullptr).empty());
  // A target on the origin itself: no line, no division by zero.
  JugadorCampo& onTop = Place(true, 8, {0, 0});
  EXPECT_TRUE(rules_.CalcularOponentesEnTrayectoria(origin, &onTop).empty());
  // A keeper (no sphere) on the line never appears; a sphere holding the
  // origin is not reported.
  JugadorCampo& destination = Place(true, 7, {2, 0});
  Place(false, 1, {1, 0});
  EXPECT_TRUE(rules_.CalcularOponentesEnTrayectoria(origin, &destination).empty());
}

TEST_F(RulesTest, NearestOpponentIncludesTheKeeperAndKeepsTies) {
  JugadorCampo& origin = Place(true, 9, {0, 0});
  EXPECT_EQ(rules_.CalcularOponenteMasCercano(origin), &origin);
  JugadorCampo& first = Place(false, 6, {1, 0});
  Place(false, 7, {-1, 0});
  EXPECT_EQ(rules_.CalcularOponenteMasCercano(origin), &first);
  JugadorCampo& keeper = Place(false, 1, {0.5f, 0});
  EXPECT_EQ(rules_.CalcularOponenteMasCercano(origin), &keeper);
  EXPECT_EQ(rules_.PorteroObjetivo(origin), &keeper);
  EXPECT_EQ(rules_.PorteroObjetivo(keeper), nullptr);
}

// The short test of "is he the nearest" against the full search, on layouts
// full of equal distances (the first of equal ones wins), with every guess.
TEST_F(RulesTest, NearestTestAgreesWithTheSearchWhateverTheGuess) {
  JugadorCampo& carrier = Place(true, 9, {0, 0});
  JugadorCampo& stranger = Place(true, 8, {0.5f, 0});
  struct Layout {
    const char* name;
    std::vector<Vec2> rivals;
  };
  const std::vector<Layout> layouts = {
      {"single", {{1, 0}}},
      {"nearest last", {{2, 0}, {0, 2}, {1, 0}}},
      {"tie first wins", {{1, 0}, {0, 1}, {-1, 0}, {3, 3}}},
      {"tie behind a nearer one", {{0, 2}, {0.5f, 0}, {0, -0.5f}, {2, 0}}},
      {"all on the carrier", {{0, 0}, {0, 0}, {0, 0}}},
      {"out of reach", {{2000, 0}, {0, 1500}}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    std::vector<JugadorCampo*> rivals;
    for (Vec2 p : l.rivals) rivals.push_back(&Place(false, 5, p));
    rivals.insert(rivals.begin() + 1, nullptr);  // empty entries are skipped
    const JugadorCampo* answer = ContestRules::NearestTo(carrier, rivals);
    std::vector<const JugadorCampo*> candidates(rivals.begin(), rivals.end());
    candidates.push_back(&carrier);
    candidates.push_back(&stranger);
    const auto index = [&](const JugadorCampo* j) {
      return static_cast<size_t>(std::find(rivals.begin(), rivals.end(), j) - rivals.begin());
    };
    for (const JugadorCampo* c : candidates) {
      EXPECT_EQ(ContestRules::IsNearestTo(carrier, rivals, c), answer == c);
      for (size_t guess = 0; guess <= rivals.size() + 1; ++guess) {
        size_t nearer = guess;
        const bool is = ContestRules::IsNearestTo(carrier, rivals, c, &nearer);
        EXPECT_EQ(is, answer == c) << "guess " << guess;
        if (!c || c == &carrier) continue;
        if (is) {
          EXPECT_EQ(nearer, index(c));
          continue;
        }
        // A refused candidate in reach names a rival truly ahead of him.
        const float dc = Vec2::Distance(c->posicion(), carrier.posicion());
        if (!(dc < 1000.0f) || c == &stranger) continue;
        ASSERT_LT(nearer, rivals.size());
        ASSERT_NE(rivals[nearer], nullptr);
        const float dn = Vec2::Distance(rivals[nearer]->posicion(), carrier.posicion());
        EXPECT_TRUE(dn < dc || (dn == dc && nearer < index(c))) << "guess " << guess;
      }
    }
  }
  // The empty team: the carrier himself is the answer.
  EXPECT_TRUE(ContestRules::IsNearestTo(carrier, {}, &carrier));
  EXPECT_FALSE(ContestRules::IsNearestTo(carrier, {}, &stranger));
}

TEST_F(RulesTest, ReboundPicksAmongPlayersNearTheKeeper) {
  JugadorCampo& keeper = Place(false, 1, {3, 0});
  JugadorCampo& shooter = Place(true, 9, {2, 0});
  JugadorCampo& near = Place(true, 8, {3.2f, 0});
  // The CPU list is longer than the user's: its last players still count
  // and nothing reads past the user's list.
  Place(false, 5, {0, 0});
  Place(false, 6, {0, 1});
  JugadorCampo& defender = Place(false, 4, {2.8f, 0.1f});
  draws_.Script({2});
  // Walk order: CPU 0 (keeper), user 0 (shooter, too far), CPU 1, user 1
  // (near), CPU 2, CPU 3 (near).
  EXPECT_EQ(rules_.CalculaJugadorRechace(keeper, shooter), &defender);
  EXPECT_EQ(draws_.calls, (std::vector<DrawCall>{IntDraw(0, 3)}));
  draws_.Script({1});
  EXPECT_EQ(rules_.CalculaJugadorRechace(keeper, shooter), &near);
}

TEST_F(RulesTest, ReboundWithNobodyNearGoesToTheShooter) {
  // A keeper missing from the lists (a broken side) leaves nobody near.
  Engine& e = engine_;
  GameObject& o = e.CreateObject("suelto");
  JugadorCampo& loose = o.AddComponent<PorteroCampo>();
  o.SetPosition({3, 0});
  JugadorCampo& shooter = Place(true, 9, {0, 0});
  EXPECT_EQ(rules_.CalculaJugadorRechace(loose, shooter), &shooter);
  EXPECT_TRUE(draws_.calls.empty());
}

TEST_F(RulesTest, InterceptionHighlightsTheOpponent) {
  JugadorCampo& origin = Place(true, 9, {0, 0}, J(4));
  JugadorCampo& opponent = Place(false, 6, {1, 0});
  EXPECT_TRUE(rules_.InterceptaBalon(origin, nullptr, opponent, std::nullopt));
  EXPECT_EQ(opponent.sprite, "jugadorAmarillo");
}

// ---------------------------------------------------------------------------
// The match binding: the rules read the match controller's teams and the two
// controllers' powers, and write its flags.
// ---------------------------------------------------------------------------

TEST(MatchRules, ReadAndWriteTheMatchController) {
  Engine engine;
  Equipo ownTeam;
  ownTeam.camiseta = "color002";
  Equipo rival;
  rival.idEquipo = 4;
  rival.camiseta = "color005";
  GameLogic* gl = BuildMatchBetween(engine, ownTeam, {}, rival, {}, 5).logic;
  GameObject& o = engine.CreateObject("IA");
  gl->iaController = &o.AddComponent<IAController>();
  ASSERT_NE(gl->playerController, nullptr);
  ScriptedDraws draws{1, 0};
  ContestRules rules;
  rules.SetDraws(&draws);

  JugadorCampo* shooter = GameLogic::FindByNumber(gl->jugadoresEquipoJugador, 9);
  JugadorCampo* keeper = GameLogic::FindByNumber(gl->jugadoresEquipoCPU, 1);
  EXPECT_EQ(rules.PorteroObjetivo(*shooter), keeper);
  shooter->datos->valorenergiaactual = 50;
  shooter->datos->valordisparo = 100;
  shooter->datos->valorvelocidad = 0;
  keeper->datos->valorenergiaactual = 50;
  keeper->datos->valordefensa = 100;
  keeper->datos->valorvelocidad = 0;
  shooter->gameObject().SetPosition(keeper->posicion() + Vec2{0.5f, 0});
  // The user's shooting power beyond his energy: stopped outright.
  gl->playerController->habilidadUsada = Power(50, 60);
  EXPECT_TRUE(rules.ConsigueAtajar(*keeper, *shooter, TiposAccion::PorteroAtajar));
  EXPECT_TRUE(draws.calls.empty());
  // The CPU keeper's power beyond his energy: no save.
  gl->playerController->habilidadUsada.reset();
  gl->iaController->habilidadUsada = Power(50, 60);
  EXPECT_FALSE(rules.ConsigueAtajar(*keeper, *shooter, TiposAccion::PorteroAtajar));
  // Both affordable: the net-breaking draw sets `rompered`, the contest
  // clears `isEntrada`.
  gl->iaController->habilidadUsada.reset();
  gl->isEntrada = true;
  gl->rompered = false;
  EXPECT_TRUE(rules.ConsigueAtajar(*keeper, *shooter, TiposAccion::PorteroAtajar));
  EXPECT_TRUE(gl->rompered);
  EXPECT_FALSE(gl->isEntrada);
  // The quick-pass flag is the user controller's, and is only read.
  gl->playerController->BotonPaseRapidoPulsado();
  for (JugadorCampo* j : gl->jugadoresEquipoJugador) {
    if (j != shooter && !j->isKeeper()) j->gameObject().SetPosition(shooter->posicion() + Vec2{0.3f, 0.3f});
  }
  EXPECT_NE(rules.CalculaJugadorMasCercano(*shooter, true), nullptr);
  EXPECT_TRUE(gl->playerController->botonPaseRapidoPulsado());
}

}  // namespace
}  // namespace cancha
