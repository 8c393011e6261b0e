#pragma once
// GestionButton: every button of the team-management screen. It carries the
// function value of its own enumeration (also kept in Button::functionValue,
// which the UI test driver presses by) and the few fields some functions
// read: a slot's energy bar and value label, a formation, an attribute, a
// bottle price label, a kit offer. One table (Execute) dispatches a click;
// values without an entry do nothing.
//
// Not for: behaviour of its own. Everything it does is a call into the
// screen logic.

#include <string_view>

#include "data/posiciones.h"
#include "platform/ui/widgets.h"

namespace cancha {

class GUIGestionLogic;

class GestionButton : public ui::Button {
 public:
  enum class MenuButtonFunction : int {
    HideInitPanel = 0,
    ShowMarket = 1,
    ShowPlayerDetails = 2,
    ShowMenu = 3,
    FillCard = 4,
    FiltrarStar = 5,
    UpLevel = 6,
    ShowPanelSubirNivel = 7,
    HidePanelSubirNivel = 8,
    GoToMatch = 9,
    UpAtributo = 10,
    FillBlueBottle = 11,
    BuyPlayer = 12,
    SellPlayer = 13,
    Nothing = 14,
    UnlockFichaje = 15,
    BuyBlueBottle = 16,
    BuyRedBottle = 17,
    HidePanelBottle = 18,
    GoToMenu = 19,
    ShowBuy = 20,
    ShowSell = 21,
    FillRedBottle = 22,
    HideMessageWindowPanel = 23,
    GoToTutorial = 24,
    VoltearCartaJugador = 25,
    VoltearCartaFichaje = 26,
    RVRedBottles = 27,
    ShowPanelEquipaciones = 28,
    HidePanelEquipaciones = 29,
    ComprarEquipacion = 30,
    GoToOnlineMatch = 31,
    ListInvitations = 32,
    ShowVideoReward = 33,
    HideVideoReward = 34,
    positions = 35,
    HideRewardCanvas = 36,
    ShowVersus = 37,
    HideVersus = 38,
    SkipMatch = 39,
  };
  enum class TipoAtributo : int { velocidad = 0, defensa = 1, pase = 2, regate = 3, disparo = 4 };

  GestionButton(std::string name, MenuButtonFunction f, GUIGestionLogic* logic);

  /// The attribute's name as the bookkeeping reads it ("velocidad", ...).
  static std::string_view AttributeName(TipoAtributo a);

  GUIGestionLogic* guiLogic = nullptr;
  ui::Label* lbPrecioBottle = nullptr;  ///< price label of a red-bottle offer
  ui::Sprite* filledEnergy = nullptr;   ///< the slot's energy bar (FillCard)
  ui::Label* lbValorGlobal = nullptr;   ///< the slot's value label (FillCard)
  Posiciones idPos = Posiciones::_442;  ///< the formation button's formation
  int TotalEstrellas = 0;
  int botellas = 0;
  int IdJugador = 0;
  TipoAtributo Atributo = TipoAtributo::velocidad;
  int torneoFichaje = 0;
  int poderAumentado = 0;
  ui::Sprite* SpriteSeleccion = nullptr;  ///< a slot's selection frame
  bool estrellaActiva = false;
  int precioequipacion = 0;  ///< coins of a kit offer
  int numEquipacion = 0;     ///< kit number of a kit offer

  MenuButtonFunction function() const { return function_; }
  /// Changes the function (the play button switches between preview and online match).
  void SetFunction(MenuButtonFunction f);

  /// The dispatch table, run on click.
  void Execute();

 private:
  MenuButtonFunction function_;
};

}  // namespace cancha
