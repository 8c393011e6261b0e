#pragma once
// MatchUi: what the match logic asks of the in-match screens (action panels,
// radar, commentary, buttons, player card, scoreboard, end panels, joystick).
//
// The match runs without screens (headless simulator, tests): every
// operation has a do-nothing default, and GameLogic always holds some MatchUi
// (this default one until the screens set theirs). The screens implement it
// and register it with GameLogic::SetMatchUi.

#include <string>
#include <string_view>

#include "data/tipos_accion.h"
#include "platform/core/vec2.h"

namespace cancha {

class JugadorCampo;

/// What the action panel shows.
enum class ModoPanelAcciones : int {
  ElegirAccion = 0,        ///< the user's carrier chooses an action
  EntradaAtaque = 1,       ///< kept for a carrier under a tackle; no state requests it
  EntradaDefensa = 2,      ///< the user's players tackle the CPU carrier
  PorteroDefendiendo = 3,  ///< the user's keeper faces a shot
  PorteroAtacando = 4,     ///< kept for a keeper in possession; no state requests it
};

class MatchUi {
 public:
  virtual ~MatchUi() = default;

  // ---- panels of open play and of decisions
  virtual void ShowPanelRadar() {}
  virtual void ShowPanelAcciones(ModoPanelAcciones /*modo*/) {}
  virtual void ShowPanelPasar(TiposAccion /*tipoAccion*/) {}
  /// Called every cycle while a pass is being chosen.
  virtual void ConfiguraPanelPasar() {}
  /// The power buttons (`btEspecial1`, `btEspecial2`) take the user
  /// controller's fresh offer; called just before ShowPanelPasar when powers
  /// are offered. ShowPanelPasar alone leaves the buttons as they are.
  virtual void ShowPowerOffer() {}
  /// Shows or hides both power buttons (the keeper's pass, each tackler).
  virtual void SetSpecialButtonsVisible(bool /*visible*/) {}
  /// Shows or hides the pass panel's back button (`btAtras`).
  virtual void ShowBackButton(bool /*visible*/) {}
  /// The radar's user markers (all but the carrier's) start pulsing and the
  /// CPU markers are dimmed: an action is being chosen.
  virtual void StartRadarPulse() {}
  /// The user markers go back to their start scale and stop pulsing.
  virtual void StopRadarPulse() {}
  virtual void ShowPanelComentarista() {}
  virtual void ShowBotonAcciones(bool /*visible*/) {}
  virtual void ShowBotonAccionesRapidas(bool /*visible*/) {}
  virtual void ShowBotonSacar(bool /*show*/) {}
  /// The kick-off button's label, a localisation term ("final" at full time).
  virtual void SetKickOffButtonLabel(const std::string& /*termino*/) {}
  virtual void ShowSwitchControlButton(bool /*visible*/) {}
  virtual void SetSwitchControlInteractable(bool /*interactable*/) {}
  virtual void LimpiarOponentesRadar() {}
  virtual void MarcarOponentesRadar() {}
  /// The player card shows `jugador` (none: nothing happens).
  virtual void RefreshDatosTarjetaJugador(JugadorCampo* /*jugador*/) {}
  /// Gives the pass target's marker and figure back their team look.
  virtual void PonerSpriteJugadorPlayerRadar(JugadorCampo* /*jugador*/) {}
  /// E0: the joystick hides itself while idle.
  virtual void HideIdleJoystick() {}

  // ---- joystick: axes "Horizontal" and "Vertical", each -1..1
  virtual float GetAxis(std::string_view /*eje*/) const { return 0.0f; }

  // ---- header
  virtual void ActualizarMarcador(int /*golesJugador*/, int /*golesCPU*/) {}
  virtual void UpdateClock(int /*minuto*/) {}

  // ---- end of the match (the end screen)
  virtual void ShowRewardsButton() {}
  virtual void ShowEndPanel() {}
  virtual void FinalizarPartido() {}
  virtual void FinalizarPartidoOnline() {}
  virtual void FinalizarPartidoEvento() {}
  virtual void GetRewards() {}

  // ---- the pass radar's coordinates
  /// A world position in the pass panel's area ("CameraRadar" projection).
  /// The default keeps world coordinates.
  virtual Vec2 WorldToCanvasPosition(Vec2 world) const { return world; }
};

/// The screens' stand-in: does nothing at all.
class NullMatchUi final : public MatchUi {};

}  // namespace cancha
