/*
 * Turns button presses into a chosen action, an optional power and a flag that the match routines
 * wait on. Handlers for actions that may carry a power look up the player concerned and either
 * open the power panel or confirm at once. When the panel opens, the confirming flag is raised
 * later by BotonAccionPulsado, so a routine polling it keeps waiting until then.
 */
#include "match/player_controller.h"

#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "platform/core/engine.h"

namespace cancha {

// A match found through the engine is not stored, so the search runs again on each call. The
// result can be null, and callers check it.
GameLogic* PlayerController::logic() const {
  if (logic_) return logic_;
  Engine* e = Engine::CurrentOrNull();
  return e ? e->context().FindPart<GameLogic>() : nullptr;
}

void PlayerController::BotonContinuarPulsado() {
  if (GameLogic* gl = logic()) gl->NotificaJugadoresContinuar();
  botonContinuarPulsado_ = true;
}

void PlayerController::ChooseWithPowers(TiposAccion action, JugadorCampo* player) {
  tipoAccion = action;
  if (player && player->tieneHabilidadesDelTipo(action)) {
    ShowHabilidades(action, player);
    return;  // the user confirms on the panel
  }
  // Drops the power of an earlier choice, which would otherwise still be set beside the new
  // action.
  habilidadUsada.reset();
  botonAccionPulsado_ = true;
}

void PlayerController::BotonRegatearPulsado() {
  GameLogic* gl = logic();
  ChooseWithPowers(TiposAccion::Regatear, gl ? gl->jugadorPosesion() : nullptr);
}

void PlayerController::MostrarAccionesPasar() {
  tipoAccion = TiposAccion::Pasar;
  GameLogic* gl = logic();
  ShowHabilidades(TiposAccion::Pasar, gl ? gl->jugadorPosesion() : nullptr);
}

void PlayerController::MostrarAccionesChutar() {
  GameLogic* gl = logic();
  ChooseWithPowers(TiposAccion::Chutar, gl ? gl->jugadorPosesion() : nullptr);
}

void PlayerController::BotonAccionPulsado(const std::optional<Habilidad>& hab) {
  habilidadUsada = hab;
  botonAccionPulsado_ = true;
}

void PlayerController::BotonDespejarPulsado() {
  habilidadUsada.reset();
  tipoAccion = TiposAccion::PorteroDespejar;
  botonAccionPulsado_ = true;
}

void PlayerController::BotonAtraparPulsado() {
  GameLogic* gl = logic();
  // During a shot the carrier is the shooter, so the powers come from the player on the card
  // instead.
  ChooseWithPowers(TiposAccion::PorteroAtajar, gl ? gl->jugadorTarjeta : nullptr);
}

void PlayerController::Aguantar() {
  habilidadUsada.reset();
  tipoAccion = TiposAccion::Aguantar;
  botonAccionPulsado_ = true;
}

void PlayerController::BotonEntrarPulsado() {
  GameLogic* gl = logic();
  ChooseWithPowers(TiposAccion::Entrada, gl ? gl->jugadorTarjeta : nullptr);
}

void PlayerController::BotonPaseRapidoPulsado() {
  // Raises only its own flag, so a wait on botonAccionPulsado does not end here.
  botonPaseRapidoPulsado_ = true;
  tipoAccion = TiposAccion::Pasar;
}

void PlayerController::BotonChuteRapidoPulsado() {
  botonChuteRapidoPulsado_ = true;
  tipoAccion = TiposAccion::Pasar;
}

PowerOffer PlayerController::OfferFor(TiposAccion action,
                                               const std::vector<Habilidad>& powers) {
  PowerOffer o;
  o.tipoAccion = action;
  // Icons come from the first two powers that name one.
  std::vector<std::string> icons;
  for (const Habilidad& h : powers) {
    if (icons.size() == 2) break;
    if (!h.poder.empty()) icons.push_back(h.poder);
  }
  // Buttons fill in list order: one power leaves visible2 false, none leaves both hidden, and a
  // third gets no button.
  if (!powers.empty()) {
    o.special1 = powers[0];
    o.visible1 = true;
    if (!icons.empty()) o.spEspecial1 = icons[0];
  }
  if (powers.size() >= 2) {
    o.special2 = powers[1];
    o.visible2 = true;
    if (icons.size() >= 2) o.spEspecial2 = icons[1];
  }
  return o;
}

void PlayerController::ShowHabilidades(TiposAccion tipo, JugadorCampo* jugador) {
  GameLogic* gl = logic();
  if (!jugador && gl) jugador = gl->jugadorPosesion();
  const std::vector<Habilidad> powers =
      jugador ? jugador->datos->GetHabilidadesDelTipo(tipo) : std::vector<Habilidad>{};
  // Filled before the panel calls below, because the panel draws from it.
  powerOffer = OfferFor(tipo, powers);
  if (gl) {
    gl->gui().ShowPowerOffer();
    gl->gui().ShowPanelPasar(tipo);
  }
}

void PlayerController::ShowHabilidades(TiposAccion tipo, JugadorCampo* jugador, GameLogic& gl) {
  // With a controller in the match, the offer stays in its powerOffer after this call.
  if (gl.playerController) {
    gl.playerController->ShowHabilidades(tipo, jugador);
    return;
  }
  PlayerController local(&gl);
  local.ShowHabilidades(tipo, jugador);
}

}  // namespace cancha
