// The match event machine on a real match scene (headless, automatic
// control for the user's side), with the contest rules scripted so each case
// decides its own outcomes.

#include "match/npc_partido.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/match_fixture.h"
#include "match/player_controller.h"
#include "match/portero_campo.h"
#include "match/contest_rules.h"
#include "match/simulation.h"
#include "match/watchdog.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

using S = StateIDPartido;
using T = TransitionPartido;

/// Contest rules whose outcomes the test decides (false once a script runs out).
class ScriptedRules : public ContestRules {
 public:
  // Each contest takes the next answer from the front of its own queue. Both duel methods share
  // `duels`, so its order is the order in which the machine resolves tacklers, whatever action
  // each tackler chose.
  std::deque<bool> interceptions, saves, duels;
  // Counts questions, not successes, so a test can tell a failed interception from one that was
  // never rolled.
  int interceptCalls = 0;
  // Needed beside `receptor` because null is a meaningful answer: with the flag set, a null
  // receiver means the search found nobody; with it clear, the real search runs.
  bool fixReceiver = false;
  JugadorCampo* receptor = nullptr;
  // Unset means the real trajectory search runs. An empty vector is different: it scripts a line
  // with no opponent on it, so the ball goes straight on.
  std::optional<std::vector<JugadorCampo*>> path;

  // True gives the ball to the opponent, false lets it travel on. The call is counted before the
  // script is read, so it counts even when the queue is empty.
  bool InterceptaBalon(JugadorCampo&, JugadorCampo*, JugadorCampo&, const std::optional<Habilidad>&) override {
    ++interceptCalls;
    return TakeNext(interceptions);
  }
  // The keeper's action is ignored, so one script serves catches and clearances alike. True means
  // the keeper wins, false leads to a goal.
  bool ConsigueAtajar(JugadorCampo&, JugadorCampo&, TiposAccion) override { return TakeNext(saves); }
  // True means the tackler takes the ball, false that the carrier keeps it and the tackler is
  // beaten.
  bool ResolverRegateVsEntrada(JugadorCampo&, JugadorCampo&) override { return TakeNext(duels); }
  bool ResolverRegateVsAguantar(JugadorCampo&, JugadorCampo&) override { return TakeNext(duels); }
  JugadorCampo* CalculaJugadorMasCercano(JugadorCampo& j, bool sameTeam) override {
    return fixReceiver ? receptor : ContestRules::CalculaJugadorMasCercano(j, sameTeam);
  }
  std::vector<JugadorCampo*> CalcularOponentesEnTrayectoria(JugadorCampo& o, JugadorCampo* d) override {
    return path ? *path : ContestRules::CalcularOponentesEnTrayectoria(o, d);
  }

 private:
  // An empty queue must be tested first, since calling front() or pop_front() on an empty deque is
  // undefined behaviour.
  static bool TakeNext(std::deque<bool>& q) {
    if (q.empty()) return false;
    const bool v = q.front();
    q.pop_front();
    return v;
  }
};

/// The CPU's draws pinned to the low or the high end of every range.
class FixedDraws : public RandomDraws {
 public:
  // The choice affects the float ranges. The integer overload returns its lower bound whichever
  // end was picked, which stays valid even if its upper bound is exclusive.
  explicit FixedDraws(bool high) : high_(high) {}
  float Range(float a, float b) override { return high_ ? b : a; }
  int Range(int a, int /*b*/) override { return a; }

 private:
  bool high_;
};

// Builds a complete headless match per test and records the state changes its event machine makes.
// A test brings the match into open play, scripts the contest answers, triggers an action with
// Decide or a direct transition, then steps until enough changes have arrived and compares the
// list.
class NPCPartidoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    Game().random().Seed(4242);
    sharedSource.Seed(77);
    rules = std::make_unique<ScriptedRules>();
    NPCPartidoOptions op;
    // The machine is given a bare pointer, so the fixture keeps ownership and must keep the rules
    // alive as long as the match runs.
    op.rules = rules.get();
    // Hooking the observer in here rather than on one machine matters at half time: the second
    // half gets a new machine, which then reports into the same `states` list.
    op.onCreate = [this](NPCPartido& n) {
      ++machinesCreated;
      n.SetChangeObserver([this](const MatchStateChange& c) { states.push_back(c.state); });
    };
    const SimulatedTeam home{test::TeamRecord(1, "color001"), test::Eleven(1)};
    const SimulatedTeam away{test::TeamRecord(2, "color002"), test::Eleven(2)};
    MatchSceneObjects e = BuildHeadlessMatch(*engine, home, away, sharedSource, &ui, op);
    gl = e.logic;
    ui.logic = gl;
    gl->config.actualizarEstadisticas = [this](std::string_view s) {
      if (s == "golesMarcados") ++goalStats;
    };
  }
  void TearDown() override {
    FlattenHierarchy(*engine);
    // The engine goes first, by hand. Members are destroyed in reverse order of declaration, so
    // otherwise `ui` and `rules` would die while the match that was given pointers to them still
    // existed.
    engine.reset();
  }

  // Gives null both when there is no machine and when it has already been destroyed, as between
  // the halves. Fetch it anew instead of keeping the pointer across steps.
  NPCPartido* npc() const {
    auto* n = dynamic_cast<NPCPartido*>(gl->eventMachine());
    return n && !n->isDestroyed() ? n : nullptr;
  }
  void Step(int frames = 1) { engine->RunFrames(frames, SIMULATION_STEP); }
  // The cast truncates, so a remainder shorter than one step is dropped.
  void StepSeconds(double s) { Step(static_cast<int>(s / SIMULATION_STEP)); }
  /// Steps until `pred` holds; false after `maxSeconds` simulated seconds.
  template <class P>
  bool Until(P pred, double maxSeconds = 60.0) {
    // The limit is measured on the engine's clock, so a slow computer does not make a test time
    // out.
    const double deadline = engine->clock().time + maxSeconds;
    while (engine->clock().time < deadline) {
      // Checked before stepping: a condition that already holds returns at once and the match does
      // not advance.
      if (pred()) return true;
      Step();
    }
    // The last step may have both met the condition and reached the deadline, so it is tested once
    // more.
    return pred();
  }
  bool UntilState(S s, double maxSeconds = 60.0) {
    // Asks for the machine on every check, because it can vanish or be replaced while the loop is
    // stepping.
    return Until([&] { return npc() && npc()->CurrentStateID() == s; }, maxSeconds);
  }
  /// Runs to open play after the first kick-off and forgets the states so far.
  void IntoPlay() {
    ASSERT_TRUE(UntilState(S::E1JugadorCorriendo)) << "no kick-off";
    // Drops the kick-off states, so the lists the tests expect begin with the first change out of
    // open play.
    states.clear();
  }
  /// Steps until `n` state changes have been recorded since IntoPlay.
  bool UntilChanges(size_t n, double maxSeconds = 60.0) {
    // Compares with at least `n`, so the wait still ends if one step records several changes.
    return Until([&] { return states.size() >= n; }, maxSeconds);
  }
  JugadorCampo* User(int n) const { return GameLogic::FindByNumber(gl->jugadoresEquipoJugador, n); }
  JugadorCampo* Cpu(int n) const { return GameLogic::FindByNumber(gl->jugadoresEquipoCPU, n); }
  /// The machine leaves open play for E2 with the CPU side's action `a`.
  void Decide(TiposAccion a) {
    // The action must be stored before the transition, which takes effect immediately: E2 is
    // already the current state when SetTransition returns, without a step in between.
    gl->iaController->accion = a;
    npc()->SetTransition(T::IrAE2Acciones);
  }

  std::unique_ptr<Engine> engine;
  RandomSource sharedSource;
  std::unique_ptr<ScriptedRules> rules;
  AutoMatchUi ui;
  GameLogic* gl = nullptr;
  int machinesCreated = 0;
  int goalStats = 0;
  std::vector<S> states;
};

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

TEST(NPCPartidoTable, EveryStateAcceptsExactlyItsTransitions) {
  // The row number is the state being left. Row 1, for example, is E1 and lists the ways to E2,
  // E12 and E13. A new state needs its row at the matching position.
  const std::vector<std::vector<T>> table = {
      {T::IrAE1Corriendo},
      {T::IrAE2Acciones, T::IrAE12JugadorRecibeEntrada, T::IrAE13OponenteRecibeEntrada},
      {T::IrAE3Pase, T::IrAE1Corriendo, T::IrAE4Chut},
      {T::IrAE5Interceptar, T::IrAE6PaseExitoso},
      {T::IrAE7IntencionInterceptarChut, T::IrAE8BalonLlegaAlPortero},
      {T::IrAE1Corriendo, T::IrAE3Pase},
      {T::IrAE1Corriendo},
      {T::IrAE1Corriendo, T::IrAE4Chut},
      {T::IrAE9PorteroAtaja, T::IrAE10PorteroDespeja},
      {T::IrAE16GolMarcado, T::IrAE11PorteroConBalon},
      {T::IrAE16GolMarcado, T::IrAE1Corriendo},
      {T::IrAE3Pase},
      {T::IrAE14CalcularEntrada},
      {T::IrAE14CalcularEntrada, T::IrAE1Corriendo},
      {T::IrAE1Corriendo, T::IrAE3Pase, T::IrAE4Chut, T::IrAE15ResolverEntrada},
      {T::IrAE1Corriendo, T::IrAE14CalcularEntrada},
      {T::IrAE0Reposicionar},
  };
  Engine engine;
  GameObject& obj = engine.CreateObject("NPCPartido");
  NPCPartido& npc = obj.AddComponent<NPCPartido>();
  // The engine is never stepped in this test, so the machine has not started and its states have
  // to be built by hand.
  npc.MakeFSM();
  ASSERT_EQ(npc.fsm.size(), 17u);
  EXPECT_EQ(npc.fsm.CurrentStateID(), S::E0Reposicionar);
  for (int s = 0; s < kNumMatchStates; ++s) {
    FSMStatePartido* st = npc.fsm.Get(static_cast<S>(s));
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->ID(), static_cast<S>(s));
    // Starts at -1, a value no row lists, so every state must answer it with NullStateID. The
    // state count also serves as the upper bound because transitions are numbered like the states
    // they lead to.
    for (int t = -1; t < kNumMatchStates; ++t) {
      const auto& accepted = table[static_cast<size_t>(s)];
      const bool accepts = std::find(accepted.begin(), accepted.end(), static_cast<T>(t)) != accepted.end();
      // Relies on a transition having the same number as its target. From E1, number 12 is listed
      // and must give state 12; from E2 it is not listed and must give NullStateID.
      EXPECT_EQ(st->GetOutputState(static_cast<T>(t)), accepts ? static_cast<S>(t) : S::NullStateID)
          << StateName(static_cast<S>(s)) << " / " << TransitionName(static_cast<T>(t));
    }
  }
  // A second state with an id already present is ignored.
  npc.fsm.AddState(std::make_unique<NPCPartido::E3BalonViajandoPase>(npc));
  EXPECT_EQ(npc.fsm.size(), 17u);
  EXPECT_EQ(StateName(S::E5IntencionInterceptarPase), "E5IntencionInterceptarPase");
}

TEST_F(NPCPartidoTest, RefusedTransitionRunsTheExitActionAndNullIsLoggedWithoutIt) {
  IntoPlay();
  // With no action to carry out, E2 has nowhere to go but back to open play, which the last check
  // of this test waits for.
  Decide(TiposAccion::Ninguna);
  ASSERT_EQ(npc()->CurrentStateID(), S::E2AccionesSinEntrada);
  ASSERT_TRUE(gl->tiempoParado);  // E2's entry stops the clock

  // Refused: E2 does not take the tackle transition, but its exit ran.
  npc()->SetTransition(T::IrAE12JugadorRecibeEntrada);
  EXPECT_EQ(npc()->CurrentStateID(), S::E2AccionesSinEntrada);
  // The clock running again is the visible trace of E2's exit action: it runs before the table has
  // refused the move, and nothing restores the stopped clock afterwards.
  EXPECT_FALSE(gl->tiempoParado);

  // Null: logged, no exit action, no move.
  gl->tiempoParado = true;
  LogCapture log;
  npc()->SetTransition(T::NullTransition);
  EXPECT_TRUE(log.Contains("FSM ERROR: NullTransition is not allowed for a real transition"));
  // The clock was set to stopped again just before, so an exit action run by mistake would show up
  // here as false.
  EXPECT_TRUE(gl->tiempoParado);
  EXPECT_EQ(npc()->CurrentStateID(), S::E2AccionesSinEntrada);

  // An accepted one moves on; the machine then returns to open play by itself.
  EXPECT_TRUE(UntilState(S::E1JugadorCorriendo));
  // Two entries and no more: the observer hears of accepted moves, not of the refused or the null
  // transition.
  EXPECT_EQ(states, (std::vector<S>{S::E2AccionesSinEntrada, S::E1JugadorCorriendo}));
}

TEST_F(NPCPartidoTest, QuickPassDuringATackleWinsAndTheTackleIsRefusedByE2) {
  IntoPlay();
  // The pass button and the tackle flag are both set before the next step, so the machine finds
  // them together and its order of handling decides.
  gl->playerController->BotonPaseRapidoPulsado();
  gl->iaController->accion = TiposAccion::Ninguna;
  gl->isEntrada = true;
  ASSERT_TRUE(UntilChanges(1));
  EXPECT_EQ(states.front(), S::E2AccionesSinEntrada);
  // The first change and the current state are both E2. Had the tackle been handled first, E1
  // would have accepted it and the first entry would be E12.
  EXPECT_EQ(npc()->CurrentStateID(), S::E2AccionesSinEntrada);
  EXPECT_EQ(gl->playerController->tipoAccion, TiposAccion::Pasar);
  EXPECT_FALSE(gl->tiempoParado);  // the refused tackle ran E2's exit action
}

TEST_F(NPCPartidoTest, ManualCarrierChoosesOnThePanel) {
  struct PanelCase {
    const char* name;
    bool passes;  ///< pass to a team-mate (else: continue)
    std::vector<S> expected;
    int cost;  ///< energy the carrier has lost once play runs again
  };
  const std::vector<PanelCase> cases = {
      // Continuing costs nothing; the running drain takes its 1 at once.
      {"continue", false, {S::E2AccionesSinEntrada, S::E1JugadorCorriendo}, 1},
      {"pass", true, {S::E2AccionesSinEntrada, S::E3BalonViajandoPase, S::E6PaseExitoso, S::E1JugadorCorriendo}, 5},
  };
  IntoPlay();
  // Switched on after the kick-off, which has therefore already run under automatic control.
  gl->controlManual = true;
  PlayerController& pc = *gl->playerController;
  // Both cases play on in the same match. The second starts from whatever the first left behind,
  // so each waits for open play and clears the list before it begins.
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(UntilState(S::E1JugadorCorriendo));
    states.clear();
    JugadorCampo* carrier = gl->jugadorPosesion();
    ASSERT_TRUE(carrier->isUsers());
    pc.BotonMostrarAccionesPulsado();
    ASSERT_TRUE(UntilState(S::E2AccionesSinEntrada));
    EXPECT_EQ(ui.lastPanel, ModoPanelAcciones::ElegirAccion);
    // Read once the panel is open, so energy spent running beforehand is not counted. From 80,
    // continuing would leave 79 and passing 75.
    const int energyBefore = carrier->datos->valorenergiaactual;
    // Picks 10 when 9 has the ball, so the receiver is never the carrier himself and the final
    // possession check proves something.
    JugadorCampo* receptor = User(9) == carrier ? User(10) : User(9);
    if (c.passes) {
      // Nobody on the line, so E3 goes directly to E6 without a stop in E5.
      rules->path = std::vector<JugadorCampo*>{};
      pc.tipoAccion = TiposAccion::Pasar;
      // Action and target are both in place before the button is pressed, since the press is what
      // releases the waiting machine.
      gl->jugadorObjetivoPase = receptor;  // what touching the marker does
      pc.BotonAccionPulsado(std::nullopt);
    } else {
      pc.BotonContinuarPulsado();
    }
    ASSERT_TRUE(UntilChanges(c.expected.size()));
    EXPECT_EQ(states, c.expected);
    EXPECT_EQ(carrier->datos->valorenergiaactual, energyBefore - c.cost);
    EXPECT_EQ(gl->jugadorPosesion(), c.passes ? receptor : carrier);
  }
}

// ---------------------------------------------------------------------------
// Passes and shots with opponents on the line
// ---------------------------------------------------------------------------

TEST_F(NPCPartidoTest, PassPastTwoOpponentsFreezesBothAndArrives) {
  IntoPlay();
  JugadorCampo* receptor = User(9) == gl->jugadorPosesion() ? User(10) : User(9);
  JugadorCampo* a = Cpu(5);
  JugadorCampo* b = Cpu(6);
  rules->fixReceiver = true;
  rules->receptor = receptor;
  // One interception answer is scripted per opponent on this line; both fail, so the ball must get
  // past each in turn.
  rules->path = std::vector<JugadorCampo*>{a, b};
  rules->interceptions = {false, false};
  Decide(TiposAccion::Pasar);
  // Eight changes: one for E2, an E3 and E5 pair for each of the two opponents, then E3, E6 and
  // E1.
  ASSERT_TRUE(UntilChanges(8));
  EXPECT_EQ(states, (std::vector<S>{S::E2AccionesSinEntrada, S::E3BalonViajandoPase, S::E5IntencionInterceptarPase,
                                     S::E3BalonViajandoPase, S::E5IntencionInterceptarPase, S::E3BalonViajandoPase,
                                     S::E6PaseExitoso, S::E1JugadorCorriendo}));
  EXPECT_EQ(rules->interceptCalls, 2);
  EXPECT_TRUE(a->esperandoIndividualmente);
  EXPECT_TRUE(b->esperandoIndividualmente);
  EXPECT_EQ(gl->jugadorPosesion(), receptor);
  EXPECT_TRUE(gl->oponentesEnTrayectoriaPase.empty());
}

TEST_F(NPCPartidoTest, ShotBlockedByTheThirdOfThreeBlockers) {
  IntoPlay();
  JugadorCampo* shooter = gl->jugadorPosesion();
  JugadorCampo* a = Cpu(3);
  JugadorCampo* b = Cpu(4);
  JugadorCampo* c = Cpu(5);
  rules->path = std::vector<JugadorCampo*>{a, b, c};
  rules->interceptions = {false, false, true};
  Decide(TiposAccion::Chutar);
  // Eight changes again: E2, three pairs of E4 and E7, and E1 once the third blocker has the ball.
  ASSERT_TRUE(UntilChanges(8));
  EXPECT_EQ(states, (std::vector<S>{S::E2AccionesSinEntrada, S::E4BalonViajandoChutar,
                                     S::E7IntencionInterceptarChut, S::E4BalonViajandoChutar,
                                     S::E7IntencionInterceptarChut, S::E4BalonViajandoChutar,
                                     S::E7IntencionInterceptarChut, S::E1JugadorCorriendo}));
  EXPECT_EQ(gl->jugadorPosesion(), c);
  EXPECT_TRUE(a->esperandoIndividualmente);
  EXPECT_TRUE(b->esperandoIndividualmente);
  EXPECT_FALSE(c->esperandoIndividualmente);
  // The shooter lost the ball, so he is frozen like the two beaten blockers. The blocker who won
  // it must stay free, as he is now the carrier.
  EXPECT_TRUE(shooter->esperandoIndividualmente);
}

// ---------------------------------------------------------------------------
// The keeper
// ---------------------------------------------------------------------------

TEST_F(NPCPartidoTest, UsersKeeperWaitsInE8UntilTheUserActs) {
  IntoPlay();
  gl->controlManual = true;
  // The shot has to come from the CPU side, so that the goal under attack is the one the user's
  // keeper defends.
  gl->SetJugadorPosesion(Cpu(9));
  rules->path = std::vector<JugadorCampo*>{};
  rules->saves = {true};
  Decide(TiposAccion::Chutar);
  // The panel count is checked as well, so the initial value of `lastPanel` cannot satisfy the
  // wait.
  ASSERT_TRUE(Until([&] { return ui.panelsOpened > 0 && ui.lastPanel == ModoPanelAcciones::PorteroDefendiendo; }));
  ASSERT_EQ(npc()->CurrentStateID(), S::E8BalonLlegaAlPortero);

  // Nothing moves, and the clock stays stopped, however long the user takes.
  Watchdog watchdog(5.0);
  const int minute = gl->tiempoPartido;
  // These 512 steps have to cover more simulated time than the watchdog's limit of 5 seconds, or
  // it would not report a stall below. Shortening the loop or the step can break that.
  for (int i = 0; i < 8 * 64; ++i) {
    Step();
    watchdog.Check(*gl, engine->clock().time);
  }
  EXPECT_EQ(npc()->CurrentStateID(), S::E8BalonLlegaAlPortero);
  EXPECT_TRUE(gl->tiempoParado);
  EXPECT_EQ(gl->tiempoPartido, minute);
  EXPECT_EQ(npc()->currentWait(), "flag botonAccionPulsado");
  // A wait that outlives its limit is reported with the state, the wait and the clips.
  EXPECT_TRUE(watchdog.stalled());
  EXPECT_NE(watchdog.report().find("E8BalonLlegaAlPortero"), std::string::npos) << watchdog.report();
  EXPECT_NE(watchdog.report().find("botonAccionPulsado"), std::string::npos) << watchdog.report();
  EXPECT_NE(watchdog.report().find("playing PorteroQuieto"), std::string::npos) << watchdog.report();

  // The choice comes before the press, because the press ends the wait and the machine then acts
  // on the stored action.
  gl->playerController->tipoAccion = TiposAccion::PorteroAtajar;
  gl->playerController->BotonAccionPulsado(std::nullopt);
  ASSERT_TRUE(UntilState(S::E11PorteroConBalon));
  EXPECT_EQ(gl->jugadorPosesion(), User(1));
  EXPECT_TRUE(gl->latieneportero);
}

// One combination of the keeper's choice and the contest's result, with the states that must
// follow. `expected` also steers the checks: its last entry tells whether possession or the score
// is examined.
struct KeeperCase {
  const char* name;
  bool clears;  ///< the CPU keeper chooses to clear (else to catch)
  bool keeperWins;     ///< the keeper wins the contest
  std::vector<S> expected;
  bool ballToReceiver;  ///< after a clearance the picked player carries
};

class KeeperOutcomeTest : public NPCPartidoTest, public ::testing::WithParamInterface<KeeperCase> {};

TEST_P(KeeperOutcomeTest, CatchAndClearanceOutcomes) {
  const KeeperCase& testCase = GetParam();
  IntoPlay();
  // High draws make the CPU keeper clear and low ones make him catch, so the choice still passes
  // through the real controller logic.
  FixedDraws draws(testCase.clears);
  gl->iaController->SetDraws(&draws);
  JugadorCampo* receptor = Cpu(4);
  rules->fixReceiver = true;
  rules->receptor = receptor;
  rules->path = std::vector<JugadorCampo*>{};
  rules->saves = {testCase.keeperWins};
  const int goalsBefore = gl->golesJugador;
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(UntilChanges(testCase.expected.size()));
  // Compares just the leading states, since the list may already be longer than expected when the
  // wait ends.
  const std::vector<S> seen(states.begin(), states.begin() + static_cast<long>(testCase.expected.size()));
  EXPECT_EQ(seen, testCase.expected);
  const S last = testCase.expected.back();
  if (last == S::E11PorteroConBalon) {
    EXPECT_EQ(gl->jugadorPosesion(), Cpu(1));
  }
  if (testCase.ballToReceiver) {
    EXPECT_EQ(gl->jugadorPosesion(), receptor);
    EXPECT_TRUE(gl->porteroensuelo);  // a clearance leaves the keeper down
  }
  if (last == S::E16Gol) {
    // The goal is not yet counted when E16 begins, so the score is read after the machine has
    // moved on to E0.
    ASSERT_TRUE(UntilState(S::E0Reposicionar));
    EXPECT_EQ(gl->golesJugador, goalsBefore + 1);
    EXPECT_FALSE(gl->porteroensuelo);
  }
  // `draws` is a local that dies with the test body, while the controller lives until TearDown, so
  // the pointer is taken back first.
  gl->iaController->SetDraws(nullptr);
}

// Covers both choices with both results. The names come from the table and must stay unique and
// alphanumeric, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Keeper, KeeperOutcomeTest,
    ::testing::Values(
        KeeperCase{"CatchHolds", false, true,
                    {S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero, S::E9PorteroAtaja,
                     S::E11PorteroConBalon},
                    false},
        KeeperCase{"CatchFails", false, false,
                    {S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero, S::E9PorteroAtaja,
                     S::E16Gol},
                    false},
        KeeperCase{"ClearanceWorks", true, true,
                    {S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero,
                     S::E10PorteroDespeja, S::E1JugadorCorriendo},
                    true},
        KeeperCase{"ClearanceFails", true, false,
                    {S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero,
                     S::E10PorteroDespeja, S::E16Gol},
                    false}),
    [](const ::testing::TestParamInfo<KeeperCase>& i) { return std::string(i.param.name); });

TEST_F(NPCPartidoTest, KeeperWithNoTeamMateAheadStillPassesToSomeone) {
  IntoPlay();
  FixedDraws draws(false);  // the keeper catches
  gl->iaController->SetDraws(&draws);
  rules->fixReceiver = true;
  rules->receptor = nullptr;  // no search finds anyone
  rules->path = std::vector<JugadorCampo*>{};
  rules->saves = {true};
  Decide(TiposAccion::Chutar);
  // The wait runs to E6, past the keeper holding the ball in E11 and the pass in E3, because by
  // then a receiver must have been chosen.
  ASSERT_TRUE(UntilState(S::E6PaseExitoso, 30.0));
  ASSERT_NE(gl->jugadorObjetivoPase, nullptr);
  EXPECT_FALSE(gl->jugadorObjetivoPase->isKeeper());
  EXPECT_EQ(gl->jugadorObjetivoPase->idEquipo(), Cpu(1)->idEquipo());
  ASSERT_TRUE(UntilState(S::E1JugadorCorriendo));
  EXPECT_EQ(gl->jugadorPosesion(), gl->jugadorObjetivoPase);
  gl->iaController->SetDraws(nullptr);
}

TEST_F(NPCPartidoTest, ClearanceWithNobodyInTheWindowStillFindsACarrier) {
  IntoPlay();
  FixedDraws draws(true);  // the keeper clears
  gl->iaController->SetDraws(&draws);
  rules->fixReceiver = true;
  rules->receptor = nullptr;
  rules->path = std::vector<JugadorCampo*>{};
  rules->saves = {true};
  Decide(TiposAccion::Chutar);
  // The five changes are E2, E4, E8, E10 and E1; reaching the last shows that play resumed
  // although the search returned null.
  ASSERT_TRUE(UntilChanges(5));
  EXPECT_EQ(states.back(), S::E1JugadorCorriendo);
  ASSERT_NE(gl->jugadorPosesion(), nullptr);
  EXPECT_FALSE(gl->jugadorPosesion()->isKeeper());
  gl->iaController->SetDraws(nullptr);
}

// ---------------------------------------------------------------------------
// Duels
// ---------------------------------------------------------------------------

TEST_F(NPCPartidoTest, ThreeTacklersTheCarrierBeatsTwoAndLosesToTheThird) {
  IntoPlay();
  JugadorCampo* carrier = gl->jugadorPosesion();
  ListaJugadoresCercanos& tacklers = carrier->listaJugadoresQueEntran;
  // Emptied first because the list holds three at most and sorts by distance: a rival already in
  // it could push out one of those added here.
  tacklers.Clear();
  tacklers.Add(Cpu(6));
  tacklers.Add(Cpu(7));
  tacklers.Add(Cpu(8));
  ASSERT_EQ(tacklers.Count(), 3);
  // Read back instead of assumed, since the list orders the tacklers by distance and not by the
  // order in which they were added.
  const std::vector<JugadorCampo*> order = tacklers.items();
  rules->duels = {false, false, true};
  npc()->SetTransition(T::IrAE12JugadorRecibeEntrada);
  // No step has run yet, so this shows that entering E12 fills the duel queue from the carrier's
  // list at once.
  ASSERT_EQ(gl->oponentesQueEntran.size(), 3u);
  // One change for E12, a pair of E14 and E15 for each of the three tacklers, and a last one back
  // to E1, which makes eight.
  ASSERT_TRUE(UntilChanges(8));
  EXPECT_EQ(states, (std::vector<S>{S::E12JugadorRecibeEntrada, S::E14CalcularEntrada, S::E15ResolverEntrada,
                                     S::E14CalcularEntrada, S::E15ResolverEntrada, S::E14CalcularEntrada,
                                     S::E15ResolverEntrada, S::E1JugadorCorriendo}));
  EXPECT_EQ(gl->jugadorPosesion(), order[2]);
  EXPECT_TRUE(order[0]->esperandoIndividualmente);
  EXPECT_TRUE(order[1]->esperandoIndividualmente);
  EXPECT_TRUE(carrier->esperandoIndividualmente);
  EXPECT_TRUE(gl->oponentesQueEntran.empty());
}

TEST_F(NPCPartidoTest, TacklerThatLeftThePitchIsSkipped) {
  IntoPlay();
  JugadorCampo* carrier = gl->jugadorPosesion();
  JugadorCampo* first = Cpu(6);
  gl->oponentesQueEntran.push_back({nullptr, TiposAccion::Entrada, std::nullopt});
  gl->oponentesQueEntran.push_back({first, TiposAccion::Aguantar, std::nullopt});
  // The queue was filled by hand above, so the carrier's own list is emptied to keep E12 from
  // adding further tacklers.
  carrier->listaJugadoresQueEntran.Clear();
  // One answer for two queue entries: the null one must be passed over without using it up.
  rules->duels = {false};
  // Straight into the duel queue from E12's successor: E1 -> E12 -> E14.
  npc()->SetTransition(T::IrAE12JugadorRecibeEntrada);
  ASSERT_TRUE(UntilState(S::E1JugadorCorriendo, 30.0));
  EXPECT_EQ(gl->jugadorPosesion(), carrier);
  EXPECT_TRUE(rules->duels.empty());  // only the live tackler was resolved
}

// ---------------------------------------------------------------------------
// Goals
// ---------------------------------------------------------------------------

class GoalTest : public NPCPartidoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GoalTest, ScoreCountsAfterTheCelebrationAndTheConcedingElevenKicksOff) {
  const bool userScores = GetParam();
  IntoPlay();
  FixedDraws draws(false);
  gl->iaController->SetDraws(&draws);
  // The user's side has the ball after the first kick-off, so possession needs changing just for
  // the CPU's goal.
  if (!userScores) gl->SetJugadorPosesion(Cpu(9));
  rules->path = std::vector<JugadorCampo*>{};
  rules->saves = {false};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(UntilState(S::E16Gol));
  AnimacionBase* celebration = userScores ? gl->aniManager->marcarGol : gl->aniManager->meMarcanGol;
  bool started = false;
  ASSERT_TRUE(Until([&] {
    // The score is looked at before `started` is updated, so the clip must have been seen in an
    // earlier check than the goal. A score that changes in the same step as the clip starts fails
    // the test.
    if (gl->golesJugador + gl->golesCPU > 0) {
      EXPECT_TRUE(started) << "score changed before the celebration clip started";
      return true;
    }
    started = started || gl->aniManager->playing() == celebration;
    return false;
  }));
  EXPECT_EQ(gl->golesJugador, userScores ? 1 : 0);
  EXPECT_EQ(gl->golesCPU, userScores ? 0 : 1);
  ASSERT_TRUE(UntilState(S::E0Reposicionar));
  // The side that conceded restarts through its number 11. Possession is checked again in E1 to
  // show that the kick-off itself does not change it.
  EXPECT_EQ(gl->jugadorPosesion(), userScores ? Cpu(11) : User(11));
  ASSERT_TRUE(UntilState(S::E1JugadorCorriendo));
  EXPECT_EQ(gl->jugadorPosesion(), userScores ? Cpu(11) : User(11));
  // The statistic counts the user's goals alone, so a CPU goal must leave it at 0.
  EXPECT_EQ(goalStats, userScores ? 1 : 0);
  gl->iaController->SetDraws(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "UserScores" : "CpuScores"; });

// ---------------------------------------------------------------------------
// The whistle
// ---------------------------------------------------------------------------

TEST_F(NPCPartidoTest, HalfTimeDuringAPassStopsTheOldMachineAndANewOneKicksOff) {
  IntoPlay();
  // The clock is moved to the end of the half before the pass, so the whistle comes at the
  // machine's next check for it, in the middle of the move.
  gl->tiempoPartido = 45;
  JugadorCampo* receptor = User(9) == gl->jugadorPosesion() ? User(10) : User(9);
  rules->fixReceiver = true;
  rules->receptor = receptor;
  rules->path = std::vector<JugadorCampo*>{Cpu(5)};
  rules->interceptions = {true};
  Decide(TiposAccion::Pasar);
  ASSERT_TRUE(Until([&] { return gl->esDescanso; }));
  // E3's exit blew the whistle: E5 showed its intention clip but rolled nothing.
  EXPECT_EQ(states, (std::vector<S>{S::E2AccionesSinEntrada, S::E3BalonViajandoPase, S::E5IntencionInterceptarPase}));
  // A successful interception was scripted, yet it must not even be asked for once the half is
  // over.
  EXPECT_EQ(rules->interceptCalls, 0);
  EXPECT_EQ(npc(), nullptr);
  StepSeconds(1.0);
  EXPECT_EQ(states.size(), 3u);  // the removed machine never moves again

  // Both conditions are needed: the count shows that a second machine was made, and the pointer
  // that it is in place and alive.
  ASSERT_TRUE(Until([&] { return machinesCreated == 2 && npc() != nullptr; }, 60.0));
  // The fresh machine starts over in E0 (built when it starts).
  ASSERT_TRUE(UntilState(S::E0Reposicionar, 1.0));
  ASSERT_TRUE(UntilState(S::E1JugadorCorriendo));
  EXPECT_EQ(gl->numeroParte, 2);
  // The second half belongs to the CPU side, whose number 8 takes the kick-off.
  EXPECT_EQ(gl->jugadorPosesion(), Cpu(8));
  EXPECT_FALSE(gl->esDescanso);
}

TEST_F(NPCPartidoTest, HalfTimeDuringAClearanceGivesTheBallButNoTransition) {
  IntoPlay();
  gl->tiempoPartido = 45;
  FixedDraws draws(true);  // the keeper clears
  gl->iaController->SetDraws(&draws);
  JugadorCampo* receptor = Cpu(4);
  rules->fixReceiver = true;
  rules->receptor = receptor;
  rules->path = std::vector<JugadorCampo*>{};
  rules->saves = {true};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(Until([&] { return gl->esDescanso; }));
  // Possession changes although the half has ended; what the whistle holds back is the move to E1,
  // so E10 stays the last state recorded.
  EXPECT_EQ(gl->jugadorPosesion(), receptor);
  EXPECT_EQ(states, (std::vector<S>{S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero,
                                     S::E10PorteroDespeja}));
  // Given back before the break is played through, so the second half uses the controller's
  // ordinary draws.
  gl->iaController->SetDraws(nullptr);
  ASSERT_TRUE(Until([&] { return machinesCreated == 2 && npc() != nullptr; }, 60.0));
  ASSERT_TRUE(UntilState(S::E1JugadorCorriendo));
  EXPECT_EQ(gl->numeroParte, 2);
}

TEST_F(NPCPartidoTest, NothingMovesAfterFullTime) {
  IntoPlay();
  gl->numeroParte = 2;
  // Second half and minute 90 together make the next whistle the final one, where minute 45 in the
  // tests above leads to the break.
  gl->tiempoPartido = 90;
  rules->path = std::vector<JugadorCampo*>{Cpu(3)};
  rules->interceptions = {true};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(Until([&] { return gl->esFinPartido; }));
  // Taken at the moment the match ends, so any change during the following five seconds would make
  // the later count differ.
  const size_t seen = states.size();
  EXPECT_EQ(states.back(), S::E7IntencionInterceptarChut);  // the block's guard ended the match
  StepSeconds(5.0);
  EXPECT_EQ(states.size(), seen);
  EXPECT_EQ(npc(), nullptr);
}

}  // namespace
}  // namespace cancha
