#pragma once
// PorteroCampo: the goalkeeper on the pitch. He has no trigger sphere (so he
// never takes part in tackle detection) and, while play runs, stands a short
// step out of his goal towards the ball carrier.

#include "match/jugador_campo.h"

namespace cancha {

class PorteroCampo : public JugadorCampo {
 public:
  /// Distance the keeper stands out of his goal line towards the ball.
  static constexpr float CONSTANTE_RECTA = 0.04f;

  /// Places the keeper at his goal + 0.04 towards the ball carrier (on the
  /// goal point itself when nobody carries or the carrier is on it).
  void DefenderPorteria();
};

}  // namespace cancha
