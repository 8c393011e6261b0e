/*
 * Drives the goalkeeper with a two-state machine, waiting or defending the goal. Start builds the
 * machine and schedules a repeating tick. On each tick the current state's Reason checks the
 * match's waiting flag and may ask the control for a transition, then Act runs. Both states test
 * the same flag in opposite senses, so the machine simply follows it.
 */
#include "match/keeper_movement.h"

#include "match/game_logic.h"
#include "match/portero_campo.h"

namespace cancha {

namespace {

bool Esperando(const PorteroCampo& p) {
  const GameLogic* gl = p.logic();
  // Without match logic the keeper counts as waiting, so he does not defend until a match is
  // attached.
  return !gl || gl->esperando;
}

class EsperandoEnPorteriaState final : public FSMStateKeeper {
 public:
  explicit EsperandoEnPorteriaState(NPCKeeperControl& c) : FSMStateKeeper(StateIDKeeper::Esperando), c_(c) {
    AddTransition(TransitionKeeper::IrADefenderPorteria, StateIDKeeper::DefendiendoPorteria);
  }
  void Reason(PorteroCampo& p) override {
    if (!Esperando(p)) c_.SetTransition(TransitionKeeper::IrADefenderPorteria);
  }

 private:
  NPCKeeperControl& c_;
};

class DefendiendoPorteriaState final : public FSMStateKeeper {
 public:
  explicit DefendiendoPorteriaState(NPCKeeperControl& c)
      : FSMStateKeeper(StateIDKeeper::DefendiendoPorteria), c_(c) {
    AddTransition(TransitionKeeper::IrAEsperar, StateIDKeeper::Esperando);
  }
  void Reason(PorteroCampo& p) override {
    if (Esperando(p)) c_.SetTransition(TransitionKeeper::IrAEsperar);
  }
  void Act(PorteroCampo& p) override { p.DefenderPorteria(); }

 private:
  NPCKeeperControl& c_;
};

}  // namespace

std::unique_ptr<FSMSystemKeeper> NPCKeeperControl::MakeFSM(NPCKeeperControl& control) {
  auto fsm = std::make_unique<FSMSystemKeeper>();
  fsm->AddState(std::make_unique<EsperandoEnPorteriaState>(control));
  fsm->AddState(std::make_unique<DefendiendoPorteriaState>(control));
  return fsm;
}

void NPCKeeperControl::SetTransition(TransitionKeeper t) {
  if (fsm) fsm->PerformTransition(t);
}

void NPCKeeperControl::UpdateFSM() {
  if (!fsm || !portero) return;
  if (auto* s = fsm->CurrentState()) s->Reason(*portero);
  // The state is fetched again because Reason may have replaced it; the new state's Act then runs
  // in the same tick.
  if (auto* s = fsm->CurrentState()) s->Act(*portero);
  debugState = fsm->CurrentStateID();
}

void NPCKeeperControl::Start() {
  portero = gameObject().GetComponent<PorteroCampo>();
  fsm = MakeFSM(*this);
  debugState = fsm->CurrentStateID();
  InvokeRepeating(TICK_CALL, 0.0f, TIEMPO_BUCLE, [this] { UpdateFSM(); });
}

}  // namespace cancha
