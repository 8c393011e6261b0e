/*
 * Moves outfield players with a state machine: Reason chooses the state, Act carries out its
 * movement. Start() finds the player, builds the machine and books a repeating tick, in which
 * Reason may switch state through SetTransition() before Act runs. The states steer by GameLogic's
 * esperando flag, the player's estadoAnterior, which tells Esperando where to return, and the
 * controller's one-shot continuar flag. Esperando is the hub that moving players fall back to when
 * play waits. The tutorial controller runs the same kind of tick with its own state types.
 */
#include "match/player_movement.h"

#include "match/game_logic.h"
#include "match/jugador_campo.h"

namespace cancha {

namespace {

bool PlayIsWaiting(const JugadorCampo& j) {
  const GameLogic* gl = j.logic();
  // Without a controller there is no play to run: everyone waits.
  return !gl || gl->esperando;
}

class PlayerState : public FSMStatePlayer {
 public:
  PlayerState(StateIDPlayer id, NPCPlayerControl& control) : FSMStatePlayer(id), control_(control) {}

 protected:
  void Take(TransitionPlayer t) { control_.SetTransition(t); }
  NPCPlayerControl& control_;
};

class YendoARegionState final : public PlayerState {
 public:
  explicit YendoARegionState(NPCPlayerControl& c) : PlayerState(StateIDPlayer::YendoARegion, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
    AddTransition(TransitionPlayer::IrAAtacar, StateIDPlayer::Ataque);
    AddTransition(TransitionPlayer::IrADefender, StateIDPlayer::Defensa);
  }
  void Reason(JugadorCampo& j) override {
    if (PlayIsWaiting(j)) {
      j.estadoAnterior = StateIDPlayer::YendoARegion;
      Take(TransitionPlayer::IrAEsperar);
    } else if (j.EstaEnRegion()) {
      Take(j.EstaEnEquipoAtacante() ? TransitionPlayer::IrAAtacar : TransitionPlayer::IrADefender);
    }
  }
  void Act(JugadorCampo& j) override { j.MoverHaciaRegion(); }
};

class EsperandoState final : public PlayerState {
 public:
  explicit EsperandoState(NPCPlayerControl& c) : PlayerState(StateIDPlayer::Esperando, c) {
    AddTransition(TransitionPlayer::ContinuarConBalon, StateIDPlayer::TengoBalon);
    AddTransition(TransitionPlayer::IrADefender, StateIDPlayer::Defensa);
    AddTransition(TransitionPlayer::IrAAtacar, StateIDPlayer::Ataque);
    AddTransition(TransitionPlayer::ContinuarSinBalon, StateIDPlayer::YendoARegion);
    AddTransition(TransitionPlayer::IrAEsperarIndividual, StateIDPlayer::EsperandoIndividual);
  }
  void Reason(JugadorCampo& j) override {
    // Tested before the play check, so a player frozen on his own leaves for EsperandoIndividual
    // even while play waits.
    if (j.esperandoIndividualmente) {
      Take(TransitionPlayer::IrAEsperarIndividual);
      return;
    }
    // Returning before continuar() is read keeps the flag intact, so one set during the wait still
    // counts when play restarts.
    if (PlayIsWaiting(j)) return;
    // A carrier goes straight to TengoBalon and leaves both continuar and estadoAnterior untouched
    // for a later visit to this state.
    if (j.tieneElBalon()) {
      Take(TransitionPlayer::ContinuarConBalon);
      return;
    }
    if (control_.continuar()) {
      if (j.estadoAnterior == StateIDPlayer::Defensa) {
        j.estadoAnterior = StateIDPlayer::NullStateID;
        Take(TransitionPlayer::IrADefender);
      } else if (j.estadoAnterior == StateIDPlayer::Ataque) {
        j.estadoAnterior = StateIDPlayer::NullStateID;
        Take(TransitionPlayer::IrAAtacar);
      }
      // Any other previous state: the flag is spent and the next tick walks
      // back to the region.
      return;
    }
    // Without the continue flag the remembered state is dropped, and the player walks to his
    // region even if he was attacking or defending before.
    j.estadoAnterior = StateIDPlayer::NullStateID;
    Take(TransitionPlayer::ContinuarSinBalon);
  }
};

class EsperandoIndividualState final : public PlayerState {
 public:
  explicit EsperandoIndividualState(NPCPlayerControl& c)
      : PlayerState(StateIDPlayer::EsperandoIndividual, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
  }
  void Reason(JugadorCampo& j) override {
    // Frozen time counts only while play runs.
    if (PlayIsWaiting(j)) return;
    // Adds the nominal tick length, not measured time: six ticks give about 0.9. The freeze ends
    // on the first tick at or past the limit.
    j.tiempoCongelacionRegate += NPCPlayerControl::TIEMPO_BUCLE;
    if (j.tiempoCongelacionRegate >= JugadorCampo::TIEMPO_CONGELACION_REGATE) {
      // Unfreezing comes before the switch because Esperando sends the player straight back while
      // esperandoIndividualmente is set.
      j.DescongelarsePorRegate();
      Take(TransitionPlayer::IrAEsperar);
    }
  }
};

class AtaqueState final : public PlayerState {
 public:
  explicit AtaqueState(NPCPlayerControl& c) : PlayerState(StateIDPlayer::Ataque, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
  }
  void Reason(JugadorCampo& j) override {
    if (PlayIsWaiting(j)) {
      // Lets Esperando put him back in Ataque when continuar is set; otherwise he would be sent to
      // walk to his region.
      j.estadoAnterior = StateIDPlayer::Ataque;
      Take(TransitionPlayer::IrAEsperar);
    }
  }
  void Act(JugadorCampo& j) override { j.MoverseEnRegion(); }
};

class DefensaState final : public PlayerState {
 public:
  explicit DefensaState(NPCPlayerControl& c) : PlayerState(StateIDPlayer::Defensa, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
  }
  void Reason(JugadorCampo& j) override {
    if (PlayIsWaiting(j)) {
      j.estadoAnterior = StateIDPlayer::Defensa;
      Take(TransitionPlayer::IrAEsperar);
    }
  }
  void Act(JugadorCampo& j) override {
    const GameLogic* gl = j.logic();
    j.CortarAtacante(gl ? gl->jugadorPosesion() : nullptr);
  }
};

class TengoBalonState final : public PlayerState {
 public:
  explicit TengoBalonState(NPCPlayerControl& c) : PlayerState(StateIDPlayer::TengoBalon, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
  }
  void Reason(JugadorCampo& j) override {
    if (PlayIsWaiting(j)) Take(TransitionPlayer::IrAEsperar);
  }
  void Act(JugadorCampo& j) override { j.IrAPorteria(); }
};

}  // namespace

bool NPCPlayerControl::continuar() {
  const bool v = continuar_;
  continuar_ = false;
  return v;
}

// Each state keeps a reference to control, so the controller must outlive the machine. Start()
// stores the result in the controller's own fsm.
std::unique_ptr<FSMSystemPlayer> NPCPlayerControl::MakeFSM(NPCPlayerControl& control) {
  auto fsm = std::make_unique<FSMSystemPlayer>();
  fsm->AddState(std::make_unique<EsperandoState>(control));
  fsm->AddState(std::make_unique<YendoARegionState>(control));
  fsm->AddState(std::make_unique<AtaqueState>(control));
  fsm->AddState(std::make_unique<DefensaState>(control));
  fsm->AddState(std::make_unique<TengoBalonState>(control));
  fsm->AddState(std::make_unique<EsperandoIndividualState>(control));
  return fsm;
}

void NPCPlayerControl::SetTransition(TransitionPlayer t) {
  if (fsm) fsm->PerformTransition(t);
}

void NPCPlayerControl::UpdateFSM() {
  if (!fsm || !jugador) return;
  if (auto* s = fsm->CurrentState()) s->Reason(*jugador);
  // Fetched again because Reason may have changed the current state; reusing the first pointer
  // would act for the state just left.
  if (auto* s = fsm->CurrentState()) s->Act(*jugador);
  debugState = fsm->CurrentStateID();
}

void NPCPlayerControl::Start() {
  continuar_ = false;
  jugador = gameObject().GetComponent<JugadorCampo>();
  fsm = MakeFSM(*this);
  debugState = fsm->CurrentStateID();
  InvokeRepeating(TICK_CALL, 0.0f, TIEMPO_BUCLE, [this] { UpdateFSM(); });
}

void EsperarStateTutorial::Act(JugadorCampo& player, NPCPlayerControlTutorial& control) {
  if (!player.irAAtacar) return;
  player.irAAtacar = false;
  control.SetTransition(TransitionPlayerTutorial::IrAAtacar);
}

void NPCPlayerControlTutorial::UpdateFSM() {
  if (!fsm || !jugador) return;
  // MakeFSM() returns a machine without states, so there may be no current state to run.
  if (auto* s = fsm->CurrentState()) s->Reason(*jugador, *this);
  if (auto* s = fsm->CurrentState()) s->Act(*jugador, *this);
  debugState = fsm->CurrentStateID();
}

void NPCPlayerControlTutorial::Start() {
  jugador = gameObject().GetComponent<JugadorCampo>();
  fsm = MakeFSM();
  InvokeRepeating(NPCPlayerControl::TICK_CALL, 0.0f, NPCPlayerControl::TIEMPO_BUCLE, [this] { UpdateFSM(); });
}

}  // namespace cancha
