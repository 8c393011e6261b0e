#pragma once
// AnimarJugadoresInicial: walks the eleven starter slots to the places of the
// current formation, one slot every half second, and keeps the formation
// preferences ("idPos", "id") in step. One per management scene, on the
// object "AnimarJugadorInicial".
//
// The layout table (local pitch coordinates of numbers 1..11 per formation)
// is scene data; DefaultPositions() is the table of our pitch picture.
//
// Not for: the match formation regions (the match reads "idPos" itself).

#include <array>
#include <string>
#include <vector>

#include "data/posiciones.h"
#include "data/records.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"

namespace cancha {

class CampoDragDropItem;
class GUIGestionLogic;

class AnimarJugadoresInicial : public Component {
 public:
  static constexpr std::string_view kObjectName = "AnimarJugadorInicial";
  static constexpr std::string_view ANIMATE_DELAY = "AnimarTween";

  /// One formation's layout: local pitch x and y of numbers 1..11.
  struct Positions {
    int id = 0;
    Posiciones idPos = Posiciones::_442;
    std::array<float, 11> x{};
    std::array<float, 11> y{};
  };
  /// Our pitch picture's table, one entry per formation in enum order.
  static std::vector<Positions> DefaultPositions();

  std::vector<Positions> positions = DefaultPositions();
  /// Entry k: the slot of field number k + 1.
  std::array<CampoDragDropItem*, 11> JugadoresIniciales{};
  size_t i = 0;
  std::string idPos;
  int id = 0;
  float vel1 = 0.2f;
  float vel2 = 0.5f;
  ui::Sprite* FilledEnergiaCampo = nullptr;
  ui::Label* lbValorGlobalAUx = nullptr;
  Jugador jugadorEquipo;

  /// The set-up when created: restore or write the formation preferences,
  /// show the first squad player's card and lay the starters out.
  void Setup(GUIGestionLogic& logic);
  /// Starts the layout of formation `posId`; `formacion` has no effect.
  void Animar(std::string_view posId, bool formacion);
  /// One step: the next starter walks to its place.
  void AnimarTween();
  void IniciarBanquillo() {}

 private:
  GUIGestionLogic* logic_ = nullptr;
};

}  // namespace cancha
