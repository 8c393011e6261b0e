#include "match/player_movement.h"

#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "platform/core/engine.h"

namespace cancha {

namespace {

bool Esperando(const JugadorCampo& j) {
  const GameLogic* gl = j.engine().context().FindPart<GameLogic>();
  // Without a controller there is no play to run: everyone waits.
  return !gl || gl->esperando;
}

class EstadoJugador : public FSMStatePlayer {
 public:
  EstadoJugador(StateIDPlayer id, NPCPlayerControl& control) : FSMStatePlayer(id), control_(control) {}

 protected:
  void Transicion(TransitionPlayer t) { control_.SetTransition(t); }
  NPCPlayerControl& control_;
};

class YendoARegionState final : public EstadoJugador {
 public:
  explicit YendoARegionState(NPCPlayerControl& c) : EstadoJugador(StateIDPlayer::YendoARegion, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
    AddTransition(TransitionPlayer::IrAAtacar, StateIDPlayer::Ataque);
    AddTransition(TransitionPlayer::IrADefender, StateIDPlayer::Defensa);
  }
  void Reason(JugadorCampo& j) override {
    if (Esperando(j)) {
      j.estadoAnterior = StateIDPlayer::YendoARegion;
      Transicion(TransitionPlayer::IrAEsperar);
    } else if (j.EstaEnRegion()) {
      Transicion(j.EstaEnEquipoAtacante() ? TransitionPlayer::IrAAtacar : TransitionPlayer::IrADefender);
    }
  }
  void Act(JugadorCampo& j) override { j.MoverHacia(j.regionActual().center()); }
};

class EsperandoState final : public EstadoJugador {
 public:
  explicit EsperandoState(NPCPlayerControl& c) : EstadoJugador(StateIDPlayer::Esperando, c) {
    AddTransition(TransitionPlayer::ContinuarConBalon, StateIDPlayer::TengoBalon);
    AddTransition(TransitionPlayer::IrADefender, StateIDPlayer::Defensa);
    AddTransition(TransitionPlayer::IrAAtacar, StateIDPlayer::Ataque);
    AddTransition(TransitionPlayer::ContinuarSinBalon, StateIDPlayer::YendoARegion);
    AddTransition(TransitionPlayer::IrAEsperarIndividual, StateIDPlayer::EsperandoIndividual);
  }
  void Reason(JugadorCampo& j) override {
    if (j.esperandoIndividualmente) {
      Transicion(TransitionPlayer::IrAEsperarIndividual);
      return;
    }
    if (Esperando(j)) return;
    if (j.tieneElBalon()) {
      Transicion(TransitionPlayer::ContinuarConBalon);
      return;
    }
    if (control_.continuar()) {
      if (j.estadoAnterior == StateIDPlayer::Defensa) {
        j.estadoAnterior = StateIDPlayer::NullStateID;
        Transicion(TransitionPlayer::IrADefender);
      } else if (j.estadoAnterior == StateIDPlayer::Ataque) {
        j.estadoAnterior = StateIDPlayer::NullStateID;
        Transicion(TransitionPlayer::IrAAtacar);
      }
      // Any other previous state: the flag is spent and the next tick walks
      // back to the region.
      return;
    }
    j.estadoAnterior = StateIDPlayer::NullStateID;
    Transicion(TransitionPlayer::ContinuarSinBalon);
  }
};

class EsperandoIndividualState final : public EstadoJugador {
 public:
  explicit EsperandoIndividualState(NPCPlayerControl& c)
      : EstadoJugador(StateIDPlayer::EsperandoIndividual, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
  }
  void Reason(JugadorCampo& j) override {
    // Frozen time counts only while play runs.
    if (Esperando(j)) return;
    j.tiempoCongelacionRegate += NPCPlayerControl::TIEMPO_BUCLE;
    if (j.tiempoCongelacionRegate >= JugadorCampo::TIEMPO_CONGELACION_REGATE) {
      j.DescongelarsePorRegate();
      Transicion(TransitionPlayer::IrAEsperar);
    }
  }
};

class AtaqueState final : public EstadoJugador {
 public:
  explicit AtaqueState(NPCPlayerControl& c) : EstadoJugador(StateIDPlayer::Ataque, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
  }
  void Reason(JugadorCampo& j) override {
    if (Esperando(j)) {
      j.estadoAnterior = StateIDPlayer::Ataque;
      Transicion(TransitionPlayer::IrAEsperar);
    }
  }
  void Act(JugadorCampo& j) override { j.MoverseEnRegion(); }
};

class DefensaState final : public EstadoJugador {
 public:
  explicit DefensaState(NPCPlayerControl& c) : EstadoJugador(StateIDPlayer::Defensa, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
  }
  void Reason(JugadorCampo& j) override {
    if (Esperando(j)) {
      j.estadoAnterior = StateIDPlayer::Defensa;
      Transicion(TransitionPlayer::IrAEsperar);
    }
  }
  void Act(JugadorCampo& j) override {
    const GameLogic* gl = j.engine().context().FindPart<GameLogic>();
    j.CortarAtacante(gl ? gl->jugadorPosesion() : nullptr);
  }
};

class TengoBalonState final : public EstadoJugador {
 public:
  explicit TengoBalonState(NPCPlayerControl& c) : EstadoJugador(StateIDPlayer::TengoBalon, c) {
    AddTransition(TransitionPlayer::IrAEsperar, StateIDPlayer::Esperando);
  }
  void Reason(JugadorCampo& j) override {
    if (Esperando(j)) Transicion(TransitionPlayer::IrAEsperar);
  }
  void Act(JugadorCampo& j) override { j.IrAPorteria(); }
};

}  // namespace

bool NPCPlayerControl::continuar() {
  const bool v = continuar_;
  continuar_ = false;
  return v;
}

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
  if (auto* s = fsm->CurrentState()) s->Act(*jugador);
  debugState = fsm->CurrentStateID();
}

void NPCPlayerControl::Start() {
  continuar_ = false;
  jugador = gameObject().GetComponent<JugadorCampo>();
  fsm = MakeFSM(*this);
  debugState = fsm->CurrentStateID();
  InvokeRepeating(NOMBRE_TICK, 0.0f, TIEMPO_BUCLE, [this] { UpdateFSM(); });
}

void EsperarStateTutorial::Act(JugadorCampo& jugador, NPCPlayerControlTutorial& control) {
  if (!jugador.irAAtacar) return;
  jugador.irAAtacar = false;
  control.SetTransition(TransitionPlayerTutorial::IrAAtacar);
}

void NPCPlayerControlTutorial::UpdateFSM() {
  if (!fsm || !jugador) return;
  if (auto* s = fsm->CurrentState()) s->Reason(*jugador, *this);
  if (auto* s = fsm->CurrentState()) s->Act(*jugador, *this);
  debugState = fsm->CurrentStateID();
}

void NPCPlayerControlTutorial::Start() {
  jugador = gameObject().GetComponent<JugadorCampo>();
  fsm = MakeFSM();
  InvokeRepeating(NPCPlayerControl::NOMBRE_TICK, 0.0f, NPCPlayerControl::TIEMPO_BUCLE, [this] { UpdateFSM(); });
}

}  // namespace cancha
