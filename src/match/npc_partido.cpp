// The match event machine: the generic frame (table, driver, conventions)
// and the states of open play, E0 to E6. The shot and keeper states live in
// npc_tiro_portero.cpp, the duel and goal states in npc_entrada_gol.cpp.

#include "match/npc_partido.h"

#include <algorithm>
#include <array>
#include <limits>

#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/match_ui.h"
#include "match/player_controller.h"
#include "match/portero_campo.h"
#include "match/contest_rules.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/physics/trigger_circle.h"

namespace cancha {

namespace {

using T = TransitionPartido;
using S = StateIDPartido;

// Indexed by the numeric value of StateIDPartido, so the order must follow the enum: entry 5 is
// the name of state 5. A state added to the enum needs its name in the same place here. The
// array's size comes from kNumMatchStates, so a forgotten entry would compile and leave an empty
// name at the end.
constexpr std::array<std::string_view, kNumMatchStates> kStateNames = {
    "E0Reposicionar",          "E1JugadorCorriendo",         "E2AccionesSinEntrada",
    "E3BalonViajandoPase",     "E4BalonViajandoChutar",      "E5IntencionInterceptarPase",
    "E6PaseExitoso",           "E7IntencionInterceptarChut", "E8BalonLlegaAlPortero",
    "E9PorteroAtaja",          "E10PorteroDespeja",          "E11PorteroConBalon",
    "E12JugadorRecibeEntrada", "E13OponenteRecibeEntrada",   "E14CalcularEntrada",
    "E15ResolverEntrada",      "E16Gol",
};

// Indexed by the numeric value of TransitionPartido, under the same ordering rule as the state
// names.
constexpr std::array<std::string_view, kNumMatchStates> kTransitionNames = {
    "IrAE0Reposicionar",
    "IrAE1Corriendo",
    "IrAE2Acciones",
    "IrAE3Pase",
    "IrAE4Chut",
    "IrAE5Interceptar",
    "IrAE6PaseExitoso",
    "IrAE7IntencionInterceptarChut",
    "IrAE8BalonLlegaAlPortero",
    "IrAE9PorteroAtaja",
    "IrAE10PorteroDespeja",
    "IrAE11PorteroConBalon",
    "IrAE12JugadorRecibeEntrada",
    "IrAE13OponenteRecibeEntrada",
    "IrAE14CalcularEntrada",
    "IrAE15ResolverEntrada",
    "IrAE16GolMarcado",
};

}  // namespace

std::string_view StateName(StateIDPartido id) {
  const int i = static_cast<int>(id);
  // Covers the null id (-1) and any integer cast from outside 0 to 16, so the lookup below stays
  // inside the array.
  if (i < 0 || i >= kNumMatchStates) return "NullStateID";
  return kStateNames[static_cast<size_t>(i)];
}

std::string_view TransitionName(TransitionPartido t) {
  const int i = static_cast<int>(t);
  if (i < 0 || i >= kNumMatchStates) return "NullTransition";
  return kTransitionNames[static_cast<size_t>(i)];
}

// The table is built once, on the first call, and handed out by reference. MakeFSM reads it to
// register the transitions, so allowing a new move means adding it here. Loops are spelled out on
// both sides: E3 leads to E5 and E5 back to E3, once for each opponent in the way of a pass.
const std::vector<TransitionPartido>& AcceptedTransitions(StateIDPartido id) {
  static const std::array<std::vector<TransitionPartido>, kNumMatchStates> kTransitionsByState = {{
      /* E0  */ {T::IrAE1Corriendo},
      /* E1  */ {T::IrAE2Acciones, T::IrAE12JugadorRecibeEntrada, T::IrAE13OponenteRecibeEntrada},
      /* E2  */ {T::IrAE3Pase, T::IrAE1Corriendo, T::IrAE4Chut},
      /* E3  */ {T::IrAE5Interceptar, T::IrAE6PaseExitoso},
      /* E4  */ {T::IrAE7IntencionInterceptarChut, T::IrAE8BalonLlegaAlPortero},
      /* E5  */ {T::IrAE1Corriendo, T::IrAE3Pase},
      /* E6  */ {T::IrAE1Corriendo},
      /* E7  */ {T::IrAE1Corriendo, T::IrAE4Chut},
      /* E8  */ {T::IrAE9PorteroAtaja, T::IrAE10PorteroDespeja},
      /* E9  */ {T::IrAE16GolMarcado, T::IrAE11PorteroConBalon},
      /* E10 */ {T::IrAE16GolMarcado, T::IrAE1Corriendo},
      /* E11 */ {T::IrAE3Pase},
      /* E12 */ {T::IrAE14CalcularEntrada},
      /* E13 */ {T::IrAE14CalcularEntrada, T::IrAE1Corriendo},
      /* E14 */ {T::IrAE1Corriendo, T::IrAE3Pase, T::IrAE4Chut, T::IrAE15ResolverEntrada},
      /* E15 */ {T::IrAE1Corriendo, T::IrAE14CalcularEntrada},
      /* E16 */ {T::IrAE0Reposicionar},
  }};
  // Static because the function returns a reference: a local empty vector would be gone by the
  // time the caller reads it.
  static const std::vector<TransitionPartido> kNoTransitions;
  const int i = static_cast<int>(id);
  if (i < 0 || i >= kNumMatchStates) return kNoTransitions;
  return kTransitionsByState[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------------------
// FSMPartido
// ---------------------------------------------------------------------------

FSMPartido::FSMPartido()
    : fsm_({/*runEntryExit=*/true, std::string(NULL_TRANSITION_MESSAGE)}) {}

void FSMPartido::AddState(std::unique_ptr<FSMStatePartido> s) { fsm_.AddState(std::move(s)); }

void FSMPartido::DeleteState(StateIDPartido id) { fsm_.DeleteState(id); }

void FSMPartido::PerformTransition(TransitionPartido trans) { fsm_.PerformTransition(trans); }

// ---------------------------------------------------------------------------
// NPCPartido: building and driving
// ---------------------------------------------------------------------------

NPCPartido::NPCPartido() = default;
NPCPartido::~NPCPartido() = default;

void NPCPartido::Awake() { gl_ = Game().FindPart<GameLogic>(); }

void NPCPartido::Start() {
  // Second lookup, for the case where Awake did not find the controller.
  if (!gl_) gl_ = Game().FindPart<GameLogic>();
  // A skipped match is settled by the controller alone; no machine runs.
  if (!gl_ || gl_->config.partidoSaltado) return;
  MakeFSM();
  // The first state becomes current without a transition, so OnEnterState does not run for it and
  // its start time has to be set by hand.
  stateStart_ = engine().clock().time;
  fsmRunning_ = true;
  StartRoutine(UpdateFSM());
}

void NPCPartido::OnDestroy() { fsmRunning_ = false; }

// Registers each state together with its row of AcceptedTransitions. E0 must be added first,
// because the first state added becomes the current one. It does so without its entry action, so
// E0's InitState does not run when the machine starts, only when a goal leads back to it.
void NPCPartido::MakeFSM() {
  auto withTransitions = [](std::unique_ptr<FSMStatePartido> s) {
    for (TransitionPartido t : AcceptedTransitions(s->ID())) {
      // The target state is the transition's own number: IrAE5Interceptar is 5 and leads to
      // E5IntencionInterceptarPase, also 5. This holds only while both enums keep the same
      // numbering.
      s->AddTransition(t, static_cast<StateIDPartido>(static_cast<int>(t)));
    }
    return s;
  };
  // Starts from an empty machine. AddState ignores an id already present, so on a second call the
  // new states would otherwise be dropped and the old ones kept.
  fsm = FSMPartido();
  fsm.AddState(withTransitions(std::make_unique<E0Reposicionar>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E1JugadorCorriendo>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E2AccionesSinEntrada>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E3BalonViajandoPase>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E4BalonViajandoChutar>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E5OponenteIntentandoInterceptar>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E6PaseExitoso>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E7IntencionInterceptarChut>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E8BalonLlegaAlPortero>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E9PorteroAtaja>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E10PorteroDespeja>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E11PorteroConBalon>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E12JugadorRecibeEntrada>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E13OponenteRecibeEntrada>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E14CalcularEntrada>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E15ResolverEntrada>(*this)));
  fsm.AddState(withTransitions(std::make_unique<E16Gol>(*this)));
  // Does by hand what OnEnterState does for later states, so that the first real transition is
  // seen as a change and a recording begins with E0. The observer is not told about this first
  // state.
  debugState = fsm.CurrentStateID();
  lastState_ = debugState;
  if (record_) visited_.push_back(debugState);
}

void NPCPartido::SetTransition(TransitionPartido t) {
  // Once the whistle has removed this machine, nothing moves: the half-time
  // routine owns the pitch and a fresh machine takes over the next half.
  if (isDestroyed()) return;
  fsm.PerformTransition(t);
  // A refused transition leaves the id as it was, so only a real change is recorded and reported.
  // By now the old state's exit action and the new state's entry action have both run, so the
  // observer sees the new state already set up.
  if (fsm.CurrentStateID() != lastState_) OnEnterState();
}

void NPCPartido::OnEnterState() {
  lastState_ = fsm.CurrentStateID();
  stateStart_ = engine().clock().time;
  if (record_) visited_.push_back(lastState_);
  if (observer_) observer_(MatchStateChange{stateStart_, lastState_});
}

// One cycle of the machine. Reason may take many frames, since it is awaited to its end, and the
// pause is counted from there; CYCLE_PERIOD is therefore the gap between cycles, not their rate.
Routine NPCPartido::UpdateFSM() {
  if (FSMStatePartido* s = fsm.CurrentState()) co_await s->Reason(*this);
  // Read again, because Reason may have changed the state: Act and debugState then belong to the
  // new state, whose own Reason first runs in the next cycle.
  if (FSMStatePartido* s = fsm.CurrentState()) {
    s->Act();
    debugState = s->ID();
  }
  co_await WaitSeconds{CYCLE_PERIOD};
  // A fresh driver for the next cycle; this one ends here.
  StartRoutine(UpdateFSM());
}

// Rules set from outside win. Otherwise one ContestRules is created at the first request and kept,
// so all states of this machine share the same object.
ContestRules& NPCPartido::rules() {
  if (externalRules_) return *externalRules_;
  if (!ownRules_) ownRules_ = std::make_unique<ContestRules>();
  return *ownRules_;
}

// This accessor and those below dereference without a test, so the controller must have its parts
// in place before a state runs.
IAController& NPCPartido::ia() const { return *gl_->iaController; }
PlayerController& NPCPartido::pc() const { return *gl_->playerController; }
MatchUi& NPCPartido::gui() const { return gl_->gui(); }
AnimationManager& NPCPartido::ani() const { return *gl_->aniManager; }

// ---------------------------------------------------------------------------
// Conventions shared by the states
// ---------------------------------------------------------------------------

void NPCPartido::MarkWait(std::string what) {
  wait_ = std::move(what);
  waitStart_ = engine().clock().time;
}

void NPCPartido::EndWait() { wait_.clear(); }

// A notice that is already there is taken at once, without a pause and without marking a wait.
// Otherwise the wait is labelled, so that currentWait and waitStart can tell what the machine is
// held up by.
Routine NPCPartido::WaitForNotice(AnimClip clip) {
  if (gl_->ConsumirAviso(clip)) co_return;
  MarkWait("aviso " + std::string(AnimClipName(clip)));
  // The scheduler looks for the notice itself; this resumes once it is there.
  co_await PollEvery{POLL_PERIOD, [this, clip] { return gl_->HasNotice(clip); }};
  // The poll only looks at the notice. It is taken here, so that it cannot also satisfy a later
  // wait for the same clip.
  gl_->ConsumirAviso(clip);
  EndWait();
}

// The flag is read and cleared in one step, so the reading that returns true is the one that ends
// the wait. Unlike WaitForNotice, nothing is read again after resuming: a second reading would
// find the flag already cleared.
Routine NPCPartido::WaitForFlag(std::string label, std::function<bool()> read) {
  if (read()) co_return;
  MarkWait("flag " + label);
  // The scheduler checks the flag itself; this resumes once it is set.
  co_await PollEvery{POLL_PERIOD, read};
  EndWait();
}

Routine NPCPartido::Esperar(std::string label, float seconds) {
  MarkWait(std::move(label));
  co_await WaitSeconds{seconds};
  EndWait();
}

void NPCPartido::Queue(AnimClip clip, JugadorCampo* jc, int numeroDefensas,
                         const std::optional<Habilidad>& habilidad) {
  if (gl_->aniManager) gl_->aniManager->EncolarAnimacion(clip, jc, numeroDefensas, std::nullopt, habilidad);
}

void NPCPartido::Charge(JugadorCampo* jc, int amount, const std::optional<Habilidad>& power) {
  if (jc) jc->GastaEnergia(amount, power);
}

void NPCPartido::Freeze(JugadorCampo* jc) {
  if (jc) jc->CongelarsePorRegate();
}

// Shortens the path on each failed attempt, and the loop between the travelling state and the
// interception state ends because of it. If the beaten opponent stayed in the list, the next cycle
// would pick him again. Without a given opponent the front entry goes instead, since that is the
// one the travelling state picked.
void NPCPartido::MoveBeatenOpponentAside(GameLogic& g, JugadorCampo* op) {
  auto& path = g.oponentesEnTrayectoriaPase;
  if (op) {
    path.erase(std::remove(path.begin(), path.end(), op), path.end());
  } else if (!path.empty()) {
    path.erase(path.begin());
  }
  Freeze(op);
}

void NPCPartido::GiveBall(JugadorCampo* jc) {
  gl_->CambiarAudioAtaqueDefensa(jc, false);
  gl_->SetJugadorPosesion(jc);
}

void NPCPartido::EnableCpuColliders() {
  for (JugadorCampo* j : gl_->jugadoresEquipoCPU) {
    // Players who wait individually, and number 1, keep their collider as it is.
    if (!j || j->esperandoIndividualmente || j->numerocampo() == 1) continue;
    if (TriggerCircle* e = j->sphere()) e->SetColliderEnabled(true);
  }
}

std::vector<JugadorCampo*> NPCPartido::OpponentsOnPath(JugadorCampo* origen, JugadorCampo* destino) {
  // Without an origin the list is empty, which E3 and E4 read as a free path.
  if (!origen) return {};
  return rules().CalcularOponentesEnTrayectoria(*origen, destino);
}

void NPCPartido::GuardHalfEnd() { gl_->CompruebaFinParte(); }

bool NPCPartido::FinalWhistle() const {
  // Full time stops the machine as surely as half time does.
  return gl_->esDescanso || gl_->esFinPartido || isDestroyed();
}

bool NPCPartido::UserTeamHasBall() const { return gl_->idEquipoPosesion() == ID_EQUIPO_JUGADOR; }

// False in one case only: the user's team has the ball under manual control. A CPU carrier gives
// true whatever the control mode.
bool NPCPartido::DecideLaCPU() const { return !UserTeamHasBall() || !gl_->controlManual; }

// Single pass that keeps the best candidate so far. With a frozen player at distance 3, then free
// ones at 12 and 8, the frozen one is taken first, gives way to 12 because that player is free,
// and 12 gives way to 8. A frozen player at 1 coming later would not displace the free one.
// Returns null when no candidate passes the filter.
JugadorCampo* NPCPartido::FallbackReceiver(JugadorCampo* origen,
                                            const std::vector<JugadorCampo*>& candidates) {
  if (!origen) return nullptr;
  JugadorCampo* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  bool bestFree = false;
  for (JugadorCampo* c : candidates) {
    if (!c || c == origen || c->isKeeper() || c->isDestroyed()) continue;
    const bool isFree = !c->esperandoIndividualmente;
    const float d = Vec2::Distance(origen->posicion(), c->posicion());
    // A free player beats a frozen one; among equals the nearer wins, ties
    // keep list order.
    if (!best || (isFree && !bestFree) || (isFree == bestFree && d < bestDist)) {
      best = c;
      bestDist = d;
      bestFree = isFree;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// E0 Reposicionar: reposition and kick-off
// ---------------------------------------------------------------------------

NPCPartido::E0Reposicionar::E0Reposicionar(NPCPartido& npc) : FSMStatePartido(S::E0Reposicionar, npc) {}

// Clears what the last play left behind: used powers, pass targets, notices and an old press of
// the kick-off button, which would otherwise answer the wait in Reason before the user has pressed
// anything.
void NPCPartido::E0Reposicionar::InitState() {
  GameLogic& g = npc_.gl();
  npc_.ia().habilidadUsada.reset();
  npc_.pc().habilidadUsada.reset();
  g.jugadorObjetivoPase = nullptr;
  g.jugadorObjetivoPaseUI = nullptr;
  g.ResetAvisos();
  npc_.pc().ClearKickOffButton();
}

Routine NPCPartido::E0Reposicionar::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  co_await NextFrame{};
  // Needed here as well as in InitState, because the entry action does not run for a machine's
  // first kick-off. A leftover notice would let the waits below pass too early.
  g.ResetAvisos();
  if (g.aniManager) g.aniManager->ResetearCola();
  npc.Queue(g.tiempoPartido != 0 ? AnimClip::CampoScroll01 : AnimClip::CampoScroll01PrimeraVez);
  // Both clips are awaited under the same notice, so the first-time clip must raise CampoScroll01
  // too.
  co_await npc.WaitForNotice(AnimClip::CampoScroll01);
  g.tiempoParado = true;
  g.ReposicionaJugadores();
  // Three outcomes. Manual control shows the button, except while esDescanso is still set, when
  // the press is made by code. Automatic control also presses by code once the clock has moved:
  // after a goal at minute 30 play restarts by itself, while at time 0 the button is shown.
  if (g.controlManual && !g.esDescanso) {
    npc.gui().ShowBotonSacar(true);
  } else if (g.controlManual || g.tiempoPartido != 0) {
    npc.pc().BotonSacarPulsado();
  } else {
    // Automatic control at the first kick-off still waits for the button.
    npc.gui().ShowBotonSacar(true);
  }
  PlayerController& pc = npc.pc();
  co_await npc.WaitForFlag("botonSacarPulsado", [&pc] { return pc.botonSacarPulsado(); });
  npc.gui().HideIdleJoystick();
  g.CambiarAudioAtaqueDefensa(g.jugadorPosesion(), true);
  g.Sacar();
  g.tiempoParado = false;
  co_await npc.WaitForNotice(AnimClip::CorrerFrente);
  // The switch to E1 is complete when this call returns, though this routine of the old state
  // still has a line to run.
  npc.SetTransition(T::IrAE1Corriendo);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E1 JugadorCorriendo: the carrier runs
// ---------------------------------------------------------------------------

NPCPartido::E1JugadorCorriendo::E1JugadorCorriendo(NPCPartido& npc)
    : FSMStatePartido(S::E1JugadorCorriendo, npc) {}

// Clears the tackle and pass data of the previous play, then sets up the controls by who decides.
// With manual control and the ball, the user gets the actions button and the CPU may not think. In
// the other two cases puedePensar is set, and the quick buttons show only if the user's team has
// the ball.
void NPCPartido::E1JugadorCorriendo::InitState() {
  GameLogic& g = npc_.gl();
  IAController& ia = npc_.ia();
  // The break ends here rather than at the kick-off, because E0 still reads this flag to decide
  // how the ball is put in play.
  g.esDescanso = false;
  ia.habilidadUsada.reset();
  npc_.pc().habilidadUsada.reset();
  g.SetCorriendoFrente(true);
  npc_.gui().ShowPanelRadar();

  g.oponentesQueEntran.clear();
  g.oponenteActual = nullptr;
  npc_.pc().ClearQuickPassButton();
  npc_.gui().LimpiarOponentesRadar();
  g.oponentesEnTrayectoriaPase.clear();

  g.SetEsperando(false);
  g.tiempoParado = false;

  if (npc_.UserTeamHasBall()) {
    if (g.controlManual) {
      npc_.gui().ShowBotonAccionesRapidas(false);
      npc_.gui().ShowBotonAcciones(true);
    } else {
      npc_.gui().ShowBotonAccionesRapidas(true);
      ia.puedePensar = true;
    }
  } else {
    npc_.gui().ShowBotonAccionesRapidas(false);
    ia.puedePensar = true;
  }
}

// Stops the CPU from planning another action once the run is over.
void NPCPartido::E1JugadorCorriendo::LeaveState() {
  npc_.ia().puedePensar = false;
  npc_.gl().ResetAvisos();
}

// Makes one round of tests and ends; the driver's next cycle repeats it for as long as the state
// stays current.
Routine NPCPartido::E1JugadorCorriendo::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PlayerController& pc = npc.pc();
  IAController& ia = npc.ia();
  JugadorCampo* carrier = g.jugadorPosesion();
  if (carrier && npc.UserTeamHasBall()) {
    if (g.controlManual) {
      // Tested before the tackle: when both come in the same cycle, the user's button wins and the
      // tackle is not looked at.
      if (pc.botonAccionesPulsado()) {
        npc.Queue(AnimClip::EsperandoAtacantesQuietos, carrier);
        npc.SetTransition(T::IrAE2Acciones);
      } else if (g.isEntrada) {
        npc.SetTransition(T::IrAE12JugadorRecibeEntrada);
      }
    } else {
      if (pc.botonPaseRapidoPulsado()) {
        npc.gui().SetSwitchControlInteractable(false);
        pc.tipoAccion = TiposAccion::Pasar;
        npc.SetTransition(T::IrAE2Acciones);
      } else if (pc.botonChuteRapidoPulsado()) {
        npc.gui().SetSwitchControlInteractable(false);
        pc.tipoAccion = TiposAccion::Chutar;
        ia.CalculaHabilidadEspecial(TiposAccion::Chutar, *carrier);
        npc.SetTransition(T::IrAE2Acciones);
      }
      // Tested in the same cycle even after a quick action: E2 refuses these
      // (and only its exit action runs).
      if (g.isEntrada) {
        npc.SetTransition(T::IrAE12JugadorRecibeEntrada);
      } else if (ia.tieneAccionPensada()) {
        npc.gui().SetSwitchControlInteractable(true);
        npc.SetTransition(T::IrAE2Acciones);
      }
    }
  } else if (carrier) {
    if (g.isEntrada) {
      // With a tackle flagged but nobody in the carrier's list, the state stays and tests again
      // next cycle. A planned action is not considered in the meantime.
      if (carrier->listaJugadoresQueEntran.Count() >= 1) npc.SetTransition(T::IrAE13OponenteRecibeEntrada);
    } else if (ia.tieneAccionPensada()) {
      npc.SetTransition(T::IrAE2Acciones);
    }
  }
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E2 AccionesSinEntrada: an action is chosen and executed
// ---------------------------------------------------------------------------

NPCPartido::E2AccionesSinEntrada::E2AccionesSinEntrada(NPCPartido& npc)
    : FSMStatePartido(S::E2AccionesSinEntrada, npc) {}

// Stops the players and the match clock while an action is chosen. Both targets are emptied on
// entry, so a receiver has to be picked after this point; one set earlier is lost.
void NPCPartido::E2AccionesSinEntrada::InitState() {
  GameLogic& g = npc_.gl();
  if (npc_.UserTeamHasBall() && g.controlManual) {
    npc_.gui().ShowPanelAcciones(ModoPanelAcciones::ElegirAccion);
    npc_.gui().StartRadarPulse();
  }
  g.SetEsperando(true);
  g.notices.avisoCorrerFrente = false;
  g.tiempoParado = true;
  g.jugadorObjetivoPase = nullptr;
  g.jugadorObjetivoPaseUI = nullptr;
}

void NPCPartido::E2AccionesSinEntrada::LeaveState() { npc_.gl().tiempoParado = false; }

// Expects the receiver in jugadorObjetivoPase and the energy already charged. The path must be
// stored before the transition, since E3 reads nothing else to decide between an interception and
// an arrival.
void NPCPartido::E2AccionesSinEntrada::MakePass(const std::optional<Habilidad>& h) {
  GameLogic& g = npc_.gl();
  JugadorCampo* carrier = g.jugadorPosesion();
  g.oponentesEnTrayectoriaPase = npc_.OpponentsOnPath(carrier, g.jugadorObjetivoPase);
  npc_.gui().ShowPanelComentarista();
  npc_.Queue(AnimClip::PaseLargo, carrier, -1, h);
  // Queued only when somebody stands in the way. On a free path E6 queues this same clip on entry,
  // and the flight would be shown twice.
  if (!g.oponentesEnTrayectoriaPase.empty()) npc_.Queue(AnimClip::BalonViajando01);
  npc_.SetTransition(T::IrAE3Pase);
}

Routine NPCPartido::E2AccionesSinEntrada::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PlayerController& pc = npc.pc();
  IAController& ia = npc.ia();
  JugadorCampo* carrier = g.jugadorPosesion();
  if (!carrier) {
    co_await NextFrame{};
    // No transition: without a carrier the state simply tries again in the next cycle.
    co_return;
  }
  if (pc.tipoAccion == TiposAccion::Pasar) npc.gui().ConfiguraPanelPasar();

  if (npc.DecideLaCPU()) {
    const std::optional<Habilidad> h = ia.habilidadUsada;
    switch (ia.accion) {
      case TiposAccion::Pasar: {
        JugadorCampo* target = npc.rules().CalculaJugadorMasCercano(*carrier, true);
        if (target) {
          npc.gui().ShowBotonAccionesRapidas(false);
          // The power shows on the pass clip but costs nothing here.
          Charge(carrier, GameLogic::GASTO_ENERGIA_PASE_NORMAL);
          // Set before MakePass, which computes the path to this player.
          g.jugadorObjetivoPase = target;
          MakePass(h);
        } else {
          g.NotificaJugadoresContinuar();
          npc.SetTransition(T::IrAE1Corriendo);
        }
        break;
      }
      case TiposAccion::Chutar:
        npc.gui().ShowBotonAccionesRapidas(false);
        npc.Queue(AnimClip::ChutarFrente, carrier, -1, h);
        npc.Queue(AnimClip::ChutePie, carrier, -1, h);
        npc.Queue(AnimClip::DisparoDespues, carrier);
        Charge(carrier, GameLogic::GASTO_ENERGIA_CHUTAR_NORMAL);
        // Shots and passes share this list: the path to the keeper is stored where a pass would
        // keep its own, and E4 walks through it.
        g.oponentesEnTrayectoriaPase = npc.OpponentsOnPath(carrier, g.porteroAChutar());
        npc.gui().ShowPanelComentarista();
        npc.SetTransition(T::IrAE4Chut);
        break;
      default:
        ia.accion = TiposAccion::Ninguna;
        npc.gui().ShowBotonAccionesRapidas(true);
        npc.SetTransition(T::IrAE1Corriendo);
        break;
    }
  } else if (pc.botonAccionPulsado()) {
    const std::optional<Habilidad> h = pc.habilidadUsada;
    switch (pc.tipoAccion) {
      case TiposAccion::Chutar:
        npc.Queue(AnimClip::ChutarFrente, carrier, -1, h);
        npc.Queue(AnimClip::ChutePie, carrier, -1, h);
        npc.Queue(AnimClip::DisparoDespues, carrier);
        // The power goes to the two shooting clips but not to the charge, so the normal amount is
        // paid with or without one.
        Charge(carrier, GameLogic::GASTO_ENERGIA_CHUTAR_NORMAL);
        npc.EnableCpuColliders();
        g.oponentesEnTrayectoriaPase = npc.OpponentsOnPath(carrier, g.porteroAChutar());
        npc.gui().ShowPanelComentarista();
        npc.SetTransition(T::IrAE4Chut);
        break;
      case TiposAccion::Pasar:
        // The panels confirm a pass only with a target; a confirmation
        // without one is dropped and the user picks again.
        if (g.jugadorObjetivoPase) {
          if (h) {
            Charge(carrier, 0, h);  // the power's cost alone
          } else {
            Charge(carrier, GameLogic::GASTO_ENERGIA_PASE_NORMAL);
          }
          // Comes before MakePass, because that call searches the path.
          npc.EnableCpuColliders();
          MakePass(h);
        }
        break;
      default:
        break;
    }
  } else if (pc.botonContinuarPulsado()) {
    npc.Queue(AnimClip::CorrerFrente, carrier);
    npc.SetTransition(T::IrAE1Corriendo);
  }
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E3 BalonViajandoPase / E4 BalonViajandoChutar: the ball travels
// ---------------------------------------------------------------------------

NPCPartido::E3BalonViajandoPase::E3BalonViajandoPase(NPCPartido& npc)
    : FSMStatePartido(S::E3BalonViajandoPase, npc) {}

void NPCPartido::E3BalonViajandoPase::InitState() { npc_.gui().StopRadarPulse(); }

// Takes one opponent per visit. With two in the path, E3 sends the first to E5; if he fails he is
// removed and E3 sends the second; if he fails too, the list is empty and the pass arrives through
// E6.
Routine NPCPartido::E3BalonViajandoPase::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  if (!g.oponentesEnTrayectoriaPase.empty()) {
    g.oponenteActual = g.oponentesEnTrayectoriaPase.front();
    npc.SetTransition(T::IrAE5Interceptar);
  } else {
    npc.SetTransition(T::IrAE6PaseExitoso);
  }
  co_await NextFrame{};
}

// The guard runs on every leg of the pass and may end the half here. The transition under way was
// accepted before that, so the next state's entry action still runs, which is why E5 tests
// FinalWhistle in its own.
void NPCPartido::E3BalonViajandoPase::LeaveState() { npc_.GuardHalfEnd(); }

NPCPartido::E4BalonViajandoChutar::E4BalonViajandoChutar(NPCPartido& npc)
    : FSMStatePartido(S::E4BalonViajandoChutar, npc) {}

// Same walk as E3, with the shot's states: E7 for each opponent in the way, E8 once nobody is
// left.
Routine NPCPartido::E4BalonViajandoChutar::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  if (!g.oponentesEnTrayectoriaPase.empty()) {
    g.oponenteActual = g.oponentesEnTrayectoriaPase.front();
    npc.SetTransition(T::IrAE7IntencionInterceptarChut);
  } else {
    npc.SetTransition(T::IrAE8BalonLlegaAlPortero);
  }
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E5 IntencionInterceptarPase: an opponent tries to intercept the pass
// ---------------------------------------------------------------------------

NPCPartido::E5OponenteIntentandoInterceptar::E5OponenteIntentandoInterceptar(NPCPartido& npc)
    : FSMStatePartido(S::E5IntencionInterceptarPase, npc) {}

void NPCPartido::E5OponenteIntentandoInterceptar::InitState() {
  GameLogic& g = npc_.gl();
  npc_.Queue(AnimClip::InterceptarSueloIntencion, g.oponenteActual);
  if (npc_.FinalWhistle()) return;  // keeps the last result; nothing rolls after the whistle
  JugadorCampo* carrier = g.jugadorPosesion();
  if (!carrier || !g.oponenteActual) {
    // The field keeps its value between visits, so it must be cleared here or the last
    // interception would count again.
    haInterceptado = false;
    return;
  }
  // The user controller's power slot is passed whichever team passes.
  haInterceptado = npc_.rules().InterceptaBalon(*carrier, g.jugadorObjetivoPase, *g.oponenteActual,
                                                 npc_.pc().habilidadUsada);
}

// Shows and applies the result that InitState settled. A failure goes straight back to E3 without
// waiting for its clip; a success waits until the new carrier's run begins before the ball changes
// hands.
Routine NPCPartido::E5OponenteIntentandoInterceptar::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  JugadorCampo* op = g.oponenteActual;
  if (!haInterceptado || !op) {
    npc.Queue(AnimClip::InterceptarSueloResolucionNo, op);
    MoveBeatenOpponentAside(g, op);
    npc.SetTransition(T::IrAE3Pase);
    co_await NextFrame{};
    co_return;
  }
  npc.Queue(AnimClip::TransicionResolucion);
  npc.Queue(AnimClip::InterceptarSueloResolucionSi, op);
  npc.Queue(AnimClip::CorrerFrente, op);
  co_await npc.WaitForNotice(AnimClip::CorrerFrente);
  g.ResetAvisos();
  g.CambiarAudioAtaqueDefensa(op, false);
  JugadorCampo* carrier = g.jugadorPosesion();
  // Must come before SetJugadorPosesion, while jugadorPosesion still gives the player who lost the
  // ball. Number 1 is not frozen.
  if (carrier && carrier->numerocampo() != 1) Freeze(carrier);
  g.SetJugadorPosesion(op);
  npc.SetTransition(T::IrAE1Corriendo);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E6 PaseExitoso: the pass arrives
// ---------------------------------------------------------------------------

NPCPartido::E6PaseExitoso::E6PaseExitoso(NPCPartido& npc) : FSMStatePartido(S::E6PaseExitoso, npc) {}

// Makes sure there is a receiver, looking in the carrier's own team, and queues the arrival. The
// clip of the receiver running on comes last because Reason waits for its notice. If no receiver
// can be found the target stays null and LeaveState leaves possession unchanged.
void NPCPartido::E6PaseExitoso::InitState() {
  GameLogic& g = npc_.gl();
  JugadorCampo* carrier = g.jugadorPosesion();
  if (!g.jugadorObjetivoPase && carrier) {
    // A pass always has a receiver: the nearest free team-mate takes it.
    g.jugadorObjetivoPase = FallbackReceiver(
        carrier, carrier->isUsers() ? g.jugadoresEquipoJugador : g.jugadoresEquipoCPU);
  }
  npc_.Queue(AnimClip::BalonViajando01, carrier);
  npc_.Queue(AnimClip::RecibirPase, g.jugadorObjetivoPase);
  npc_.Queue(AnimClip::CorrerFrente, g.jugadorObjetivoPase);
}

Routine NPCPartido::E6PaseExitoso::Reason(NPCPartido& npc) {
  co_await npc.WaitForNotice(AnimClip::CorrerFrente);
  npc.gl().ResetAvisos();
  npc.SetTransition(T::IrAE1Corriendo);
}

// Possession changes in the exit action, so it is settled before E1's entry action asks which team
// has the ball to choose the buttons.
void NPCPartido::E6PaseExitoso::LeaveState() {
  GameLogic& g = npc_.gl();
  if (g.jugadorObjetivoPase) npc_.GiveBall(g.jugadorObjetivoPase);
}

// ---------------------------------------------------------------------------
// Installing
// ---------------------------------------------------------------------------

void InstallNPCPartido(GameLogic& logic, NPCPartidoOptions options) {
  // The options are copied into the factory, which can therefore outlive this call. The rules are
  // held only by pointer and must live as long as the machines that use them. They are set before
  // onCreate, so the callback finds the machine with its final rules.
  logic.makeEventMachine = [options](GameObject& obj) {
    NPCPartido& npc = obj.AddComponent<NPCPartido>();
    if (options.rules) npc.SetRules(options.rules);
    if (options.onCreate) options.onCreate(npc);
  };
}

}  // namespace cancha
