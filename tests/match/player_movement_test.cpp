// The movement machines: the transition tables, the freeze count, and the
// states' reactions to play waiting and resuming.

#include "match/player_movement.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "match/keeper_movement.h"
#include "match_fixture.h"

namespace cancha::test {
namespace {

using S = StateIDPlayer;
using T = TransitionPlayer;

TEST(MovementTables, PlayerTransitionsAsATable) {
  // Lists only the allowed moves. Ataque, Defensa, TengoBalon and EsperandoIndividual have a
  // single exit, to Esperando, so going from Ataque to Defensa takes at least two transitions.
  const std::map<std::pair<S, T>, S> table = {
      {{S::YendoARegion, T::IrAEsperar}, S::Esperando},
      {{S::YendoARegion, T::IrAAtacar}, S::Ataque},
      {{S::YendoARegion, T::IrADefender}, S::Defensa},
      {{S::Esperando, T::ContinuarConBalon}, S::TengoBalon},
      {{S::Esperando, T::IrADefender}, S::Defensa},
      {{S::Esperando, T::IrAAtacar}, S::Ataque},
      {{S::Esperando, T::ContinuarSinBalon}, S::YendoARegion},
      {{S::Esperando, T::IrAEsperarIndividual}, S::EsperandoIndividual},
      {{S::EsperandoIndividual, T::IrAEsperar}, S::Esperando},
      {{S::Ataque, T::IrAEsperar}, S::Esperando},
      {{S::Defensa, T::IrAEsperar}, S::Esperando},
      {{S::TengoBalon, T::IrAEsperar}, S::Esperando},
  };
  NPCPlayerControl control;  // only its machine is used here
  auto fsm = NPCPlayerControl::MakeFSM(control);
  // Stops the test on a wrong count, because the loop below dereferences the state found for each
  // id from 1 to 6.
  ASSERT_EQ(fsm->size(), 6u);
  EXPECT_EQ(fsm->CurrentStateID(), S::Esperando);
  // Tries all 48 pairs of 6 states and 8 transitions. The 12 in the table must give their target
  // and the other 36 NullStateID, so a transition added without a table entry fails here.
  for (int s = 1; s <= 6; ++s) {
    for (int t = 0; t <= 7; ++t) {
      const auto it = table.find({static_cast<S>(s), static_cast<T>(t)});
      const S expected = it == table.end() ? S::NullStateID : it->second;
      EXPECT_EQ(fsm->Get(static_cast<S>(s))->GetOutputState(static_cast<T>(t)), expected) << s << "," << t;
    }
  }
}

// A transition to the state the keeper is already in is refused with false; the two states only
// lead to each other.
TEST(MovementTables, KeeperTransitions) {
  NPCKeeperControl control;
  auto fsm = NPCKeeperControl::MakeFSM(control);
  EXPECT_EQ(fsm->CurrentStateID(), StateIDKeeper::Esperando);
  EXPECT_FALSE(fsm->PerformTransition(TransitionKeeper::IrAEsperar));
  EXPECT_TRUE(fsm->PerformTransition(TransitionKeeper::IrADefenderPorteria));
  EXPECT_EQ(fsm->CurrentStateID(), StateIDKeeper::DefendiendoPorteria);
  EXPECT_FALSE(fsm->PerformTransition(TransitionKeeper::IrADefenderPorteria));
  EXPECT_TRUE(fsm->PerformTransition(TransitionKeeper::IrAEsperar));
  EXPECT_EQ(fsm->CurrentStateID(), StateIDKeeper::Esperando);
}

TEST_F(MatchBase, TutorialWaitingStateTakesTheAttackWhenAsked) {
  JugadorCampo& jc = Place(Starter(1, 7), {0.0f, 0.0f});
  auto& control = jc.gameObject().AddComponent<NPCPlayerControlTutorial>();
  Step();
  EXPECT_EQ(control.fsm->size(), 0u);  // the builder adds nothing
  // The waiting state goes in first, and the first update then reports Esperando.
  control.fsm->AddState(std::make_unique<EsperarStateTutorial>());
  control.fsm->AddState(std::make_unique<FSMStatePlayerTutorial>(StateIDPlayerTutorial::Atacar));
  control.UpdateFSM();
  EXPECT_EQ(control.debugState, StateIDPlayerTutorial::Esperando);
  // The flag is a one-time request: the waiting state clears it and changes to Atacar within the
  // same update.
  jc.irAAtacar = true;
  control.UpdateFSM();
  EXPECT_FALSE(jc.irAAtacar);
  EXPECT_EQ(control.debugState, StateIDPlayerTutorial::Atacar);
}

// Players with their real controllers; the test ticks them by hand.
class MovementTest : public MatchBase {
 protected:
  JugadorCampo& WithControl(Jugador j, Vec2 pos) {
    JugadorCampo& jc = Place(std::move(j), pos, true);
    return jc;
  }
  // Dereferences the lookup directly, so it is only for players that carry an NPCPlayerControl.
  // The keeper test fetches its NPCKeeperControl itself.
  NPCPlayerControl& ControlOf(JugadorCampo& jc) { return *jc.gameObject().GetComponent<NPCPlayerControl>(); }
  // Call it once all players of the test are placed, since it starts and silences only those that
  // exist by then. A scheduled tick left running would add to the hand ticks and upset the counts.
  void StartAll() {
    Step();  // Start: machines built, ticks scheduled
    for (Component* c : engine->components()) {
      if (c) c->CancelInvoke(NPCPlayerControl::TICK_CALL);  // hand ticks from here on
    }
  }
  // Runs one tick and returns the state after it, so a transition made in this tick is already
  // visible.
  S Tick(JugadorCampo& jc) {
    ControlOf(jc).UpdateFSM();
    return ControlOf(jc).debugState;
  }
};

TEST_F(MovementTest, FreezeLasts24TicksOfRunningPlayOnly) {
  JugadorCampo& jc = WithControl(Starter(2, 6), {0.0f, 0.0f});
  StartAll();
  logic->esperando = true;
  jc.CongelarsePorRegate();
  // Frozen while play waits: the machine goes to its own wait at once...
  EXPECT_EQ(Tick(jc), S::EsperandoIndividual);
  // ...and the waiting ticks do not count.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Tick(jc), S::EsperandoIndividual);
  EXPECT_EQ(jc.tiempoCongelacionRegate, 0.0f);
  logic->esperando = false;
  int ticks = 0;
  // Counts the running ticks that leave him frozen. The tick that frees him ends the loop
  // uncounted, so ticks stops at 23 and the check adds 1. The limit of 100 ends the loop if he
  // never thaws.
  while (Tick(jc) == S::EsperandoIndividual && ticks < 100) {
    ++ticks;
    if (ticks == 10) {
      // A pause in the middle holds the count.
      logic->esperando = true;
      // If these five ticks counted, he would be free after 19 running ticks instead of 24.
      for (int i = 0; i < 5; ++i) Tick(jc);
      logic->esperando = false;
    }
  }
  EXPECT_EQ(ticks + 1, 24);  // the 24th running tick unfreezes him
  EXPECT_FALSE(jc.esperandoIndividualmente);
  EXPECT_TRUE(jc.sphere()->colliderEnabled());
}

TEST_F(MovementTest, CarrierRunsOnTheFirstTickAfterPlayResumes) {
  JugadorCampo& jc = WithControl(Starter(2, 9), {0.0f, 0.0f});
  StartAll();
  logic->SetJugadorPosesion(&jc);
  logic->esperando = true;
  EXPECT_EQ(Tick(jc), S::Esperando);
  logic->esperando = false;
  EXPECT_EQ(Tick(jc), S::TengoBalon);
  // The CPU carrier heads for the left goal (his team defends the right).
  jc.lado = LadoCampo::Derecho;
  // Measured after the change to TengoBalon, so the comparison covers only a tick that begins with
  // the ball.
  const float x0 = jc.posicion().x;
  Tick(jc);
  EXPECT_LT(jc.posicion().x, x0);
  logic->esperando = true;
  EXPECT_EQ(Tick(jc), S::Esperando);
  EXPECT_EQ(jc.estadoAnterior, S::NullStateID);  // nothing remembered from TengoBalon
}

TEST_F(MovementTest, AfterAPauseContinuarSendsAnAttackerStraightBack) {
  struct Row {
    bool continueSet;
    S after;
  };
  for (const Row& f : {Row{true, S::Ataque}, Row{false, S::YendoARegion}}) {
    SCOPED_TRACE(f.continueSet);
    JugadorCampo& carrier = WithControl(Starter(1, 9), {0.0f, 0.0f});
    JugadorCampo& jc = WithControl(Starter(1, 7), {1.0f, 1.0f});
    StartAll();
    logic->SetJugadorPosesion(&carrier);
    logic->esperando = false;
    // In his region: YendoARegion -> Ataque.
    jc.regionAtaque = PitchRect{0.5f, 0.5f, 1.0f, 1.0f};
    EXPECT_EQ(Tick(jc), S::YendoARegion);
    EXPECT_EQ(Tick(jc), S::Ataque);
    logic->esperando = true;
    EXPECT_EQ(Tick(jc), S::Esperando);
    // The wait remembers the state it interrupted. With continuar set, the next running tick
    // returns there directly; without it he goes through YendoARegion again. Either way both the
    // memory and the flag are used up.
    EXPECT_EQ(jc.estadoAnterior, S::Ataque);
    ControlOf(jc).SetContinuar(f.continueSet);
    logic->esperando = false;
    EXPECT_EQ(Tick(jc), f.after);
    EXPECT_EQ(jc.estadoAnterior, S::NullStateID);
    EXPECT_FALSE(ControlOf(jc).PeekContinuar());
    engine->Destroy(carrier.gameObject());
    engine->Destroy(jc.gameObject());
    // The list and the possession still point at the destroyed players, so both are emptied before
    // the next step and before the next row places its own pair.
    logic->jugadoresEquipoJugador.clear();
    logic->SetJugadorPosesion(nullptr);
    Step();
  }
}

TEST_F(MovementTest, ContinuarWithoutARememberedStateIsSpentThenWalksBack) {
  JugadorCampo& jc = WithControl(Starter(1, 7), {1.0f, 1.0f});
  StartAll();
  logic->esperando = false;
  // With no remembered state there is nothing to return to. The first running tick only consumes
  // the flag and stays in Esperando, and the second takes the normal way out.
  ControlOf(jc).SetContinuar(true);
  EXPECT_EQ(Tick(jc), S::Esperando);
  EXPECT_EQ(Tick(jc), S::YendoARegion);
}

TEST_F(MovementTest, DefenderStaysDefendingWhenHisTeamWinsTheBallUntilPlayWaits) {
  JugadorCampo& rival = WithControl(Starter(2, 9), {-1.0f, 0.0f});
  JugadorCampo& jc = WithControl(Starter(1, 3), {0.0f, 0.0f});
  JugadorCampo& teammate = WithControl(Starter(1, 8), {2.0f, 1.0f});
  StartAll();
  // He stands inside his defence region and outside the attack region, which begins at x = 1.5, so
  // each state he reaches follows from who has the ball.
  jc.regionDefensa = PitchRect{-0.5f, -0.5f, 1.0f, 1.0f};
  jc.regionAtaque = PitchRect{1.5f, 0.5f, 1.0f, 1.0f};
  logic->SetJugadorPosesion(&rival);
  logic->esperando = false;
  EXPECT_EQ(Tick(jc), S::YendoARegion);
  EXPECT_EQ(Tick(jc), S::Defensa);
  // Defensa does not react to the change of possession. Its only exit leads to Esperando, which he
  // takes when play waits.
  logic->SetJugadorPosesion(&teammate);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Tick(jc), S::Defensa);
  logic->esperando = true;
  EXPECT_EQ(Tick(jc), S::Esperando);
  logic->esperando = false;
  EXPECT_EQ(Tick(jc), S::YendoARegion);  // no continuar: back to the region first
}

TEST_F(MovementTest, KeeperDefendsWhilePlayRunsAndWaitsOtherwise) {
  JugadorCampo& keeper = WithControl(Starter(2, 1), {0.0f, 0.0f});
  JugadorCampo& carrier = WithControl(Starter(1, 9), {0.0f, 1.0f});
  StartAll();
  keeper.lado = LadoCampo::Derecho;
  logic->SetJugadorPosesion(&carrier);
  auto& control = *keeper.gameObject().GetComponent<NPCKeeperControl>();
  logic->esperando = true;
  control.UpdateFSM();
  EXPECT_EQ(control.debugState, StateIDKeeper::Esperando);
  EXPECT_EQ(keeper.posicion(), Vec2(0.0f, 0.0f));
  logic->esperando = false;
  control.UpdateFSM();
  EXPECT_EQ(control.debugState, StateIDKeeper::DefendiendoPorteria);
  // The expected spot lies 0.04 from (3.2, 0) on the line to the carrier at (0, 1). That line is
  // about 3.353 long, so x is about 3.162. He gets there from (0, 0) in a single tick.
  EXPECT_NEAR(keeper.posicion().x, 3.2f - 0.04f * 3.2f / std::sqrt(3.2f * 3.2f + 1.0f), 1e-5f);
}

TEST_F(MovementTest, ScheduledTicksComeEvery015Seconds) {
  JugadorCampo& jc = WithControl(Starter(1, 7, 400), {0.0f, 0.0f});
  jc.regionDefensa = PitchRect{2.5f, -0.5f, 1.0f, 1.0f};  // far away: every tick is a full step
  logic->esperando = false;
  Step();  // Start: the first tick is due at once
  const Vec2 start = jc.posicion();
  engine->RunSeconds(1.5f, kDt);
  const float step = 2.0f * jc.Speed();
  // The region spans y from -0.5 to 0.5 around his own y of 0, so the walk is measured along x
  // alone. Dividing by a full step of twice his speed gives the number of ticks.
  const float steps = (jc.posicion().x - start.x) / step;
  // Ticks at 0, 0.15, ..., 1.5 s: ten or eleven in the window.
  EXPECT_GE(steps, 9.99f);
  // The extra 0.01 on both bounds absorbs rounding in the summed steps.
  EXPECT_LE(steps, 11.01f);
  // Still on his way at the end, so no tick was spent in another state and the step count holds.
  EXPECT_EQ(ControlOf(jc).debugState, S::YendoARegion);
}

}  // namespace
}  // namespace cancha::test
