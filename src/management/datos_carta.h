#pragma once
// DatosCarta: the widgets of the big player card of the management screen
// and of its copy in the level-up panel, and the one routine that fills both
// from a player's values. It rides on the widget named "DatosCarta" so the
// screen logic finds it the way it finds every other part of the scene.
//
// Also here: the texts every card of the menus shares (the power text, the
// picture names), so the market and weekly cards can say the same thing.
//
// Not for: choosing the player (GUIGestionLogic::FillCard) or the powers side.

#include <string>
#include <string_view>

#include "data/records.h"
#include "platform/ui/theme.h"
#include "platform/ui/widgets.h"

namespace cancha {

/// "+20% " followed by the localised word for the power's attribute.
std::string SkillText(const Habilidad& h);
/// A real number as the platform writes it by default: whole values without
/// decimals ("12"), others with the digits they need ("12.5").
std::string FormatDecimal(float v);
/// Face picture of the card: the head of the player's look in the kit we
/// wear (a footballer sprite, atlas kFootballerAtlas).
std::string HeadSpriteName(const Jugador& j);
/// "gui_manage_card_base_stars_0" + stars.
std::string StarsSpriteName(int stars);
/// "gui_manage_card_base_player_" + position.
std::string PositionIconName(std::string_view position);

/// The colour of a level label at the maximum level.
inline constexpr Color MAX_LEVEL_COLOUR = ui::theme::kLevelMax;

class DatosCarta : public ui::Behaviour {
 public:
  /// Object name the screen logic finds the holder by.
  static constexpr std::string_view NOMBRE = "DatosCarta";

  // front of the main card
  ui::Label* LabelNombre = nullptr;
  ui::Label* LabelValor = nullptr;
  ui::Label* LabelNivel = nullptr;
  ui::Label* LabelEnergiaActual = nullptr;  ///< never written
  ui::Label* LabelExperienciaActual = nullptr;
  ui::Label* LabelVelocidad = nullptr;
  ui::Label* LabelDefensa = nullptr;
  ui::Label* LabelPase = nullptr;
  ui::Label* LabelRegate = nullptr;
  ui::Label* LabelDisparo = nullptr;
  ui::Label* LabelEstrellas = nullptr;  ///< never written
  ui::Label* LabelPosicion = nullptr;
  ui::Sprite* spIconoPos = nullptr;
  ui::Sprite* FilledEnergia = nullptr;
  ui::Sprite* spFoto = nullptr;
  ui::Sprite* spCuerpo = nullptr;
  ui::Sprite* spEstrellas = nullptr;
  // the level-up copy, and the main card's experience bar
  ui::Sprite* spEstrellasAtributo = nullptr;
  ui::Sprite* spFotoAtributo = nullptr;
  ui::Sprite* spCuerpoAtributo = nullptr;
  ui::Sprite* FilledExperiencia = nullptr;
  ui::Label* LabelNombreAtributo = nullptr;
  ui::Label* LabelValorAtributo = nullptr;
  ui::Label* LabelNivelAtributo = nullptr;
  ui::Label* LabelVelocidadAtributo = nullptr;
  ui::Label* LabelDefensaAtributo = nullptr;
  ui::Label* LabelPaseAtributo = nullptr;
  ui::Label* LabelRegateAtributo = nullptr;
  ui::Label* LabelDisparoAtributo = nullptr;
  ui::Label* LabelPosicionAtributo = nullptr;
  ui::Sprite* spPosicionAtributo = nullptr;

  // cached values of the last fill
  int ValorVelocidad = 0;
  int ValorDefensa = 0;
  int ValorPase = 0;
  int ValorRegate = 0;
  int ValorDisparo = 0;
  int ValorGlobal = 0;
  float ValorExperienciaActual = 1;
  float ValorExperienciaMaxima = 0;
  float ValorEnergiaActual = 0;
  float ValorEnergiaMaxima = 0;
  int ValorNivel = 1;
  int ValorNivelMaximo = 0;
  int ValorEstrellas = 0;
  std::string ValorPosicion;
  std::string ValorFoto;
  std::string ValorNombre;

  /// Fills both copies of the card. `lbValorGlobalCampo`, when given, also
  /// shows the global value (a slot's label).
  void RellenarCamposCarta(std::string_view nombre, int valorvelocidad, int valordefensa,
                           int valorpase, int valorregate, int valordisparo, int valorglobal,
                           float valorexperienciaactual, float valorexperienciamaxima,
                           float valorenergiaactual, float valorenergiamaxima, int valornivelactual,
                           int valornivelmaximo, std::string_view valorposicion,
                           std::string_view valorfoto, int valorestrellas,
                           ui::Label* lbValorGlobalCampo, std::string_view valorPiel);

  /// Writes a level label: at the maximum the localised "levelMax" (plus
  /// `maxSuffix`) in red, else "level N / M" in white.
  static void WriteLevel(ui::Label& l, int level, int maximum, std::string_view maxSuffix = {});
};

}  // namespace cancha
