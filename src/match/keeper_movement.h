#pragma once
// The goalkeeper's movement machine (NPCKeeperControl): while play runs the
// keeper keeps himself between his goal and the ball; while it waits he
// stands. Ticks like the outfield machine (every 0.15 s, creation order).

#include <memory>

#include "platform/core/object.h"
#include "platform/core/state_machine.h"

namespace cancha {

class PorteroCampo;

enum class StateIDKeeper : int { NullStateID = 0, Esperando = 1, DefendiendoPorteria = 2 };
enum class TransitionKeeper : int { NullTransition = 0, IrAEsperar = 1, IrADefenderPorteria = 2 };

using FSMStateKeeper = FsmState<StateIDKeeper, TransitionKeeper, StateIDKeeper::NullStateID,
                                TransitionKeeper::NullTransition, PorteroCampo&>;
using FSMSystemKeeper = FsmSystem<StateIDKeeper, TransitionKeeper, StateIDKeeper::NullStateID,
                                  TransitionKeeper::NullTransition, PorteroCampo&>;

class NPCKeeperControl : public Component {
 public:
  static constexpr float TIEMPO_BUCLE = 0.15f;
  static constexpr const char* TICK_CALL = "UpdateFSM";

  PorteroCampo* portero = nullptr;
  std::unique_ptr<FSMSystemKeeper> fsm;
  StateIDKeeper debugState = StateIDKeeper::NullStateID;

  /// States Esperando (current) and DefendiendoPorteria.
  static std::unique_ptr<FSMSystemKeeper> MakeFSM(NPCKeeperControl& control);

  void SetTransition(TransitionKeeper t);
  void UpdateFSM();

  void Start() override;
};

}  // namespace cancha
