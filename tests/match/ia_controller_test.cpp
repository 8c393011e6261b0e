// The CPU's decisions against scripted draws, on a match built without menus.

#include "match/ia_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/scripted_draws.h"
#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "match/match_scene.h"
#include "match/portero_campo.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"

namespace cancha {
namespace {

using test::ScriptedDraws;
using test::IntDraw;
using test::FloatDraw;
using test::DrawCall;

class IATest : public ::testing::Test {
 protected:
  IATest() {
    Equipo propio;
    propio.camiseta = "color002";
    Equipo rival;
    rival.idEquipo = 4;
    rival.camiseta = "color005";
    escena_ = BuildMatchBetween(engine_, propio, {}, rival, {}, 7);
    gl_ = escena_.logic;
    GameObject& o = engine_.CreateObject("GUIIngame");
    ia_ = &o.AddComponent<IAController>();
    ia_->SetGameLogic(gl_);
    ia_->SetDraws(&draws_);
    ia_->puedePensar = true;
    gl_->tiempoPartido = 10;
    gl_->controlManual = true;
    tabla_[1] = Habilidad(1, "fuego", 20, "disparo", 30, "chute_fuego");
    tabla_[2] = Habilidad(2, "trueno", 40, "disparo", 10, "chute_trueno");
    tabla_[3] = Habilidad(3, "muro", 10, "entrada", 90, "entrada_especial");
    SetTablaHabilidades(&tabla_);
  }
  ~IATest() override { SetTablaHabilidades(nullptr); }

  JugadorCampo* Numero(bool usuario, int n) {
    return GameLogic::BuscaPorNumero(usuario ? gl_->jugadoresEquipoJugador : gl_->jugadoresEquipoCPU,
                                     n);
  }

  /// Gives the ball to number 9 of a team, `a` away from the keeper he
  /// attacks, with `n` opponents in his nearby list.
  JugadorCampo& Portador(bool usuario, float a, int n) {
    JugadorCampo* jc = Numero(usuario, 9);
    gl_->SetJugadorPosesion(jc);
    PorteroCampo* g = gl_->PorteroObjetivo(jc);
    jc->gameObject().localPosition = g->gameObject().localPosition + Vec2{usuario ? -a : a, 0.0f};
    jc->listaJugadoresCercanos.Clear();
    for (int i = 0; i < n; ++i) jc->listaJugadoresCercanos.Add(Numero(!usuario, 2 + i));
    return *jc;
  }

  Engine engine_;
  MatchSceneObjects escena_;
  GameLogic* gl_ = nullptr;
  IAController* ia_ = nullptr;
  ScriptedDraws draws_;
  TablaHabilidades tabla_;
};

struct UpdateCase {
  const char* nombre;
  float distancia;
  int cercanos;
  float r;
  TiposAccion esperado;  ///< Ninguna: no decision this time
};

std::ostream& operator<<(std::ostream& os, const UpdateCase& c) { return os << c.nombre; }

class UpdateIATest : public IATest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateIATest, ThresholdsAgainstTheDraw) {
  const UpdateCase& c = GetParam();
  Portador(false, c.distancia, c.cercanos);
  draws_.Script({c.r, 0});
  ia_->UpdateIA();
  const bool decide = c.esperado != TiposAccion::Ninguna;
  EXPECT_EQ(ia_->hayAccionPensada(), decide);
  EXPECT_EQ(ia_->tieneAccionPensada(), decide);
  EXPECT_FALSE(ia_->tieneAccionPensada()) << "reading clears it";
  if (decide) {
    EXPECT_EQ(ia_->accion, c.esperado);
  }
  ASSERT_FALSE(draws_.calls.empty());
  EXPECT_EQ(draws_.calls.front(), FloatDraw(0, 1));
}

const UpdateCase kUpdate[] = {
    {"close_to_the_keeper_always_shoots", 0.1f, 0, 1.0f, TiposAccion::Chutar},
    {"under_the_minimum_with_pressure_shoots", 0.14f, 3, 1.0f, TiposAccion::Chutar},
    {"halfway_shoots_at_the_threshold", 0.4f, 0, 0.5f, TiposAccion::Chutar},
    {"halfway_alone_keeps_running", 0.4f, 0, 0.51f, TiposAccion::Ninguna},
    {"halfway_one_near_keeps_running", 0.4f, 1, 0.51f, TiposAccion::Ninguna},
    {"halfway_two_near_passes", 0.4f, 2, 0.51f, TiposAccion::Pasar},
    {"far_alone_passes_at_0_1", 0.8f, 0, 0.1f, TiposAccion::Pasar},
    {"far_alone_runs_above_0_1", 0.8f, 0, 0.1001f, TiposAccion::Ninguna},
    {"very_far_one_near_passes_at_0_5", 2.0f, 1, 0.5f, TiposAccion::Pasar},
    {"very_far_three_near_runs_above_0_9", 2.0f, 3, 0.95f, TiposAccion::Ninguna},
};

INSTANTIATE_TEST_SUITE_P(IA, UpdateIATest, ::testing::ValuesIn(kUpdate),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(IAThresholds, ShotAndPassThresholds) {
  EXPECT_FLOAT_EQ(IAController::UmbralChute(0.1428f), 1.0f);
  EXPECT_FLOAT_EQ(IAController::UmbralChute(0.4f), 0.5f);
  EXPECT_FLOAT_EQ(IAController::UmbralChute(0.8f), 0.0f);
  EXPECT_FLOAT_EQ(IAController::UmbralChute(5.0f), 0.0f);
  EXPECT_FLOAT_EQ(IAController::UmbralPase(0), 0.1f);
  EXPECT_FLOAT_EQ(IAController::UmbralPase(1), 0.5f);
  EXPECT_FLOAT_EQ(IAController::UmbralPase(2), 0.9f);
  EXPECT_FLOAT_EQ(IAController::UmbralPase(3), 0.9f);
}

TEST_F(IATest, GuardsMakeNoDraw) {
  Portador(false, 0.1f, 0);
  ia_->puedePensar = false;
  ia_->UpdateIA();
  ia_->puedePensar = true;
  gl_->tiempoPartido = 0;
  ia_->UpdateIA();
  gl_->tiempoPartido = 10;
  // The user's own carrier under manual control is the user's to move.
  Portador(true, 0.1f, 0);
  ia_->UpdateIA();
  EXPECT_TRUE(draws_.calls.empty());
  EXPECT_FALSE(ia_->hayAccionPensada());
  // In automatic control the CPU decides for him too.
  gl_->controlManual = false;
  draws_.Script({0.3f});
  ia_->UpdateIA();
  EXPECT_TRUE(ia_->tieneAccionPensada());
  EXPECT_EQ(ia_->accion, TiposAccion::Chutar);
}

TEST_F(IATest, DecisionsTickEveryPeriodOnScaledTime) {
  // Let the controller start and make its first tick (it finds no carrier).
  gl_->SetJugadorPosesion(nullptr);
  engine_.RunFrames(2);
  Portador(false, 0.1f, 0);
  ScriptedDraws nadie;  // no script: any draw made while paused fails the test
  ia_->SetDraws(&nadie);
  engine_.SetTimeScale(0.0f);
  engine_.RunSeconds(4.0f);
  EXPECT_TRUE(nadie.calls.empty());
  EXPECT_FALSE(ia_->hayAccionPensada());
  engine_.SetTimeScale(1.0f);
  SourceDraws real(Game().random());
  ia_->SetDraws(&real);
  engine_.RunSeconds(IAController::PERIODO_DECISION + 0.05f);
  EXPECT_TRUE(ia_->tieneAccionPensada());
  EXPECT_EQ(ia_->accion, TiposAccion::Chutar);
}

TEST_F(IATest, CarrierChoiceNearAndFar) {
  JugadorCampo& jc = Portador(false, 0.1f, 0);
  jc.datos->valordisparo = 0;
  jc.datos->valorpase = 500;
  jc.datos->valorregate = 500;
  jc.datos->idHabilidad1 = 0;
  draws_.Script({499.9f, 500.0f});
  EXPECT_EQ(ia_->EligeChutarPasarORegatear(jc), TiposAccion::Pasar);
  EXPECT_EQ(ia_->EligeChutarPasarORegatear(jc), TiposAccion::Regatear);
  EXPECT_EQ(draws_.calls, (std::vector<DrawCall>{FloatDraw(0, 1000), FloatDraw(0, 1000)}));

  // Far from goal there is no shot, however good the shooter.
  jc.datos->valordisparo = 999;
  Portador(false, 1.0f, 0);
  draws_.calls.clear();
  draws_.Script({0.0f});
  EXPECT_EQ(ia_->EligeChutarPasarORegatear(jc), TiposAccion::Pasar);
  EXPECT_EQ(draws_.calls, (std::vector<DrawCall>{FloatDraw(0, 1000)}));
}

TEST_F(IATest, DefenderChoiceAndItsPower) {
  JugadorCampo* def = Numero(true, 4);
  def->datos->valordefensa = 0;
  def->datos->idHabilidad1 = def->datos->idHabilidad2 = def->datos->idHabilidad3 = 0;
  draws_.Script({0.0f});
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Entrada) << "defence 0 always tackles";
  def->datos->valordefensa = 300;
  draws_.Script({299.0f, 300.0f});
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Aguantar);
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Entrada);
  EXPECT_EQ(draws_.calls.back(), FloatDraw(0, 600));

  // A tackle power he cannot afford is never used.
  def->datos->idHabilidad1 = 3;
  def->datos->valorenergiaactual = 89;
  draws_.Script({400.0f});
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Entrada);
  EXPECT_FALSE(ia_->habilidadUsada);
  def->datos->valorenergiaactual = 90;
  draws_.Script({400.0f, 0});
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Entrada);
  ASSERT_TRUE(ia_->habilidadUsada);
  EXPECT_EQ(ia_->habilidadUsada->idhabilidad, 3);
}

TEST_F(IATest, PowerPickedUniformlyAmongTheAffordable) {
  JugadorCampo& jc = Portador(false, 0.1f, 0);
  jc.datos->idHabilidad1 = 1;
  jc.datos->idHabilidad2 = 2;
  jc.datos->valorenergiaactual = 50;
  draws_.Script({1});
  ia_->CalculaHabilidadEspecial(TiposAccion::Chutar, jc);
  ASSERT_TRUE(ia_->habilidadUsada);
  EXPECT_EQ(ia_->habilidadUsada->idhabilidad, 2);
  EXPECT_EQ(draws_.calls, (std::vector<DrawCall>{IntDraw(0, 2)}));
  // No power for the action: none, and no draw.
  draws_.calls.clear();
  ia_->CalculaHabilidadEspecial(TiposAccion::Pasar, jc);
  EXPECT_FALSE(ia_->habilidadUsada);
  EXPECT_TRUE(draws_.calls.empty());
}

TEST_F(IATest, KeeperFacingATiredShooterAlwaysCatchesWithoutAPower) {
  JugadorCampo& tirador = Portador(true, 0.5f, 0);
  PorteroCampo* portero = gl_->PorteroObjetivo(&tirador);
  portero->datos->idHabilidad1 = 1;
  tirador.datos->valorenergiaactual = 9;
  EXPECT_EQ(ia_->EligeAtajarODespejar(*portero), TiposAccion::PorteroAtajar);
  EXPECT_TRUE(draws_.calls.empty());
  EXPECT_FALSE(ia_->habilidadUsada);

  tirador.datos->valorenergiaactual = 10;
  portero->datos->idHabilidad1 = 0;
  draws_.Script({0.49f, 0.5f});
  EXPECT_EQ(ia_->EligeAtajarODespejar(*portero), TiposAccion::PorteroAtajar);
  EXPECT_EQ(ia_->EligeAtajarODespejar(*portero), TiposAccion::PorteroDespejar);
}

}  // namespace
}  // namespace cancha
