// Contest rules: every contest against scripted draws, the draw rule itself,
// and the searches over players placed on an empty pitch.

#include "match/reglas_accion.h"

#include <gtest/gtest.h>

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
using test::Entera;
using test::Real;
using test::Tirada;

/// A match controller stand-in: two team lists and the flags the rules touch.
class FakeContext : public RulesContext {
 public:
  // List order is visible to the rules. An equal distance goes to the player added first, and the
  // rebound walks both lists by index, so the order of the Crear calls is part of each scenario.
  std::vector<JugadorCampo*> usuario, cpu;
  std::optional<Habilidad> habUsuario, habCPU;
  bool paseRapido = false;
  // Starts raised so that a test can see the rules lower it. A contest settled without a draw has
  // to leave it true.
  bool isEntrada = true;
  bool rompered = false;

  // The list is returned by value, so a player created or moved between two calls is seen by the
  // next search without rebuilding the rules.
  std::vector<JugadorCampo*> EquipoJugador() const override { return usuario; }
  std::vector<JugadorCampo*> EquipoCPU() const override { return cpu; }
  std::optional<Habilidad> HabilidadUsuario() const override { return habUsuario; }
  std::optional<Habilidad> HabilidadCPU() const override { return habCPU; }
  bool PaseRapidoPulsado() const override { return paseRapido; }
  void LimpiarIsEntrada() override { isEntrada = false; }
  void MarcarRompered() override { rompered = true; }
};

/// energy, speed, defence, pass, dribble, shot
Jugador J(int energia, int vel = 0, int def = 0, int pase = 0, int regate = 0, int disparo = 0) {
  // Fields left out stay 0, which removes their term from a strength. For example J(50, 0, 0, 100)
  // has a pass strength of 0.7 * 100 + 0.3 * 0 = 70.
  Jugador j;
  j.valorenergiaactual = energia;
  j.valorvelocidad = vel;
  j.valordefensa = def;
  j.valorpase = pase;
  j.valorregate = regate;
  j.valordisparo = disparo;
  return j;
}

// The two numbers do different jobs: `bonificacion` is a percentage added to a strength, and
// `energia` is what the power costs. Poder(50, 40) turns a strength of 70 into 105 and needs 40
// energy in the contests that check the cost.
Habilidad Poder(int bonificacion, int energia, std::string poder = "chute_especial") {
  return Habilidad(1, "poder", bonificacion, "disparo", energia, std::move(poder));
}

// Fixture with an empty pitch. A test places its players with Crear, then calls `reglas_`, which
// reads them through `ctx_` and takes its draws from `draws_`. With nothing scripted, a draw fails
// the test, so searches that should be deterministic are checked for free.
class RulesTest : public ::testing::Test {
 protected:
  /// A player of the user's team (or the CPU's) at `pos`; number 1 is a
  /// keeper without a sphere, like on the real pitch.
  JugadorCampo& Crear(bool delUsuario, int numero, Vec2 pos, Jugador datos = J(100)) {
    // The running count at the end of the name keeps two players with the same team and number
    // apart.
    GameObject& o = engine_.CreateObject((delUsuario ? "1_" : "2_") + std::to_string(numero) +
                                         "_" + std::to_string(datos_.size()));
    o.localScale = Vec2{0.65f, 0.65f};
    // Without a sphere the keeper cannot block a line. Tests must therefore not use esfera() on a
    // player created with number 1.
    if (numero != 1) o.AddComponent<TriggerCircle>(0.3f);
    // The keeper is held through the base type, so both kinds of player go into the same lists.
    JugadorCampo& j = numero == 1 ? o.AddComponent<PorteroCampo>() : o.AddComponent<JugadorCampo>();
    // The team and number passed to Crear overwrite whatever `datos` carried, so J() has no need
    // to set them. 7 is simply the CPU side's id in these tests.
    datos.idEquipo = delUsuario ? ID_EQUIPO_JUGADOR : 7;
    datos.numerocampo = numero;
    datos_.push_back(datos);
    // The player keeps a pointer to the stored copy, not to the parameter, which dies on return.
    // The copy has to be in `datos_` before its address is taken.
    j.datos = &datos_.back();
    o.SetPosition(pos);
    (delUsuario ? ctx_.usuario : ctx_.cpu).push_back(&j);
    // The reference is to a component owned by the engine object, so it is good for as long as
    // `engine_` lives.
    return j;
  }

  Engine engine_;
  // A deque because push_back leaves references to its existing elements valid. A vector could
  // reallocate and leave the `datos` pointers of earlier players dangling.
  std::deque<Jugador> datos_;
  FakeContext ctx_;
  ScriptedDraws draws_;
  // Declared last because it is built from `ctx_` and `draws_`, and members are constructed in
  // declaration order.
  ReglasAccion reglas_{ctx_, &draws_};
};

// ---------------------------------------------------------------------------
// The contests, one row per case.
// ---------------------------------------------------------------------------

enum class Concurso { Intercepta, Atajar, RegateEntrada, RegateAguantar };

// One row of the contest table. Fields up to `tiradas` must be given; the rest have defaults. As
// the initialisation is positional, a row that needs a late field spells out the defaults before
// it.
struct ContestCase {
  const char* nombre;
  Concurso concurso;
  // Placed at the origin. In a save this player gets number 1 and so becomes a PorteroCampo; in
  // the other contests he wears 9.
  Jugador a;  ///< passer / keeper / dribbler
  // Decides which power applies to this player: `habUsuario` when true, `habCPU` when false.
  bool aUsuario;
  Jugador b;  ///< interceptor / shooter / tackler / holder
  bool bUsuario;
  // Values handed out in the order the draws are made. In {2, 139} the 2 answers the net-breaking
  // draw and the 139 the contest.
  std::vector<float> guion;
  // What true means depends on the contest: intercepted, saved, tackle won or ball held. In the
  // three outfield contests it is the player on the ball who loses on true.
  bool esperado;
  // The expected draws with their bounds, in order. An empty list says the contest is decided
  // outright. The upper bound of the real draw is the sum of both strengths, so it checks the
  // formulas: 70 against 70 gives Real(0, 140).
  std::vector<Tirada> tiradas;
  // Distance between the two players along x. The default is below 0.869, so a shot keeps its
  // whole strength; at 0.869 a shot of 70 falls to 5.6, and the draw runs to 75.6 against a keeper
  // of 70.
  float distancia = 0.5f;
  // Only saves use it. Clearing multiplies the keeper's strength by 1.15: 500 becomes 575, and
  // with a shot of 10 the draw runs to 585 instead of 510.
  TiposAccion accionPortero = TiposAccion::PorteroAtajar;
  std::optional<Habilidad> habUsuario = std::nullopt;
  std::optional<Habilidad> habCPU = std::nullopt;
  // The power of a pass is handed to InterceptaBalon as an argument, unlike the two above, which
  // the rules read from the context.
  std::optional<Habilidad> habPase = std::nullopt;
  // Whether the net-breaking draw came out as 1. It is independent of the save, so it can be true
  // next to either value of `esperado`.
  bool rompered = false;
};

// Lets the test framework print a failing row by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const ContestCase& c) { return os << c.nombre; }

class ContestTest : public RulesTest, public ::testing::WithParamInterface<ContestCase> {};

// Runs one row: places both players, scripts the draws, calls the contest, then checks the result,
// the draws made and the flags left in the context. Checking bounds as well as the result catches
// a wrong strength that happens to give the right winner.
TEST_P(ContestTest, DecidesAsTheRulesSay) {
  const ContestCase& c = GetParam();
  JugadorCampo& a = Crear(c.aUsuario, c.concurso == Concurso::Atajar ? 1 : 9, {0.0f, 0.0f}, c.a);
  JugadorCampo& b = Crear(c.bUsuario, 10, {c.distancia, 0.0f}, c.b);
  ctx_.habUsuario = c.habUsuario;
  ctx_.habCPU = c.habCPU;
  // A local source replaces the fixture's for this row, and the rules work through a pointer to
  // it, so it has to outlive the contest call.
  ScriptedDraws script;
  script.Guion(c.guion);
  reglas_.SetDraws(&script);

  bool r = false;
  switch (c.concurso) {
    case Concurso::Intercepta: r = reglas_.InterceptaBalon(a, nullptr, b, c.habPase); break;
    case Concurso::Atajar: r = reglas_.ConsigueAtajar(a, b, c.accionPortero); break;
    case Concurso::RegateEntrada: r = reglas_.ResolverRegateVsEntrada(a, b); break;
    case Concurso::RegateAguantar: r = reglas_.ResolverRegateVsAguantar(a, b); break;
  }
  EXPECT_EQ(r, c.esperado);
  // Fatal on a mismatch, because the loop below indexes both lists with the same counter.
  ASSERT_EQ(script.tiradas.size(), c.tiradas.size());
  for (size_t i = 0; i < c.tiradas.size(); ++i) {
    EXPECT_EQ(script.tiradas[i].entero, c.tiradas[i].entero) << "draw " << i;
    // The bounds come from float products such as 70 * 0.08, so they are compared with a small
    // tolerance rather than exactly.
    EXPECT_NEAR(script.tiradas[i].a, c.tiradas[i].a, 1e-3) << "draw " << i;
    EXPECT_NEAR(script.tiradas[i].b, c.tiradas[i].b, 1e-3) << "draw " << i;
  }
  EXPECT_EQ(ctx_.rompered, c.rompered);
  // Every weighted draw clears the tackle flag; an outright decision does not.
  const bool huboSorteo =
      std::any_of(c.tiradas.begin(), c.tiradas.end(), [](const Tirada& t) { return !t.entero; });
  EXPECT_EQ(ctx_.isEntrada, !huboSorteo);
}

// Strengths are 0.7 * skill + 0.3 * speed, and the first side wins on a draw below its strength.
// Many rows come in pairs around a limit: energy 4 loses outright and 5 goes to the draw. With
// both powers in a tackle, 70 * 1.5 = 105 against 70 * 2 = 140 gives Real(0, 245), and 200 goes to
// the tackler. Rows with a shot of 70 expect the net-breaking draw; those whose shot comes to 21
// or less do not. Against a holder, a power costing 40 adds 40%: 98 + 33 = 131.
const ContestCase kCases[] = {
    // ---- interception: the passer's energy gate at 4/5, then p against q
    {"pase_energia_4_siempre_interceptado", Concurso::Intercepta, J(4, 0, 0, 100), true,
     J(100, 0, 100), false, {}, true, {}},
    {"pase_energia_5_va_al_sorteo", Concurso::Intercepta, J(5, 0, 0, 100), true, J(100, 0, 100),
     false, {69.9f}, false, {Real(0, 140)}},
    {"pase_sorteo_exacto_en_p_intercepta", Concurso::Intercepta, J(50, 100, 0, 100), true,
     J(100, 100, 100), false, {100.0f}, true, {Real(0, 200)}},
    {"pase_con_poder_dobla_p", Concurso::Intercepta, J(50, 0, 0, 100), true, J(100, 0, 100), false,
     {150.0f}, true, {Real(0, 210)}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt, std::nullopt,
     Poder(100, 0)},

    // ---- saves: shooter gate 9/10, keeper gate 4/5
    {"tirador_energia_9_siempre_parado", Concurso::Atajar, J(100, 0, 100), false,
     J(9, 0, 0, 0, 0, 100), true, {}, true, {}},
    {"tirador_energia_10_va_al_sorteo", Concurso::Atajar, J(100, 0, 100), false,
     J(10, 0, 0, 0, 0, 100), true, {2, 0}, true, {Entera(1, 3), Real(0, 140)}},
    {"portero_energia_4_no_para", Concurso::Atajar, J(4, 0, 100), false, J(50, 0, 0, 0, 0, 100),
     true, {}, false, {}},
    {"portero_energia_5_va_al_sorteo", Concurso::Atajar, J(5, 0, 100), false,
     J(50, 0, 0, 0, 0, 100), true, {2, 139}, false, {Entera(1, 3), Real(0, 140)}},
    // ---- the distance factor: under 0.869 all of it, from 0.869 on 8%
    {"distancia_0_86_fuerza_entera", Concurso::Atajar, J(100, 0, 100), false,
     J(50, 0, 0, 0, 0, 100), true, {2, 0}, true, {Entera(1, 3), Real(0, 140)}, 0.86f},
    {"distancia_0_869_ocho_por_ciento", Concurso::Atajar, J(100, 0, 100), false,
     J(50, 0, 0, 0, 0, 100), true, {70}, false, {Real(0, 75.6f)}, 0.869f},
    {"distancia_0_87_ocho_por_ciento", Concurso::Atajar, J(100, 0, 100), false,
     J(50, 0, 0, 0, 0, 100), true, {0}, true, {Real(0, 75.6f)}, 0.87f},
    // ---- the clearing bonus: defence and speed 500 give 575
    {"despejar_500_da_575", Concurso::Atajar, J(100, 500, 500), false, J(50, 10, 0, 0, 0, 10), true,
     {0}, true, {Real(0, 585)}, 0.5f, TiposAccion::PorteroDespejar},
    {"atajar_500_da_500", Concurso::Atajar, J(100, 500, 500), false, J(50, 10, 0, 0, 0, 10), true,
     {0}, true, {Real(0, 510)}, 0.5f, TiposAccion::PorteroAtajar},
    // ---- powers gated by energy
    {"poder_usuario_portero_sin_energia", Concurso::Atajar, J(39, 0, 100), true,
     J(50, 0, 0, 0, 0, 20), false, {}, false, {}, 0.5f, TiposAccion::PorteroAtajar, Poder(50, 40)},
    {"poder_usuario_portero_justo", Concurso::Atajar, J(40, 0, 100), true, J(50, 0, 0, 0, 0, 20),
     false, {0}, true, {Real(0, 119)}, 0.5f, TiposAccion::PorteroAtajar, Poder(50, 40)},
    {"poder_usuario_tirador_sin_energia", Concurso::Atajar, J(100, 0, 100), false,
     J(39, 0, 0, 0, 0, 20), true, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, Poder(50, 40)},
    {"poder_cpu_portero_sin_energia", Concurso::Atajar, J(39, 0, 100), false,
     J(50, 0, 0, 0, 0, 20), true, {}, false, {}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt,
     Poder(50, 40)},
    {"poder_cpu_tirador_sin_energia", Concurso::Atajar, J(100, 0, 100), true,
     J(39, 0, 0, 0, 0, 20), false, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt,
     Poder(50, 40)},
    {"poder_cpu_tirador_refuerza_chute", Concurso::Atajar, J(100, 0, 10), true,
     J(50, 0, 0, 0, 0, 20), false, {0}, true, {Real(0, 28)}, 0.5f, TiposAccion::PorteroAtajar,
     std::nullopt, Poder(50, 40)},
    // ---- the net-breaking draw comes first, whatever the save's outcome
    {"rompe_red_con_1_y_para", Concurso::Atajar, J(100, 0, 100), false, J(50, 0, 0, 0, 0, 100),
     true, {1, 0}, true, {Entera(1, 3), Real(0, 140)}, 0.5f, TiposAccion::PorteroAtajar,
     std::nullopt, std::nullopt, std::nullopt, true},
    {"rompe_red_con_1_y_gol", Concurso::Atajar, J(100, 0, 100), false, J(50, 0, 0, 0, 0, 100), true,
     {1, 100}, false, {Entera(1, 3), Real(0, 140)}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt,
     std::nullopt, std::nullopt, true},

    // ---- dribble against a tackle: both gates at 4/5, both powers
    {"regate_energia_4_pierde", Concurso::RegateEntrada, J(4, 0, 0, 0, 100), true, J(100, 0, 100),
     false, {}, true, {}},
    {"entrada_energia_4_pierde", Concurso::RegateEntrada, J(5, 0, 0, 0, 100), true, J(4, 0, 100),
     false, {}, false, {}},
    {"regate_y_entrada_5_sorteo", Concurso::RegateEntrada, J(5, 0, 0, 0, 100), true, J(5, 0, 100),
     false, {10}, false, {Real(0, 140)}},
    {"poder_usuario_regate_caro", Concurso::RegateEntrada, J(39, 0, 0, 0, 100), true,
     J(100, 0, 100), false, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, Poder(50, 40)},
    {"poder_usuario_entrada_cara", Concurso::RegateEntrada, J(100, 0, 0, 0, 100), false,
     J(39, 0, 100), true, {}, false, {}, 0.5f, TiposAccion::PorteroAtajar, Poder(50, 40)},
    {"poder_cpu_entrada_cara", Concurso::RegateEntrada, J(100, 0, 0, 0, 100), true, J(39, 0, 100),
     false, {}, false, {}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt, Poder(50, 40)},
    {"poder_cpu_regate_caro", Concurso::RegateEntrada, J(39, 0, 0, 0, 100), false, J(100, 0, 100),
     true, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, std::nullopt, Poder(50, 40)},
    {"poderes_de_ambos_suman", Concurso::RegateEntrada, J(100, 0, 0, 0, 100), true, J(100, 0, 100),
     false, {200}, true, {Real(0, 245)}, 0.5f, TiposAccion::PorteroAtajar, Poder(50, 40),
     Poder(100, 40)},

    // ---- dribble against a holder: defence / 3 truncated, energy cost as bonus
    {"aguantar_regate_energia_4", Concurso::RegateAguantar, J(4, 0, 0, 0, 100), true, J(100, 0, 100),
     false, {}, true, {}},
    {"aguantar_defensa_100_da_33", Concurso::RegateAguantar, J(5, 0, 0, 0, 100), true,
     J(0, 0, 100), false, {69.9f}, false, {Real(0, 103)}},
    {"aguantar_defensa_2_da_0_gana_regate", Concurso::RegateAguantar, J(50, 0, 0, 0, 100), true,
     J(100, 0, 2), false, {69.9f}, false, {Real(0, 70)}},
    {"aguantar_defensa_2_sorteo_justo_en_d", Concurso::RegateAguantar, J(50, 0, 0, 0, 100), true,
     J(100, 0, 2), false, {70}, true, {Real(0, 70)}},
    {"aguantar_poder_usuario_caro", Concurso::RegateAguantar, J(39, 0, 0, 0, 100), true,
     J(100, 0, 100), false, {}, true, {}, 0.5f, TiposAccion::PorteroAtajar, Poder(999, 40)},
    {"aguantar_poder_usuario_usa_coste", Concurso::RegateAguantar, J(50, 0, 0, 0, 100), true,
     J(100, 0, 100), false, {0}, false, {Real(0, 131)}, 0.5f, TiposAccion::PorteroAtajar,
     Poder(999, 40)},
    {"aguantar_poder_cpu_sin_prueba", Concurso::RegateAguantar, J(10, 0, 0, 0, 100), false,
     J(100, 0, 100), true, {0}, false, {Real(0, 131)}, 0.5f, TiposAccion::PorteroAtajar,
     std::nullopt, Poder(999, 40)},
    {"aguantar_poder_cpu_no_sirve_al_usuario", Concurso::RegateAguantar, J(50, 0, 0, 0, 100), true,
     J(100, 0, 100), false, {0}, false, {Real(0, 103)}, 0.5f, TiposAccion::PorteroAtajar,
     std::nullopt, Poder(999, 40)},
};

// The row name becomes part of the test name, so names must be unique and made of ASCII letters,
// digits and underscores, or the framework rejects them.
INSTANTIATE_TEST_SUITE_P(Reglas, ContestTest, ::testing::ValuesIn(kCases),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// ---------------------------------------------------------------------------
// The draw rule.
// ---------------------------------------------------------------------------

TEST(GanaProb1, BoundsWithARealSource) {
  // A fixed seed makes the run repeatable. This overload is static and takes its source as an
  // argument, so no context or flag is involved.
  RandomSource rng(1234);
  SourceDraws draws(rng);
  int ganadas = 0;
  for (int i = 0; i < 2000; ++i) {
    // Nothing against x: true unless the draw lands exactly on x.
    if (ReglasAccion::GanaProb1(50.0f, 0.0f, draws)) ++ganadas;
    // Nothing for the first side: never true.
    EXPECT_FALSE(ReglasAccion::GanaProb1(0.0f, 30.0f, draws));
    // With both sides at 0 the range is empty and the draw is 0. As 0 is not below 0, the first
    // side loses.
    EXPECT_FALSE(ReglasAccion::GanaProb1(0.0f, 0.0f, draws));
  }
  // Leaves room for a few draws that land exactly on 50, which count as losses.
  EXPECT_GE(ganadas, 1995);
}

// Checks the proportion rather than single draws: 30 against 70 should win about 30% of the time.
// Over 20000 draws the standard deviation is near 0.003, so the 0.02 margin is wide.
TEST(GanaProb1, WinsWithTheShareOfTheFirstSide) {
  RandomSource rng(99);
  SourceDraws draws(rng);
  int ganadas = 0;
  constexpr int N = 20000;
  for (int i = 0; i < N; ++i) ganadas += ReglasAccion::GanaProb1(30.0f, 70.0f, draws) ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(ganadas) / N, 0.3, 0.02);
}

// Uses the member form, which takes its draws from the source given to the constructor and also
// lowers the tackle flag. 50 against a strength of 50 loses, 49.99 wins.
TEST(GanaProb1, DrawOnTheBoundLosesAndClearsTheTackleFlag) {
  FakeContext ctx;
  ScriptedDraws draws{50.0f, 49.99f};
  ReglasAccion reglas(ctx, &draws);
  EXPECT_FALSE(reglas.GanaProb1(50.0f, 0.0f));
  EXPECT_FALSE(ctx.isEntrada);
  // Raised again so the second call shows that a won draw lowers it too, not just a lost one.
  ctx.isEntrada = true;
  EXPECT_TRUE(reglas.GanaProb1(50.0f, 0.0f));
  EXPECT_FALSE(ctx.isEntrada);
  // Both draws run from 0 to the sum of the sides, 50 + 0.
  EXPECT_EQ(draws.tiradas, (std::vector<Tirada>{Real(0, 50), Real(0, 50)}));
}

TEST(RulesStrengths, StrengthsAndBoost) {
  // Each attribute has a different value, so a formula reading the wrong one gives another number.
  // The pass gives 280 + 60 = 340, and 425 with a 25% bonus; the shot 480 and the dribble 410.
  Jugador j = J(100, 200, 300, 400, 500, 600);
  EXPECT_FLOAT_EQ(ReglasAccion::CalculaProbPase(j, std::nullopt), 0.7f * 400 + 0.3f * 200);
  EXPECT_FLOAT_EQ(ReglasAccion::CalculaProbPase(j, Poder(25, 0)), (0.7f * 400 + 0.3f * 200) * 1.25f);
  EXPECT_FLOAT_EQ(ReglasAccion::FuerzaChute(j), 0.7f * 600 + 0.3f * 200);
  EXPECT_FLOAT_EQ(ReglasAccion::FuerzaRegate(j), 0.7f * 500 + 0.3f * 200);
  // The two checks sit on either side of the limit, and 0.869 itself belongs to the weak side.
  EXPECT_FLOAT_EQ(ReglasAccion::FactorDistanciaChute(0.8689f), 1.0f);
  EXPECT_FLOAT_EQ(ReglasAccion::FactorDistanciaChute(0.869f), 0.08f);
}

TEST(RulesGeometry, FootOfThePerpendicular) {
  // The first two points define the line and the third is projected onto it. Here the line is the
  // x axis, so the foot of (1, 3) is (1, 0).
  const Vec2 p = ReglasAccion::PuntoDeCorteEntreDosRectasPerpendiculares({0, 0}, {2, 0}, {1, 3});
  EXPECT_NEAR(p.x, 1.0f, 1e-6);
  EXPECT_NEAR(p.y, 0.0f, 1e-6);
  // A slanted line, where x and y both matter: the foot of (2, 0) on y = x is (1, 1).
  const Vec2 q = ReglasAccion::PuntoDeCorteEntreDosRectasPerpendiculares({0, 0}, {1, 1}, {2, 0});
  EXPECT_NEAR(q.x, 1.0f, 1e-6);
  EXPECT_NEAR(q.y, 1.0f, 1e-6);
  // No line at all: no division by zero, the point A itself.
  const Vec2 a = ReglasAccion::PuntoDeCorteEntreDosRectasPerpendiculares({1, 2}, {1, 2}, {5, 5});
  // Compared exactly, since A should come back untouched by any arithmetic.
  EXPECT_EQ(a, (Vec2{1, 2}));
}

TEST(RulesGeometry, SegmentCrossing) {
  // The centre is 0.1 from the segment, inside the radius of 0.2. In the next check it is 0.3
  // away, and the circle is missed.
  EXPECT_TRUE(ReglasAccion::SegmentoCruzaCirculo({0, 0}, {2, 0}, {1, 0.1f}, 0.2f));
  EXPECT_FALSE(ReglasAccion::SegmentoCruzaCirculo({0, 0}, {2, 0}, {1, 0.3f}, 0.2f));
  // Past the end of the segment.
  EXPECT_FALSE(ReglasAccion::SegmentoCruzaCirculo({0, 0}, {2, 0}, {2.3f, 0}, 0.2f));
  // A circle holding the start is never reported.
  EXPECT_FALSE(ReglasAccion::SegmentoCruzaCirculo({0, 0}, {2, 0}, {0.1f, 0}, 0.2f));
  // A zero-length segment outside the circle crosses nothing.
  EXPECT_FALSE(ReglasAccion::SegmentoCruzaCirculo({0, 0}, {0, 0}, {1, 0}, 0.2f));
}

// ---------------------------------------------------------------------------
// Searches.
// ---------------------------------------------------------------------------

TEST_F(RulesTest, PassReceiverWithFewestOpponentsOnTheLine) {
  // The rival keeper at (3, 0) sets the direction of attack, so +x is ahead. `abajo` is a hair
  // farther than `arriba`, 1.41428 against 1.41421, so choosing him shows that a clear line counts
  // before distance.
  JugadorCampo& carrier = Crear(true, 9, {0, 0});
  Crear(false, 1, {3, 0});  // the keeper the user attacks
  JugadorCampo& arriba = Crear(true, 7, {1, 1});
  JugadorCampo& abajo = Crear(true, 8, {1, -1.0001f});
  Crear(true, 6, {-1, 0});  // behind the carrier: outside the window
  Crear(false, 5, {0.5f, 0.5f});  // on the line to `arriba`
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(carrier, true), &abajo);

  // With both lines clear the nearer one wins the tie.
  ctx_.cpu.back()->gameObject().SetPosition({0.5f, -3});
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(carrier, true), &arriba);
  // Choosing a receiver uses no randomness, even on a tie.
  EXPECT_TRUE(draws_.tiradas.empty());
}

TEST_F(RulesTest, PassReceiverIgnoresKeepersFrozenPlayersAndSpheresAroundTheCarrier) {
  JugadorCampo& carrier = Crear(true, 9, {0, 0});
  Crear(false, 1, {3, 0});
  JugadorCampo& congelado = Crear(true, 7, {0.5f, 0});
  // He stays in the team list at 0.5 from the carrier, nearer than `lejos` at 2, so only the
  // disabled collider can rule him out.
  congelado.esfera()->SetColliderEnabled(false);
  JugadorCampo& lejos = Crear(true, 8, {2, 0});
  // An opponent standing on the carrier: his sphere holds the start point.
  Crear(false, 4, {0.05f, 0});
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(carrier, true), &lejos);
}

TEST_F(RulesTest, PassReceiverOnlyAmongTheThreeNearest) {
  JugadorCampo& carrier = Crear(true, 9, {0, 0});
  Crear(false, 1, {3, 0});
  // Their distances are about 0.64, 0.72 and 0.81, against 2.69 for the fourth, whose line is
  // clear. If the search were not cut to three before counting opponents, the fourth would win.
  for (int i = 0; i < 3; ++i) Crear(true, 2 + i, {0.5f + 0.1f * static_cast<float>(i), 0.4f});
  JugadorCampo& cuarto = Crear(true, 6, {2.5f, -1});
  // Every one of the three nearest has an opponent on his line.
  Crear(false, 5, {0.3f, 0.25f});
  // Says just who must not be chosen; which of the three wins is left open.
  EXPECT_NE(reglas_.CalculaJugadorMasCercano(carrier, true), &cuarto);
}

TEST_F(RulesTest, PassReceiverQuickPassFallback) {
  JugadorCampo& carrier = Crear(true, 9, {0, 0});
  Crear(false, 1, {3, 0});
  Crear(true, 1, {-3, 0});  // own keeper: never a receiver
  // The attack goes towards +x, so this team-mate is behind the carrier and is reachable only
  // through the quick pass.
  JugadorCampo& atras = Crear(true, 4, {-1, 0.2f});
  // Nobody ahead and no quick pass: no receiver.
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(carrier, true), nullptr);
  ctx_.paseRapido = true;
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(carrier, true), &atras);
  // The quick-pass flag is only read.
  EXPECT_TRUE(ctx_.paseRapido);
}

TEST_F(RulesTest, PassReceiverWithoutAKeeperToAimAt) {
  JugadorCampo& carrier = Crear(true, 9, {0, 0});
  JugadorCampo& companero = Crear(true, 8, {1, 0});
  // Without a rival keeper there is no direction of attack, so nobody counts as ahead, not even a
  // team-mate with a clear line.
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(carrier, true), nullptr);
  ctx_.paseRapido = true;
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(carrier, true), &companero);
}

TEST_F(RulesTest, ClearanceReceiverAmongBothTeams) {
  JugadorCampo& portero = Crear(true, 1, {-3, 0});
  Crear(false, 1, {3, 0});
  JugadorCampo& rival = Crear(false, 6, {-2, 0.5f});
  // The second argument false admits players of both teams, so a clearance can end with a rival.
  // With true, as below, only team-mates count and there are none.
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(portero, false), &rival);
  EXPECT_EQ(reglas_.CalculaJugadorMasCercano(portero, true), nullptr);
}

TEST_F(RulesTest, OpponentsOnThePathNearestFirstAndHighlighted) {
  JugadorCampo& origen = Crear(true, 9, {0, 0});
  JugadorCampo& destino = Crear(true, 8, {2, 0});
  // Created before `cerca` on purpose: the result has to be ordered by distance from the origin,
  // not by position in the list.
  JugadorCampo& lejos = Crear(false, 5, {1.5f, 0.1f});
  JugadorCampo& cerca = Crear(false, 6, {0.6f, -0.1f});
  Crear(false, 7, {1, 1});         // off the line
  Crear(true, 7, {1, 0});          // a team-mate on the line does not count
  Crear(false, 4, {2.15f, 0.0f});  // reached by the full line, not by one 0.1 short
  const auto en = reglas_.CalcularOponentesEnTrayectoria(origen, &destino);
  // Fatal on a mismatch, as the next lines index the result.
  ASSERT_EQ(en.size(), 2u);
  EXPECT_EQ(en[0], &cerca);
  EXPECT_EQ(en[1], &lejos);
  // The search has a side effect: it changes the sprite of each opponent it reports.
  EXPECT_EQ(cerca.sprite, "jugadorAmarillo");
  EXPECT_EQ(lejos.sprite, "jugadorAmarillo");
  // Index 2 is the opponent off the line, third in order of creation, who must keep his sprite.
  EXPECT_NE(ctx_.cpu[2]->sprite, "jugadorAmarillo");
}

TEST_F(RulesTest, OpponentsOnThePathEdgeCases) {
  JugadorCampo& origen = Crear(true, 9, {0, 0});
  Crear(false, 6, {0.05f, 0});
  // With no target there is no path, and the result is an empty list.
  EXPECT_TRUE(reglas_.CalcularOponentesEnTrayectoria(origen, nullptr).empty());
  // A target on the origin itself: no line, no division by zero.
  JugadorCampo& encima = Crear(true, 8, {0, 0});
  EXPECT_TRUE(reglas_.CalcularOponentesEnTrayectoria(origen, &encima).empty());
  // A keeper (no sphere) on the line never appears; a sphere holding the
  // origin is not reported.
  JugadorCampo& destino = Crear(true, 7, {2, 0});
  Crear(false, 1, {1, 0});
  EXPECT_TRUE(reglas_.CalcularOponentesEnTrayectoria(origen, &destino).empty());
}

TEST_F(RulesTest, NearestOpponentIncludesTheKeeperAndKeepsTies) {
  JugadorCampo& origen = Crear(true, 9, {0, 0});
  // With no opponents the function returns the origin player himself rather than null, so a caller
  // cannot use a null check to detect this case.
  EXPECT_EQ(reglas_.CalcularOponenteMasCercano(origen), &origen);
  JugadorCampo& primero = Crear(false, 6, {1, 0});
  // Also at distance 1. The earlier player keeps the place because a later one must be strictly
  // nearer to take it.
  Crear(false, 7, {-1, 0});
  EXPECT_EQ(reglas_.CalcularOponenteMasCercano(origen), &primero);
  JugadorCampo& portero = Crear(false, 1, {0.5f, 0});
  EXPECT_EQ(reglas_.CalcularOponenteMasCercano(origen), &portero);
  EXPECT_EQ(reglas_.PorteroObjetivo(origen), &portero);
  // The objective is the keeper of the other team. The user's side has no number 1 here, so the
  // CPU keeper gets null.
  EXPECT_EQ(reglas_.PorteroObjetivo(portero), nullptr);
}

TEST_F(RulesTest, ReboundPicksAmongPlayersNearTheKeeper) {
  // The keeper is at distance 0 from himself and so is a candidate too. With `cerca` and `defensa`
  // that makes three, while the shooter, 1 away, is too far.
  JugadorCampo& portero = Crear(false, 1, {3, 0});
  JugadorCampo& tirador = Crear(true, 9, {2, 0});
  JugadorCampo& cerca = Crear(true, 8, {3.2f, 0});
  // The CPU list is longer than the user's: its last players still count
  // and nothing reads past the user's list.
  Crear(false, 5, {0, 0});
  Crear(false, 6, {0, 1});
  JugadorCampo& defensa = Crear(false, 4, {2.8f, 0.1f});
  // The draw is an index into the candidates in walk order: 0 is the keeper, 1 `cerca` and 2
  // `defensa`.
  draws_.Guion({2});
  // Walk order: CPU 0 (keeper), user 0 (shooter, too far), CPU 1, user 1
  // (near), CPU 2, CPU 3 (near).
  EXPECT_EQ(reglas_.CalculaJugadorRechace(portero, tirador), &defensa);
  // One integer draw bounded by the number of candidates, checked before the second search adds
  // its own record.
  EXPECT_EQ(draws_.tiradas, (std::vector<Tirada>{Entera(0, 3)}));
  draws_.Guion({1});
  EXPECT_EQ(reglas_.CalculaJugadorRechace(portero, tirador), &cerca);
}

TEST_F(RulesTest, ReboundWithNobodyNearGoesToTheShooter) {
  // A keeper missing from the lists (a broken side) leaves nobody near.
  Engine& e = engine_;
  // Built by hand because Crear would add him to a team list, where he would be found near
  // himself.
  GameObject& o = e.CreateObject("suelto");
  JugadorCampo& suelto = o.AddComponent<PorteroCampo>();
  o.SetPosition({3, 0});
  JugadorCampo& tirador = Crear(true, 9, {0, 0});
  EXPECT_EQ(reglas_.CalculaJugadorRechace(suelto, tirador), &tirador);
  EXPECT_TRUE(draws_.tiradas.empty());
}

TEST_F(RulesTest, InterceptionHighlightsTheOpponent) {
  // Energy 4 is below the passer's limit, so the interception is decided without a draw. The
  // highlight must appear on this path as well.
  JugadorCampo& origen = Crear(true, 9, {0, 0}, J(4));
  JugadorCampo& oponente = Crear(false, 6, {1, 0});
  EXPECT_TRUE(reglas_.InterceptaBalon(origen, nullptr, oponente, std::nullopt));
  EXPECT_EQ(oponente.sprite, "jugadorAmarillo");
}

// ---------------------------------------------------------------------------
// The match binding: the rules read the match controller's teams and the two
// controllers' powers, and write its flags.
// ---------------------------------------------------------------------------

TEST(MatchRules, ReadAndWriteTheMatchController) {
  Engine engine;
  Equipo propio;
  propio.camiseta = "color002";
  Equipo rival;
  rival.idEquipo = 4;
  rival.camiseta = "color005";
  GameLogic* gl = BuildMatchBetween(engine, propio, {}, rival, {}, 5).logic;
  GameObject& o = engine.CreateObject("IA");
  // The CPU's power is read from this controller, so it is attached here before the power is set
  // further down.
  gl->iaController = &o.AddComponent<IAController>();
  ASSERT_NE(gl->playerController, nullptr);
  // Both values are for the third save: 1 breaks the net and 0 wins the contest for the keeper.
  // The first two saves are decided by energy and must leave them unused.
  ScriptedDraws draws{1, 0};
  // Built without a context, so it works on the live match controller; only the draws are
  // replaced.
  ReglasAccion reglas;
  reglas.SetDraws(&draws);

  JugadorCampo* tirador = GameLogic::BuscaPorNumero(gl->jugadoresEquipoJugador, 9);
  JugadorCampo* portero = GameLogic::BuscaPorNumero(gl->jugadoresEquipoCPU, 1);
  EXPECT_EQ(reglas.PorteroObjetivo(*tirador), portero);
  // With speed at 0 both strengths are 70, and 50 energy passes the basic limits. What decides the
  // next two saves is the power's cost of 60.
  tirador->datos->valorenergiaactual = 50;
  tirador->datos->valordisparo = 100;
  tirador->datos->valorvelocidad = 0;
  portero->datos->valorenergiaactual = 50;
  portero->datos->valordefensa = 100;
  portero->datos->valorvelocidad = 0;
  // Placed 0.5 away, below the 0.869 limit, so the shot keeps its whole strength and the
  // net-breaking draw takes place.
  tirador->gameObject().SetPosition(portero->posicion() + Vec2{0.5f, 0});
  // The user's shooting power beyond his energy: stopped outright.
  gl->playerController->habilidadUsada = Poder(50, 60);
  EXPECT_TRUE(reglas.ConsigueAtajar(*portero, *tirador, TiposAccion::PorteroAtajar));
  EXPECT_TRUE(draws.tiradas.empty());
  // The CPU keeper's power beyond his energy: no save.
  gl->playerController->habilidadUsada.reset();
  gl->iaController->habilidadUsada = Poder(50, 60);
  EXPECT_FALSE(reglas.ConsigueAtajar(*portero, *tirador, TiposAccion::PorteroAtajar));
  // Both affordable: the net-breaking draw sets `rompered`, the contest
  // clears `isEntrada`.
  gl->iaController->habilidadUsada.reset();
  // Both flags are set to the opposite of the expected result, so the checks below prove that this
  // save wrote them.
  gl->isEntrada = true;
  gl->rompered = false;
  EXPECT_TRUE(reglas.ConsigueAtajar(*portero, *tirador, TiposAccion::PorteroAtajar));
  EXPECT_TRUE(gl->rompered);
  EXPECT_FALSE(gl->isEntrada);
  // The quick-pass flag is the user controller's, and is only read.
  gl->playerController->BotonPaseRapidoPulsado();
  for (JugadorCampo* j : gl->jugadoresEquipoJugador) {
    // Seen from the shooter, the keeper is towards -x and these team-mates towards +x. They are
    // behind him, as in the quick-pass fallback test above.
    if (j != tirador && !j->esPortero()) j->gameObject().SetPosition(tirador->posicion() + Vec2{0.3f, 0.3f});
  }
  EXPECT_NE(reglas.CalculaJugadorMasCercano(*tirador, true), nullptr);
  EXPECT_TRUE(gl->playerController->botonPaseRapidoPulsado());
}

}  // namespace
}  // namespace cancha
