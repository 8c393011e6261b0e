#pragma once
// CampoDragDropItem: one player slot of the lineup. Its widget name is its
// field number ("1" .. "16"); the name travels with the player when two
// slots swap, so the number on the slot is always the number in the
// database. Starters (1..11) sit on the pitch container, substitutes in the
// bench grid.
//
// A press selects the slot and shows the player's card (through the slot's
// FillCard button, which rides along as child data); a drag onto another
// slot swaps the two through the bookkeeping's slot swap. A drop outside any
// slot, or bench onto bench, is refused and the slot flies home.
//
// Not for: the formation layout (AnimarJugadoresInicial moves the starters).

#include <string>

#include "data/records.h"
#include "platform/ui/widgets.h"

namespace cancha {

class GUIGestionLogic;
class GestionButton;

class CampoDragDropItem : public ui::DragDropItem {
 public:
  enum class TipoJugador : int { Titular = 1, Suplente = 2 };
  enum class PosicionJugador : int { Portero = 1, Otro = 2 };

  static constexpr std::string_view WITH_DATA_TAG = "JugadorConDatos";
  static constexpr std::string_view EMPTY_TAG = "Vacio";
  static constexpr std::string_view ENERGY_BAR_TAG = "BarraEnergia";
  static constexpr std::string_view kNewLabel = "New";

  CampoDragDropItem(int numeroCampo, GUIGestionLogic* logic);

  Vec2 initialPosition;                ///< world position when the drag began
  ui::Grid* gridJugadores = nullptr;   ///< the bench grid
  ui::Widget* campoTransform = nullptr;  ///< the pitch container
  Jugador* j = nullptr;                ///< player shown, or none
  Jugador* jOriginal = nullptr;        ///< during a drop: player of the target's number
  Jugador* jDestino = nullptr;         ///< during a drop: player of the dragged number
  TipoJugador tipoJugador = TipoJugador::Titular;
  PosicionJugador posicionJugador = PosicionJugador::Otro;
  ui::Label* lbGlobal = nullptr;
  CampoDragDropItem* containerItem = nullptr;
  ui::Sprite* FotoCara = nullptr;
  ui::Sprite* spEnergia = nullptr;
  ui::Label* lbEnergy = nullptr;
  ui::Sprite* spPortrait = nullptr;
  ui::Sprite* spNegro = nullptr;
  /// The "New" badge of a player just bought.
  ui::Label* lbNew = nullptr;
  Vec2 PosicionTweenFinal;
  bool ColorRed = false;
  bool interruptorTween = false;
  /// The slot's FillCard button (its selection frame is spPortrait).
  GestionButton* button = nullptr;

  /// The field number the slot's name stands for (0 when it is not a number).
  int NumeroCampo() const;

  /// The set-up when the slot is created: look the player up and show it.
  void Setup();
  void SetTitular();
  void SetSuplente();
  void DejarVacioJugadorCampo();
  /// Shows `_jugadorHueco` with the "New" badge.
  void RellenarHuecoJugador(Jugador& _jugadorHueco);
  /// End of a move animation: the collider comes back.
  void TerminarTween();

  void OnDragDropStart() override;
  void OnDragDropRelease(ui::Widget* targetPlayer) override;
  void OnPointerDown(Vec2 p) override;
  void OnPointerUp(Vec2 p, bool stillOver) override;

 private:
  void ShowPlayer(Jugador& player);
  void RaiseDepth(int delta);
  void GoHome();
  void Rearrange();
  GUIGestionLogic* logic_;
  bool isPressed_ = false;
};

}  // namespace cancha
