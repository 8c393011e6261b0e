#pragma once
// PlayerController: what the user pressed on the in-match buttons.
//
// Each button handler sets a flag (and the chosen action or power); the
// match event machine polls the flags, and reading a flag clears it, so one
// press is taken exactly once. The quick-pass flag is the exception: reading
// it leaves it set (the pass search reads it too) and the event machine
// clears it when the carrier starts running.
//
// Actions with powers go through the power choice: when the player concerned
// has a power for the action, the two special-power buttons are filled
// (`powerOffer`, which the pass panel draws) and the panel opens; the
// user confirms with a power button or the plain action button
// (BotonAccionPulsado). Without a power the action is confirmed at once.
//
// Lifetime: a plain object created with the match controller and living as
// long as it (GameLogic::playerController).

#include <optional>
#include <string>

#include "data/records.h"
#include "match/tipos_accion.h"

namespace cancha {

class GameLogic;
class JugadorCampo;

/// What the two special-power buttons carry while a power choice is open.
struct PowerOffer {
  std::optional<Habilidad> special1, special2;  ///< btEspecial1 / btEspecial2 powers
  std::string spEspecial1, spEspecial2;           ///< their icons (the powers' `poder`)
  bool visible1 = false, visible2 = false;
  TiposAccion tipoAccion = TiposAccion::Ninguna;  ///< the action being chosen
};

class PlayerController {
 public:
  /// Action codes, as the match code spells them.
  using TiposAccion = ::cancha::TiposAccion;

  /// `logic` is the match controller (none: GameLogic of the running scene).
  explicit PlayerController(GameLogic* logic = nullptr) : logic_(logic) {}

  TiposAccion tipoAccion = TiposAccion::Ninguna;
  std::optional<Habilidad> habilidadUsada;
  /// The power buttons as the last power choice filled them.
  PowerOffer powerOffer;

  // ---- flags: reading clears them (except the quick pass)
  bool botonSacarPulsado() { return TakeFlag(botonSacarPulsado_); }
  bool botonAccionesPulsado() { return TakeFlag(botonAccionesPulsado_); }
  bool botonContinuarPulsado() { return TakeFlag(botonContinuarPulsado_); }
  bool botonAccionPulsado() { return TakeFlag(botonAccionPulsado_); }
  bool botonChuteRapidoPulsado() { return TakeFlag(botonChuteRapidoPulsado_); }
  /// Read without clearing.
  bool botonPaseRapidoPulsado() const { return botonPaseRapidoPulsado_; }
  /// Clears the quick-pass flag (the carrier has started running).
  void ClearQuickPassButton() { botonPaseRapidoPulsado_ = false; }
  /// Clears the kick-off flag without reading it as a press.
  void ClearKickOffButton() { botonSacarPulsado_ = false; }

  // ---- button handlers
  void BotonSacarPulsado() { botonSacarPulsado_ = true; }
  void BotonMostrarAccionesPulsado() { botonAccionesPulsado_ = true; }
  /// Lets the players move on, then sets the continue flag.
  void BotonContinuarPulsado();
  /// Dribble, with the carrier's dribble powers on offer.
  void BotonRegatearPulsado();
  /// Pass: the power choice always opens for the carrier.
  void MostrarAccionesPasar();
  /// Shoot, with the carrier's shooting powers on offer.
  void MostrarAccionesChutar();
  /// Confirms the action with `hab` (none: the plain action button).
  void BotonAccionPulsado(const std::optional<Habilidad>& hab);
  void BotonDespejarPulsado();
  /// Catch, with the powers of the player on the card.
  void BotonAtraparPulsado();
  void Aguantar();
  /// Tackle, with the powers of the player on the card.
  void BotonEntrarPulsado();
  void BotonPaseRapidoPulsado();
  /// Quick shot: the action is set to Pasar; the event machine turns it
  /// into Chutar when it takes the flag.
  void BotonChuteRapidoPulsado();

  /// Fills the power buttons with `jugador`'s powers for the action (none:
  /// the ball carrier) and opens the action panel.
  void ShowHabilidades(TiposAccion tipo, JugadorCampo* jugador);
  /// The same on the running match's user controller.
  static void ShowHabilidades(TiposAccion tipo, JugadorCampo* jugador, GameLogic& logic);
  /// The power-button contents for a list of powers (no panel is opened).
  static PowerOffer OfferFor(TiposAccion action, const std::vector<Habilidad>& powers);

 private:
  static bool TakeFlag(bool& flag) {
    const bool v = flag;
    flag = false;
    return v;
  }
  GameLogic* logic() const;
  /// Rule A: offer the powers of `jugador`, or confirm at once without one.
  void ChooseWithPowers(TiposAccion action, JugadorCampo* player);

  GameLogic* logic_ = nullptr;
  bool botonSacarPulsado_ = false;
  bool botonAccionesPulsado_ = false;
  bool botonContinuarPulsado_ = false;
  bool botonAccionPulsado_ = false;
  bool botonPaseRapidoPulsado_ = false;
  bool botonChuteRapidoPulsado_ = false;
};

}  // namespace cancha
