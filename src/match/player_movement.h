#pragma once
// The outfield player's movement machine (NPCPlayerControl).
//
// Between decision points every outfield player moves by himself: walks to
// his region, wanders in it while his team attacks, chases or covers while
// it defends, stands still while play waits, and the carrier runs at goal.
// The controller ticks its machine every TIEMPO_BUCLE seconds of scaled time
// through a repeated timed call; every player schedules his at the same
// moment, so the ticks of one instant run in creation order (the shared
// random source makes that order matter).
//
// Not for: deciding play. The machine only reads GameLogic's flags and calls
// JugadorCampo's movement primitives.

#include <memory>

#include "platform/core/object.h"
#include "platform/core/state_machine.h"

namespace cancha {

class JugadorCampo;

enum class StateIDPlayer : int {
  NullStateID = 0,
  YendoARegion = 1,
  Esperando = 2,
  Ataque = 3,
  Defensa = 4,
  TengoBalon = 5,
  EsperandoIndividual = 6,
};

enum class TransitionPlayer : int {
  NullTransition = 0,
  IrARegion = 1,
  IrAEsperar = 2,
  IrAAtacar = 3,
  IrADefender = 4,
  ContinuarConBalon = 5,
  ContinuarSinBalon = 6,
  IrAEsperarIndividual = 7,
};

using FSMStatePlayer = FsmState<StateIDPlayer, TransitionPlayer, StateIDPlayer::NullStateID,
                                TransitionPlayer::NullTransition, JugadorCampo&>;
using FSMSystemPlayer = FsmSystem<StateIDPlayer, TransitionPlayer, StateIDPlayer::NullStateID,
                                  TransitionPlayer::NullTransition, JugadorCampo&>;

class NPCPlayerControl : public Component {
 public:
  static constexpr float TIEMPO_BUCLE = 0.15f;  ///< seconds between ticks
  static constexpr const char* TICK_CALL = "UpdateFSM";

  JugadorCampo* jugador = nullptr;      ///< found on the object at start
  std::unique_ptr<FSMSystemPlayer> fsm;
  StateIDPlayer debugState = StateIDPlayer::NullStateID;  ///< current id after each tick

  /// One-shot: reading it clears it. Set by GameLogic::NotificaJugadoresContinuar.
  bool continuar();
  void SetContinuar(bool v) { continuar_ = v; }
  /// The flag without clearing it (inspection only).
  bool PeekContinuar() const { return continuar_; }

  /// Builds the machine (states in the order Esperando, YendoARegion, Ataque,
  /// Defensa, TengoBalon, EsperandoIndividual; Esperando is current).
  static std::unique_ptr<FSMSystemPlayer> MakeFSM(NPCPlayerControl& control);

  void SetTransition(TransitionPlayer t);
  /// The tick: Reason on the current state, Act on the (possibly new)
  /// current state, then the id into debugState.
  void UpdateFSM();

  void Start() override;

 private:
  bool continuar_ = false;
};

// ---------------------------------------------------------------------------
// The tutorial variant: same construction, states that also receive the
// controller. Its builder adds no states and no match attaches it; it is
// kept for the tutorial scene's own scripts.
// ---------------------------------------------------------------------------

class NPCPlayerControlTutorial;

enum class StateIDPlayerTutorial : int { NullStateID = 0, Esperando = 2, EsquivandoPosesion = 3, Atacar = 4 };
enum class TransitionPlayerTutorial : int { NullTransition = 0, IrAEsquivar = 1, IrAEsperar = 2, IrAAtacar = 3 };

using FSMStatePlayerTutorial =
    FsmState<StateIDPlayerTutorial, TransitionPlayerTutorial, StateIDPlayerTutorial::NullStateID,
             TransitionPlayerTutorial::NullTransition, JugadorCampo&, NPCPlayerControlTutorial&>;
using FSMSystemPlayerTutorial =
    FsmSystem<StateIDPlayerTutorial, TransitionPlayerTutorial, StateIDPlayerTutorial::NullStateID,
              TransitionPlayerTutorial::NullTransition, JugadorCampo&, NPCPlayerControlTutorial&>;

/// The only state that acts: when the player's `irAAtacar` is set it clears
/// it and takes IrAAtacar.
class EsperarStateTutorial final : public FSMStatePlayerTutorial {
 public:
  EsperarStateTutorial() : FSMStatePlayerTutorial(StateIDPlayerTutorial::Esperando) {
    AddTransition(TransitionPlayerTutorial::IrAAtacar, StateIDPlayerTutorial::Atacar);
  }
  void Act(JugadorCampo& player, NPCPlayerControlTutorial& control) override;
};

class NPCPlayerControlTutorial : public Component {
 public:
  JugadorCampo* jugador = nullptr;
  std::unique_ptr<FSMSystemPlayerTutorial> fsm;
  StateIDPlayerTutorial debugState = StateIDPlayerTutorial::NullStateID;

  /// An empty machine: the tutorial adds its own states.
  static std::unique_ptr<FSMSystemPlayerTutorial> MakeFSM() { return std::make_unique<FSMSystemPlayerTutorial>(); }
  void SetTransition(TransitionPlayerTutorial t) {
    if (fsm) fsm->PerformTransition(t);
  }
  void UpdateFSM();
  void Start() override;
};

}  // namespace cancha
