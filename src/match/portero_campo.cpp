/*
 * Computes the keeper's spot as the goal point plus a unit vector towards the carrier, scaled by
 * CONSTANTE_RECTA.
 */
#include "match/portero_campo.h"

#include "match/game_logic.h"

namespace cancha {

void PorteroCampo::DefenderPorteria() {
  Campo* pitch = FindPitch();
  GameLogic* gl = logic();
  if (!pitch) return;
  const Vec2 g = lado == LadoCampo::Derecho ? pitch->RightGoalPosition() : pitch->LeftGoalPosition();
  Vec2 u;
  if (const JugadorCampo* c = gl ? gl->jugadorPosesion() : nullptr) {
    const Vec2 d = c->posicion() - g;
    // Closer than this, u stays zero and nothing is divided.
    if (d.Length() >= 1e-5f) u = d / d.Length();
  }
  gameObject().SetPosition(g + u * CONSTANTE_RECTA);
}

}  // namespace cancha
