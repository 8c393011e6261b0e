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

// Builds a match without starters and attaches an IAController whose random numbers come from a
// script. Tests place a carrier, script the draws, call a decision method and then compare both
// the action and the recorded draws.
class IATest : public ::testing::Test {
 protected:
  IATest() {
    Equipo ours;
    ours.camiseta = "color002";
    Equipo rival;
    rival.idEquipo = 4;
    rival.camiseta = "color005";
    scene_ = BuildMatchBetween(engine_, ours, {}, rival, {}, 7);
    gl_ = scene_.logic;
    GameObject& o = engine_.CreateObject("GUIIngame");
    ia_ = &o.AddComponent<IAController>();
    ia_->SetGameLogic(gl_);
    ia_->SetDraws(&draws_);
    // These settings open the guards of UpdateIA: thinking is allowed and the minute is not 0.
    // Manual control is on, so a carrier of the user's team is left alone unless a test turns it
    // off.
    ia_->puedePensar = true;
    gl_->tiempoPartido = 10;
    gl_->controlManual = true;
    // The fifth argument is the energy cost, as the tackle power shows: it is refused at 89 and
    // allowed at 90. The two shot powers therefore cost 30 and 10.
    powers_[1] = Habilidad(1, "fuego", 20, "disparo", 30, "chute_fuego");
    powers_[2] = Habilidad(2, "trueno", 40, "disparo", 10, "chute_trueno");
    powers_[3] = Habilidad(3, "muro", 10, "entrada", 90, "entrada_especial");
    SetPowerTable(&powers_);
  }
  // The table is a member of this fixture, so the shared pointer to it is cleared before the
  // member is destroyed.
  ~IATest() override { SetPowerTable(nullptr); }

  JugadorCampo* Numbered(bool users, int n) {
    return GameLogic::FindByNumber(users ? gl_->jugadoresEquipoJugador : gl_->jugadoresEquipoCPU,
                                     n);
  }

  /// Gives the ball to number 9 of a team, `a` away from the keeper he
  /// attacks, with `n` opponents in his nearby list.
  JugadorCampo& PlaceCarrier(bool users, float a, int n) {
    JugadorCampo* jc = Numbered(users, 9);
    gl_->SetJugadorPosesion(jc);
    PorteroCampo* g = gl_->PorteroObjetivo(jc);
    // The offset is purely horizontal, so the distance is exactly a. The users attack towards
    // positive x and stand to the left of the keeper; the CPU's carrier stands to the right.
    jc->gameObject().SetLocalPosition(g->gameObject().localPosition() + Vec2{users ? -a : a, 0.0f});
    // The list is filled by hand and the opponents are not moved. Clearing it first keeps an
    // earlier call from adding to the count; with n = 3 it holds numbers 2, 3 and 4.
    jc->listaJugadoresCercanos.Clear();
    for (int i = 0; i < n; ++i) jc->listaJugadoresCercanos.Add(Numbered(!users, 2 + i));
    return *jc;
  }

  Engine engine_;
  MatchSceneObjects scene_;
  GameLogic* gl_ = nullptr;
  IAController* ia_ = nullptr;
  ScriptedDraws draws_;
  PowerTable powers_;
};

struct UpdateCase {
  const char* name;
  float distance;
  int nearby;
  float r;
  TiposAccion expected;  ///< Ninguna: no decision this time
};

// Lets the test framework print a case by its name.
std::ostream& operator<<(std::ostream& os, const UpdateCase& c) { return os << c.name; }

class UpdateIATest : public IATest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateIATest, ThresholdsAgainstTheDraw) {
  const UpdateCase& c = GetParam();
  PlaceCarrier(false, c.distance, c.nearby);
  // The first value is the draw under test. The 0 behind it is there for a second draw, should the
  // decision make one.
  draws_.Script({c.r, 0});
  ia_->UpdateIA();
  const bool decide = c.expected != TiposAccion::Ninguna;
  // The order matters: hasPlannedAction just looks, while tieneAccionPensada clears the plan as it
  // reads it.
  EXPECT_EQ(ia_->hasPlannedAction(), decide);
  EXPECT_EQ(ia_->tieneAccionPensada(), decide);
  EXPECT_FALSE(ia_->tieneAccionPensada()) << "reading clears it";
  if (decide) {
    EXPECT_EQ(ia_->accion, c.expected);
  }
  ASSERT_FALSE(draws_.calls.empty());
  EXPECT_EQ(draws_.calls.front(), FloatDraw(0, 1));
}

// One draw is held against the shot threshold first and the pass threshold next, and equality
// counts as success. At distance 0.4 the shot threshold is 0.5, so 0.51 does not shoot; with two
// opponents near the pass threshold is 0.9, so it passes, but with one it is 0.5 and he runs on.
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
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(IAThresholds, ShotAndPassThresholds) {
  EXPECT_FLOAT_EQ(IAController::ShotThreshold(0.1428f), 1.0f);
  EXPECT_FLOAT_EQ(IAController::ShotThreshold(0.4f), 0.5f);
  // From 0.8 outwards the threshold stays at 0 and does not turn negative.
  EXPECT_FLOAT_EQ(IAController::ShotThreshold(0.8f), 0.0f);
  EXPECT_FLOAT_EQ(IAController::ShotThreshold(5.0f), 0.0f);
  EXPECT_FLOAT_EQ(IAController::PassThreshold(0), 0.1f);
  EXPECT_FLOAT_EQ(IAController::PassThreshold(1), 0.5f);
  EXPECT_FLOAT_EQ(IAController::PassThreshold(2), 0.9f);
  // The values rise by 0.4 for each opponent, but a third one would give 1.3 and is held at 0.9,
  // so some chance of running on remains.
  EXPECT_FLOAT_EQ(IAController::PassThreshold(3), 0.9f);
}

// Each guard must return before drawing, so the carrier is put where a shot would be certain: any
// guard that let him through would leave a recorded call.
TEST_F(IATest, GuardsMakeNoDraw) {
  PlaceCarrier(false, 0.1f, 0);
  ia_->puedePensar = false;
  ia_->UpdateIA();
  ia_->puedePensar = true;
  gl_->tiempoPartido = 0;
  ia_->UpdateIA();
  gl_->tiempoPartido = 10;
  // The user's own carrier under manual control is the user's to move.
  PlaceCarrier(true, 0.1f, 0);
  ia_->UpdateIA();
  EXPECT_TRUE(draws_.calls.empty());
  EXPECT_FALSE(ia_->hasPlannedAction());
  // In automatic control the CPU decides for him too.
  gl_->controlManual = false;
  // At distance 0.1 the shot threshold is 1, so 0.3 is enough to shoot.
  draws_.Script({0.3f});
  ia_->UpdateIA();
  EXPECT_TRUE(ia_->tieneAccionPensada());
  EXPECT_EQ(ia_->accion, TiposAccion::Chutar);
}

TEST_F(IATest, DecisionsTickEveryPeriodOnScaledTime) {
  // Let the controller start and make its first tick (it finds no carrier).
  gl_->SetJugadorPosesion(nullptr);
  engine_.RunFrames(2);
  PlaceCarrier(false, 0.1f, 0);
  ScriptedDraws noScript;  // no script: any draw made while paused fails the test
  ia_->SetDraws(&noScript);
  engine_.SetTimeScale(0.0f);
  engine_.RunSeconds(4.0f);
  EXPECT_TRUE(noScript.calls.empty());
  EXPECT_FALSE(ia_->hasPlannedAction());
  engine_.SetTimeScale(1.0f);
  // Real random numbers can be used here because a carrier this close shoots whatever is drawn.
  // Only the timing of the tick is under test.
  SourceDraws real(Game().random());
  ia_->SetDraws(&real);
  engine_.RunSeconds(IAController::DECISION_PERIOD + 0.05f);
  EXPECT_TRUE(ia_->tieneAccionPensada());
  EXPECT_EQ(ia_->accion, TiposAccion::Chutar);
}

TEST_F(IATest, CarrierChoiceNearAndFar) {
  JugadorCampo& jc = PlaceCarrier(false, 0.1f, 0);
  jc.datos->valordisparo = 0;
  jc.datos->valorpase = 500;
  jc.datos->valorregate = 500;
  jc.datos->idHabilidad1 = 0;
  // The draw is laid over the weights in the order shot, pass, dribble: 0, 500 and 500 make a
  // range of 1000. 499.9 still falls in the pass, and 500.0 is the first value of the dribble.
  draws_.Script({499.9f, 500.0f});
  EXPECT_EQ(ia_->EligeChutarPasarORegatear(jc), TiposAccion::Pasar);
  EXPECT_EQ(ia_->EligeChutarPasarORegatear(jc), TiposAccion::Regatear);
  EXPECT_EQ(draws_.calls, (std::vector<DrawCall>{FloatDraw(0, 1000), FloatDraw(0, 1000)}));

  // Far from goal there is no shot, however good the shooter.
  jc.datos->valordisparo = 999;
  PlaceCarrier(false, 1.0f, 0);
  draws_.calls.clear();
  // If the shot weight still counted, a draw of 0.0 would choose it and the range would be 1999.
  // It is left out, so the range stays 1000 and 0.0 is a pass.
  draws_.Script({0.0f});
  EXPECT_EQ(ia_->EligeChutarPasarORegatear(jc), TiposAccion::Pasar);
  EXPECT_EQ(draws_.calls, (std::vector<DrawCall>{FloatDraw(0, 1000)}));
}

TEST_F(IATest, DefenderChoiceAndItsPower) {
  JugadorCampo* def = Numbered(true, 4);
  def->datos->valordefensa = 0;
  def->datos->idHabilidad1 = def->datos->idHabilidad2 = def->datos->idHabilidad3 = 0;
  draws_.Script({0.0f});
  // Holding needs a draw below the defence value, and not even 0.0 is below 0.
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Entrada) << "defence 0 always tackles";
  def->datos->valordefensa = 300;
  // The boundary belongs to the tackle: 299 is below the defence of 300 and holds, while 300 does
  // not.
  draws_.Script({299.0f, 300.0f});
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Aguantar);
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Entrada);
  EXPECT_EQ(draws_.calls.back(), FloatDraw(0, 600));

  // A tackle power he cannot afford is never used.
  def->datos->idHabilidad1 = 3;
  // One point short of the cost of 90, so no power can be picked and a single scripted draw is
  // enough.
  def->datos->valorenergiaactual = 89;
  draws_.Script({400.0f});
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Entrada);
  EXPECT_FALSE(ia_->habilidadUsada);
  def->datos->valorenergiaactual = 90;
  // The 400 selects the tackle, and the 0 then picks the first power in the list of affordable
  // ones.
  draws_.Script({400.0f, 0});
  EXPECT_EQ(ia_->EligeAguantarOEntrar(*def), TiposAccion::Entrada);
  ASSERT_TRUE(ia_->habilidadUsada);
  EXPECT_EQ(ia_->habilidadUsada->idhabilidad, 3);
}

TEST_F(IATest, PowerPickedUniformlyAmongTheAffordable) {
  JugadorCampo& jc = PlaceCarrier(false, 0.1f, 0);
  jc.datos->idHabilidad1 = 1;
  jc.datos->idHabilidad2 = 2;
  jc.datos->valorenergiaactual = 50;
  // With 50 energy both powers are affordable. The draw is an index from 0 up to but not including
  // 2, so 1 picks the second.
  draws_.Script({1});
  ia_->CalculaHabilidadEspecial(TiposAccion::Chutar, jc);
  ASSERT_TRUE(ia_->habilidadUsada);
  EXPECT_EQ(ia_->habilidadUsada->idhabilidad, 2);
  EXPECT_EQ(draws_.calls, (std::vector<DrawCall>{IntDraw(0, 2)}));
  // No power for the action: none, and no draw.
  draws_.calls.clear();
  // The power chosen above must also be cleared, or it would be carried over to an action it does
  // not belong to.
  ia_->CalculaHabilidadEspecial(TiposAccion::Pasar, jc);
  EXPECT_FALSE(ia_->habilidadUsada);
  EXPECT_TRUE(draws_.calls.empty());
}

TEST_F(IATest, KeeperFacingATiredShooterAlwaysCatchesWithoutAPower) {
  JugadorCampo& shooter = PlaceCarrier(true, 0.5f, 0);
  PorteroCampo* keeper = gl_->PorteroObjetivo(&shooter);
  keeper->datos->idHabilidad1 = 1;
  // 9 is the last value that counts as tired. The keeper then catches without a draw, and the
  // power he has been given stays unused.
  shooter.datos->valorenergiaactual = 9;
  EXPECT_EQ(ia_->EligeAtajarODespejar(*keeper), TiposAccion::PorteroAtajar);
  EXPECT_TRUE(draws_.calls.empty());
  EXPECT_FALSE(ia_->habilidadUsada);

  shooter.datos->valorenergiaactual = 10;
  keeper->datos->idHabilidad1 = 0;
  // At 10 energy the draw decides again: below 0.5 he catches, and from 0.5 on he clears the ball.
  draws_.Script({0.49f, 0.5f});
  EXPECT_EQ(ia_->EligeAtajarODespejar(*keeper), TiposAccion::PorteroAtajar);
  EXPECT_EQ(ia_->EligeAtajarODespejar(*keeper), TiposAccion::PorteroDespejar);
}

}  // namespace
}  // namespace cancha
