#pragma once
// NPCPartido: the match event machine. A component on the match scene's
// "NPCPartido" object that decides which football event comes next
// (kick-off, running, an action, the ball travelling, an interception, a
// save, a tackle duel, a goal), settles each one through the contest rules,
// queues the clips that show it, opens the panels through which the user
// chooses, and moves the ball through the match controller.
//
// Seventeen states, E0Reposicionar to E16Gol, on the generic state machine
// with entry and exit actions. The driving routine UpdateFSM starts the
// current state's Reason routine, waits until it ends, waits 0.15 s and
// starts again; a state's routine polls its notices and flags every 0.1 s.
// A transition runs synchronously: the old state's exit action, then the new
// state's entry action, inside the call.
//
// Not for: reading the screen (the user acts through PlayerController's
// read-and-clear flags) or deciding for the CPU (IAController does that).
//
// Whistle: half time and full time destroy this component from inside a
// state (CompruebaFinParte). Destruction is deferred to the end of the frame,
// so the calling state finishes its step safely; from that moment on the
// machine refuses every transition and no routine of it resumes.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "match/animation_manager.h"
#include "match/tipos_accion.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/state_machine.h"

namespace cancha {

class GameLogic;
class JugadorCampo;
class IAController;
class PlayerController;
class ContestRules;
class MatchUi;
class NPCPartido;

/// The machine's states. Value n is state En.
enum class StateIDPartido : int {
  NullStateID = -1,
  E0Reposicionar = 0,
  E1JugadorCorriendo = 1,
  E2AccionesSinEntrada = 2,
  E3BalonViajandoPase = 3,
  E4BalonViajandoChutar = 4,
  E5IntencionInterceptarPase = 5,
  E6PaseExitoso = 6,
  E7IntencionInterceptarChut = 7,
  E8BalonLlegaAlPortero = 8,
  E9PorteroAtaja = 9,
  E10PorteroDespeja = 10,
  E11PorteroConBalon = 11,
  E12JugadorRecibeEntrada = 12,
  E13OponenteRecibeEntrada = 13,
  E14CalcularEntrada = 14,
  E15ResolverEntrada = 15,
  E16Gol = 16,
};

/// The events that move the machine. Transition n always leads to state n.
enum class TransitionPartido : int {
  NullTransition = -1,
  IrAE0Reposicionar = 0,
  IrAE1Corriendo = 1,
  IrAE2Acciones = 2,
  IrAE3Pase = 3,
  IrAE4Chut = 4,
  IrAE5Interceptar = 5,
  IrAE6PaseExitoso = 6,
  IrAE7IntencionInterceptarChut = 7,
  IrAE8BalonLlegaAlPortero = 8,
  IrAE9PorteroAtaja = 9,
  IrAE10PorteroDespeja = 10,
  IrAE11PorteroConBalon = 11,
  IrAE12JugadorRecibeEntrada = 12,
  IrAE13OponenteRecibeEntrada = 13,
  IrAE14CalcularEntrada = 14,
  IrAE15ResolverEntrada = 15,
  IrAE16GolMarcado = 16,
};

inline constexpr int kNumMatchStates = 17;

/// The state's name as the game spells it ("E3BalonViajandoPase").
std::string_view StateName(StateIDPartido id);
std::string_view TransitionName(TransitionPartido t);

/// The accepted transitions of every state, in order of registration (the
/// table the machine is built from; also what the tests check against).
const std::vector<TransitionPartido>& AcceptedTransitions(StateIDPartido id);

/// The line logged when a null transition is asked for.
inline constexpr std::string_view NULL_TRANSITION_MESSAGE =
    "FSM ERROR: NullTransition is not allowed for a real transition";

// ---------------------------------------------------------------------------
// The state base and the machine.
// ---------------------------------------------------------------------------

using MatchFsmStateBase = FsmState<StateIDPartido, TransitionPartido, StateIDPartido::NullStateID,
                                     TransitionPartido::NullTransition>;

/// Base of the seventeen states. InitState is the entry action, Reason the
/// routine the driver starts again and again while the state is current,
/// LeaveState the exit action.
class FSMStatePartido : public MatchFsmStateBase {
 public:
  FSMStatePartido(StateIDPartido id, NPCPartido& npc) : MatchFsmStateBase(id), npc_(npc) {}

  StateIDPartido ID() const { return id(); }

  virtual void InitState() = 0;
  using MatchFsmStateBase::Reason;
  virtual Routine Reason(NPCPartido& npc) = 0;
  virtual void LeaveState() {}

  void OnEnter() final { InitState(); }
  void OnLeave() final { LeaveState(); }

 protected:
  NPCPartido& npc_;
};

/// The machine: the generic one with entry and exit actions and the logged
/// null transition.
class FSMPartido {
 public:
  FSMPartido();

  /// The first state becomes current (without its entry action); a state
  /// with an id already present is ignored.
  void AddState(std::unique_ptr<FSMStatePartido> s);
  /// Ignored for NullStateID; removes the state with that id, if any.
  void DeleteState(StateIDPartido id);
  /// Null: logged and refused (no exit action). Otherwise the current state's
  /// exit action runs; a refused transition stops there; an accepted one
  /// makes the target current and runs its entry action.
  void PerformTransition(TransitionPartido trans);

  StateIDPartido CurrentStateID() const { return fsm_.CurrentStateID(); }
  FSMStatePartido* CurrentState() const {
    return static_cast<FSMStatePartido*>(fsm_.CurrentState());
  }
  FSMStatePartido* Get(StateIDPartido id) const { return static_cast<FSMStatePartido*>(fsm_.Get(id)); }
  size_t size() const { return fsm_.size(); }

 private:
  FsmSystem<StateIDPartido, TransitionPartido, StateIDPartido::NullStateID,
            TransitionPartido::NullTransition>
      fsm_;
};

// ---------------------------------------------------------------------------
// What the machine is doing now, for the watchdog and the trace.
// ---------------------------------------------------------------------------

/// One state change, as the trace writes it.
struct MatchStateChange {
  double time = 0.0;  ///< scaled engine time
  StateIDPartido state = StateIDPartido::NullStateID;
};

// ---------------------------------------------------------------------------
// NPCPartido
// ---------------------------------------------------------------------------

class NPCPartido : public Component {
 public:
  /// Seconds between two cycles of the driving routine.
  static constexpr float CYCLE_PERIOD = 0.15f;
  /// Seconds between two tests of a notice or a flag inside a state.
  static constexpr float POLL_PERIOD = 0.1f;
  /// Blink period of the defender marker while the user picks a tackle.
  static constexpr float BLINK_PERIOD = 0.2f;
  /// The CPU keeper holds the ball this long before passing it out.
  static constexpr float CPU_KEEPER_WAIT = 2.0f;

  NPCPartido();
  ~NPCPartido() override;

  FSMPartido fsm;
  /// Copy of the current state's id, refreshed after every cycle.
  StateIDPartido debugState = StateIDPartido::E0Reposicionar;

  /// Performs `t` on the machine. Once the component is being destroyed (the
  /// whistle removed it) nothing moves any more.
  void SetTransition(TransitionPartido t);
  /// Builds the seventeen states and the machine (E0 current).
  void MakeFSM();
  /// The driving routine (see the banner).
  Routine UpdateFSM();

  // ---- collaborators (the match's by default; tests may set their own)
  /// The contest rules the states call. Not owned; none: the rules bound to
  /// the running match, owned by this component.
  void SetRules(ContestRules* reglas) { externalRules_ = reglas; }
  ContestRules& rules();
  GameLogic& gl() const { return *gl_; }
  IAController& ia() const;
  PlayerController& pc() const;
  MatchUi& gui() const;
  AnimationManager& ani() const;

  // ---- inspection
  StateIDPartido CurrentStateID() const { return fsm.CurrentStateID(); }
  /// Scaled time at which the current state was entered.
  double stateStart() const { return stateStart_; }
  /// What the current routine waits for ("" when not waiting), and since when.
  const std::string& currentWait() const { return wait_; }
  double waitStart() const { return waitStart_; }
  /// Called after every accepted transition (the trace); at most one.
  void SetChangeObserver(std::function<void(const MatchStateChange&)> fn) {
    observer_ = std::move(fn);
  }
  /// Every state entered so far, in order, when recording is on (tests).
  void RecordStates(bool on) { record_ = on; }
  const std::vector<StateIDPartido>& visitedStates() const { return visited_; }

  // ---- the conventions every state steps by
  /// Wait for notice X: test it; while unset, wait 0.1 s and test again.
  Routine WaitForNotice(AnimClip clip);
  /// Wait for a read-and-clear flag: read; while false, wait 0.1 s.
  Routine WaitForFlag(std::string label, std::function<bool()> read);
  /// Waits `seconds` of scaled time, noting it for the watchdog.
  Routine Esperar(std::string label, float seconds);
  /// Queue clip X for player P with power H.
  void Queue(AnimClip clip, JugadorCampo* jc = nullptr, int numeroDefensas = -1,
               const std::optional<Habilidad>& habilidad = std::nullopt);
  /// Charge N energy to P (with power H).
  static void Charge(JugadorCampo* jc, int amount,
                     const std::optional<Habilidad>& habilidad = std::nullopt);
  /// Freeze P (out of the play for a while).
  static void Freeze(JugadorCampo* jc);
  /// A blocker who failed leaves the ball's path (the first one when he is
  /// gone) and is frozen; the pass or shot then travels on.
  static void MoveBeatenOpponentAside(GameLogic& g, JugadorCampo* op);
  /// Give the ball to P: music switch, then the carrier.
  void GiveBall(JugadorCampo* jc);
  /// Enable the CPU colliders (before the user's manual shot or pass path).
  void EnableCpuColliders();
  /// Opponents on the path origin -> destination (nearest first).
  std::vector<JugadorCampo*> OpponentsOnPath(JugadorCampo* origen, JugadorCampo* destino);
  /// Half-time guard: calls CompruebaFinParte.
  void GuardHalfEnd();
  /// The half or the match is over: no state may move on.
  bool FinalWhistle() const;
  /// The user's team carries the ball.
  bool UserTeamHasBall() const;
  /// The CPU side decides for the carrier (CPU carrier, or automatic control).
  bool DecideLaCPU() const;
  /// A pass receiver when the searches found none: the nearest outfield
  /// player of `candidates` to `origen` (frozen ones only when nobody else
  /// is left); none only when the list holds no outfield player.
  static JugadorCampo* FallbackReceiver(JugadorCampo* origen,
                                         const std::vector<JugadorCampo*>& candidates);

  // ---- engine callbacks
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- the seventeen states (nested, as the game names them)
  class E0Reposicionar;
  class E1JugadorCorriendo;
  class E2AccionesSinEntrada;
  class E3BalonViajandoPase;
  class E4BalonViajandoChutar;
  class E5OponenteIntentandoInterceptar;
  class E6PaseExitoso;
  class E7IntencionInterceptarChut;
  class E8BalonLlegaAlPortero;
  class E9PorteroAtaja;
  class E10PorteroDespeja;
  class E11PorteroConBalon;
  class E12JugadorRecibeEntrada;
  class E13OponenteRecibeEntrada;
  class E14CalcularEntrada;
  class E15ResolverEntrada;
  class E16Gol;

 private:
  friend class FSMStatePartido;
  void OnEnterState();
  void MarkWait(std::string what);
  void EndWait();

  GameLogic* gl_ = nullptr;
  ContestRules* externalRules_ = nullptr;
  std::unique_ptr<ContestRules> ownRules_;
  bool fsmRunning_ = false;
  double stateStart_ = 0.0;
  std::string wait_;
  double waitStart_ = 0.0;
  std::function<void(const MatchStateChange&)> observer_;
  bool record_ = false;
  std::vector<StateIDPartido> visited_;
  StateIDPartido lastState_ = StateIDPartido::E0Reposicionar;
};

// ---------------------------------------------------------------------------
// State classes. Private result fields persist for the machine's life.
// ---------------------------------------------------------------------------

class NPCPartido::E0Reposicionar final : public FSMStatePartido {
 public:
  explicit E0Reposicionar(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
};

class NPCPartido::E1JugadorCorriendo final : public FSMStatePartido {
 public:
  explicit E1JugadorCorriendo(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;
};

class NPCPartido::E2AccionesSinEntrada final : public FSMStatePartido {
 public:
  explicit E2AccionesSinEntrada(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;

 private:
  void MakePass(const std::optional<Habilidad>& h);
};

class NPCPartido::E3BalonViajandoPase final : public FSMStatePartido {
 public:
  explicit E3BalonViajandoPase(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;
};

class NPCPartido::E4BalonViajandoChutar final : public FSMStatePartido {
 public:
  explicit E4BalonViajandoChutar(NPCPartido& npc);
  void InitState() override {}
  Routine Reason(NPCPartido& npc) override;
};

class NPCPartido::E5OponenteIntentandoInterceptar final : public FSMStatePartido {
 public:
  explicit E5OponenteIntentandoInterceptar(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  bool haInterceptado = false;
};

class NPCPartido::E6PaseExitoso final : public FSMStatePartido {
 public:
  explicit E6PaseExitoso(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;
};

class NPCPartido::E7IntencionInterceptarChut final : public FSMStatePartido {
 public:
  explicit E7IntencionInterceptarChut(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  bool haInterceptado = false;
};

class NPCPartido::E8BalonLlegaAlPortero final : public FSMStatePartido {
 public:
  explicit E8BalonLlegaAlPortero(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;
  TiposAccion accionPortero = TiposAccion::Ninguna;

 private:
  void Decide();
};

class NPCPartido::E9PorteroAtaja final : public FSMStatePartido {
 public:
  explicit E9PorteroAtaja(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  bool porteroAtaja = false;
  std::optional<Habilidad> habilidadUsada;
};

class NPCPartido::E10PorteroDespeja final : public FSMStatePartido {
 public:
  explicit E10PorteroDespeja(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  bool porteroDespeja = false;
};

class NPCPartido::E11PorteroConBalon final : public FSMStatePartido {
 public:
  explicit E11PorteroConBalon(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;
};

class NPCPartido::E12JugadorRecibeEntrada final : public FSMStatePartido {
 public:
  explicit E12JugadorRecibeEntrada(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;
};

class NPCPartido::E13OponenteRecibeEntrada final : public FSMStatePartido {
 public:
  explicit E13OponenteRecibeEntrada(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;
};

class NPCPartido::E14CalcularEntrada final : public FSMStatePartido {
 public:
  explicit E14CalcularEntrada(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  std::optional<Habilidad> habilidadJugadorQueEntra;
  std::optional<Habilidad> habilidadJugadorEntrado;
  bool hayOponentes = false;
};

class NPCPartido::E15ResolverEntrada final : public FSMStatePartido {
 public:
  explicit E15ResolverEntrada(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  bool exitoRival = false;
  TiposAccion tipoAccion = TiposAccion::Ninguna;
};

class NPCPartido::E16Gol final : public FSMStatePartido {
 public:
  explicit E16Gol(NPCPartido& npc);
  void InitState() override;
  Routine Reason(NPCPartido& npc) override;
  void LeaveState() override;
  bool esGolJugador = false;
};

// ---------------------------------------------------------------------------
// Installing the machine in a match.
// ---------------------------------------------------------------------------

struct NPCPartidoOptions {
  /// Rules every new machine uses (not owned; none: the match's own).
  ContestRules* rules = nullptr;
  /// Called with every machine right after it is added (trace, recording).
  std::function<void(NPCPartido&)> onCreate;
};

/// Sets GameLogic's event machine factory: at the match start and at the
/// second-half kick-off a fresh NPCPartido is added to the given object.
void InstallNPCPartido(GameLogic& logic, NPCPartidoOptions options = {});

}  // namespace cancha
