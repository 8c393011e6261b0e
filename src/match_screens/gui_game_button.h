#pragma once
// The in-match buttons.
//
// GUIGameButton is every touchable control of the match screen: a widget-kit
// button carrying a GameButtonFunction. A click runs the one dispatch table of
// the screen (GUIIngameLogic::Dispatch); values without an entry do nothing.
// BotonAccion and BotonEspecial decorate the confirm buttons of an action
// choice: the plain action (name, icon, cost) and a special power.
//
// Not for: deciding anything. Buttons raise the user controller's flags or
// open panels; the match event machine moves the match on.

#include <optional>
#include <string>

#include "data/records.h"
#include "platform/ui/widgets.h"

namespace cancha {

class GUIIngameLogic;

/// What a match button does when clicked. The values are fixed (0..29).
enum class GameButtonFunction : int {
  Sacar = 0,
  Esperar = 1,
  ShowPausa = 2,
  SeleccionJugadorPase = 3,
  ShowCampoAcciones = 4,
  VoltearCartaJugador = 5,
  Continuar = 6,
  Regatear = 7,
  Pasar = 8,
  Chutar = 9,
  AccionNormal = 10,
  Accion = 11,
  Atras = 12,
  HidePausa = 13,
  GoToMenu = 14,
  Despejar = 15,
  Atrapar = 16,
  Aguantar = 17,
  Entrar = 18,
  Ganado = 19,
  Perdido = 20,
  GoToMenuFinish = 21,
  ExitGame = 22,
  SwitchControl = 23,
  RestoreEnergy = 24,
  RestartMatch = 25,
  ObtenerRecompnesas = 26,
  PaseRapido = 27,
  ChuteRapido = 28,
  SkipMatch = 29,
};

inline constexpr int kNumGameButtonFunctions = 30;

class GUIGameButton : public ui::Button {
 public:
  explicit GUIGameButton(std::string name = {},
                         GameButtonFunction f = GameButtonFunction::ShowCampoAcciones);

  /// The in-match screen; none: the one of the running scene, found on click.
  GUIIngameLogic* gui = nullptr;
  /// Keyboard shortcut shown beside the button ("" none); the screen's key
  /// handler presses the button whose shortcut was typed.
  std::string tecla;

  GameButtonFunction function() const { return static_cast<GameButtonFunction>(functionValue); }
  void SetFunction(GameButtonFunction f) { functionValue = static_cast<int>(f); }

  /// Runs the button's function through the screen's dispatch table.
  void OnClick();

  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;
};

/// The plain confirm button of an action choice: each time it is shown it
/// labels itself for the user controller's current action.
class BotonAccion : public ui::Behaviour {
 public:
  ui::Label* lbNombreAccion = nullptr;
  ui::Sprite* spIconoAccion = nullptr;
  ui::Label* lbCosteEnergia = nullptr;
  GUIIngameLogic* guiLogic = nullptr;

  /// Name, icon and cost for the current action (others: label unchanged).
  void Refresh();
  void OnEnable() override { Refresh(); }
};

/// A special-power button: carries one power and shows its energy cost.
class BotonEspecial : public ui::Behaviour {
 public:
  std::optional<Habilidad> habilidad;
  ui::Label* lbCosteEnergia = nullptr;
  GUIIngameLogic* guiLogic = nullptr;

  /// The cost label reads "-" and the power's energy.
  void Refresh();
  void OnEnable() override { Refresh(); }
  /// The user controller's chosen power becomes this button's power.
  void OnClick();
};

}  // namespace cancha
