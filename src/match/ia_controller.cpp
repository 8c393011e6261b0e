/*
 * Makes the CPU's choices by comparing a random draw with thresholds or with the player's own
 * attribute values. A timer set up in Start runs the periodic decision, which stores an action and
 * raises a one-shot flag; the Elige methods return their choice to the caller instead. Both routes
 * then draw a power for the action, except when a keeper faces a tired shot, and each new draw
 * overwrites the same shared field.
 */
#include "match/ia_controller.h"

#include <algorithm>

#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "match/portero_campo.h"
#include "platform/core/engine.h"

namespace cancha {

bool IAController::tieneAccionPensada() {
  // Only the flag is cleared; accion and habilidadUsada keep their values, so they can still be
  // read after this returns true.
  const bool v = tieneAccionPensada_;
  tieneAccionPensada_ = false;
  return v;
}

GameLogic* IAController::logic() {
  if (!logic_) logic_ = engine().context().FindPart<GameLogic>();
  return logic_;
}

float IAController::ShotThreshold(float a) {
  if (a < DISTANCIA_MIN_CHUTAR) return 1.0f;
  // Falls in a straight line: at 0.2 the result is 0.75, at 0.4 it is 0.5, and from 0.8 on the min
  // holds it at 0.
  return 1.0f - std::min(a, DISTANCIA_MAX_CHUTAR) / DISTANCIA_MAX_CHUTAR;
}

float IAController::PassThreshold(int n) {
  if (n <= 0) return 0.1f;
  if (n == 1) return 0.5f;
  return 0.9f;
}

void IAController::Start() {
  InvokeRepeating(UPDATE_NAME, 0.0f, DECISION_PERIOD, [this] { UpdateIA(); });
}

void IAController::UpdateIA() {
  GameLogic* gl = logic();
  if (!puedePensar || !gl || gl->tiempoPartido <= 0) return;
  JugadorCampo* jc = gl->jugadorPosesion();
  if (!jc) return;
  if (jc->isUsers() && gl->controlManual) return;

  const int n = jc->listaJugadoresCercanos.Count();
  // Positions relative to the pitch origin (the players' parent). Without a
  // keeper to aim at the carrier is "far away": no shot.
  float a = DISTANCIA_MAX_CHUTAR;
  if (const PorteroCampo* g = gl->PorteroObjetivo(jc)) {
    a = Vec2::Distance(jc->gameObject().localPosition(), g->gameObject().localPosition());
  }
  const float shotThreshold = ShotThreshold(a);
  const float passThreshold = PassThreshold(n);
  const float r = draws().Range(0.0f, 1.0f);
  TiposAccion decision = TiposAccion::Ninguna;
  // One draw serves both tests, so a pass only gets what the shot leaves. At distance 0.4 with two
  // rivals near, up to 0.5 shoots and up to 0.9 passes; at 0.2 with one rival, 0.75 exceeds 0.5
  // and no draw passes.
  if (r <= shotThreshold) {
    decision = TiposAccion::Chutar;
  } else if (r <= passThreshold) {
    decision = TiposAccion::Pasar;
  } else {
    return;  // the carrier keeps running
  }
  accion = decision;
  CalculaHabilidadEspecial(decision, *jc);
  tieneAccionPensada_ = true;
}

TiposAccion IAController::EligeChutarPasarORegatear(JugadorCampo& jc) {
  GameLogic* gl = logic();
  const Jugador& d = *jc.datos;
  float distance = DISTANCIA_MAX_CHUTAR;
  if (const PorteroCampo* g = gl ? gl->PorteroObjetivo(&jc) : nullptr) {
    distance = Vec2::Distance(jc.posicion(), g->posicion());
  }
  TiposAccion t;
  if (distance < DISTANCIA_MIN_CHUTAR) {
    // The values act as weights: with 50, 30 and 20, a draw of 60 falls between 50 and 80 and
    // gives a pass.
    const float r = draws().Range(
        0.0f, static_cast<float>(d.valordisparo + d.valorpase + d.valorregate));
    if (r < static_cast<float>(d.valordisparo)) {
      t = TiposAccion::Chutar;
    } else if (r < static_cast<float>(d.valordisparo + d.valorpase)) {
      t = TiposAccion::Pasar;
    } else {
      t = TiposAccion::Regatear;
    }
  } else {
    // No shot from farther away.
    const float r = draws().Range(0.0f, static_cast<float>(d.valorpase + d.valorregate));
    t = r < static_cast<float>(d.valorpase) ? TiposAccion::Pasar : TiposAccion::Regatear;
  }
  CalculaHabilidadEspecial(t, jc);
  return t;
}

TiposAccion IAController::EligeAguantarOEntrar(JugadorCampo& jc) {
  const float def = static_cast<float>(jc.datos->valordefensa);
  const float r = draws().Range(0.0f, 2.0f * def);
  // The defence value scales both range and limit, so any positive value makes the two outcomes
  // equally likely.
  const TiposAccion t = r < def ? TiposAccion::Aguantar : TiposAccion::Entrada;
  CalculaHabilidadEspecial(t, jc);
  return t;
}

TiposAccion IAController::EligeAtajarODespejar(JugadorCampo& portero) {
  GameLogic* gl = logic();
  const JugadorCampo* shooter = gl ? gl->jugadorPosesion() : nullptr;
  // A tired shot is caught for sure: no need to think, nor to spend a power.
  if (shooter && shooter->datos->valorenergiaactual < ContestRules::MIN_SHOT_ENERGY) {
    return TiposAccion::PorteroAtajar;
  }
  const float r = draws().Range(0.0f, 1.0f);
  const TiposAccion t = r < 0.5f ? TiposAccion::PorteroAtajar : TiposAccion::PorteroDespejar;
  CalculaHabilidadEspecial(t, portero);
  return t;
}

void IAController::CalculaHabilidadEspecial(TiposAccion tipoAccion, JugadorCampo& jc) {
  const std::vector<Habilidad> powers = jc.datos->GetHabilidadesDelTipo(tipoAccion);
  std::optional<Habilidad> chosen;
  if (!powers.empty()) {
    const int i = draws().Range(0, static_cast<int>(powers.size()));
    const Habilidad& h = powers[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(powers.size()) - 1))];
    // One power is drawn and no other is tried: with 20 energy and powers costing 10 and 40,
    // drawing the second leaves none.
    if (jc.datos->valorenergiaactual >= h.energia) chosen = h;
  }
  habilidadUsada = chosen;
}

}  // namespace cancha
