/*
 * Turns a footballer's values into what the card widgets show: texts, picture names, level colours
 * and bar fractions. RellenarCamposCarta does the whole job in one pass: it caches the values,
 * then writes the main card and the level-up copy from the same arguments, so the two cannot
 * disagree. Widgets are optional, since a null pointer is skipped and a scene may wire only some
 * of them. The free functions that build texts and names keep no state, so other cards can use
 * them too.
 */
#include "management/datos_carta.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "career/manager.h"
#include "career/team_art.h"

namespace cancha {
namespace {

constexpr std::string_view kAtlas = "Gestion";

void SetLabelText(ui::Label* l, std::string t) {
  if (l) l->SetText(std::move(t));
}
void SetSpriteImage(ui::Sprite* s, std::string name) {
  if (s) s->SetSprite(std::string(kAtlas), std::move(name));
}
// Heads and bodies come from their own atlas, not from kAtlas. The tint goes back to white so that
// a colour set on the widget earlier does not stain the new picture.
void Footballer(ui::Sprite* s, std::string sprite) {
  if (!s) return;
  s->SetSprite(std::string(kFootballerAtlas), std::move(sprite));
  s->color = Color::White();
}
// A bar never shows more than full or less than empty, and a zero maximum
// (a broken row) shows empty rather than dividing by zero.
float FractionOf(float value, float maximum) {
  if (maximum <= 0.0f) return 0.0f;
  // 45 of 60 gives 0.75; 70 of 60 gives about 1.17 and is cut to 1.
  return std::clamp(value / maximum, 0.0f, 1.0f);
}

}  // namespace

std::string SkillText(const Habilidad& h) {
  return "+" + std::to_string(h.bonificacion) + "% " + ui::LookupText(h.atributo);
}

std::string FormatDecimal(float v) {
  // Whole values take the integer path because %g keeps six significant digits: 1234567 would come
  // out as 1.23457e+06. The finite test keeps NaN and infinity away from the cast, and the bound
  // keeps the value well inside long long.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) {
    return std::to_string(static_cast<long long>(v));
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string HeadSpriteName(const Jugador& j) { return OurHead(j); }
std::string StarsSpriteName(int stars) {
  // The zero is fixed text, not padding: 3 ends the name in 03.
  return "gui_manage_card_base_stars_0" + std::to_string(stars);
}
std::string PositionIconName(std::string_view position) {
  return "gui_manage_card_base_player_" + std::string(position);
}

void DatosCarta::WriteLevel(ui::Label& l, int level, int maximum, std::string_view maxSuffix) {
  if (level == maximum) {
    l.SetText(ui::LookupText("levelMax") + std::string(maxSuffix));
    // Both branches set the colour because the label is reused for the next player and would
    // otherwise keep the one from the maximum level.
    l.color = MAX_LEVEL_COLOUR;
  } else {
    l.SetText(ui::LookupText("level") + " " + std::to_string(level) + " / " + std::to_string(maximum));
    l.color = Color::White();
  }
}

void DatosCarta::RellenarCamposCarta(std::string_view name, int valorvelocidad, int valordefensa,
                                     int valorpase, int valorregate, int valordisparo,
                                     int valorglobal, float valorexperienciaactual,
                                     float valorexperienciamaxima, float valorenergiaactual,
                                     float valorenergiamaxima, int valornivelactual,
                                     int valornivelmaximo, std::string_view valorposicion,
                                     std::string_view valorfoto, int valorestrellas,
                                     ui::Label* lbValorGlobalCampo, std::string_view valorPiel) {
  // The cache is filled whichever widgets are wired. valorPiel is not cached; it only serves the
  // look below.
  ValorNombre = name;
  ValorVelocidad = valorvelocidad;
  ValorDefensa = valordefensa;
  ValorPase = valorpase;
  ValorRegate = valorregate;
  ValorDisparo = valordisparo;
  ValorGlobal = valorglobal;
  ValorExperienciaActual = valorexperienciaactual;
  ValorExperienciaMaxima = valorexperienciamaxima;
  ValorEnergiaActual = valorenergiaactual;
  ValorEnergiaMaxima = valorenergiamaxima;
  ValorNivel = valornivelactual;
  ValorNivelMaximo = valornivelmaximo;
  ValorPosicion = valorposicion;
  ValorFoto = valorfoto;
  ValorEstrellas = valorestrellas;

  // FillCard passes null here; the slot's label is written by SubirAtributo when the global value
  // changes.
  if (lbValorGlobalCampo) lbValorGlobalCampo->SetText(std::to_string(valorglobal));

  SetLabelText(LabelNombre, std::string(name));
  SetLabelText(LabelVelocidad, std::to_string(valorvelocidad));
  SetLabelText(LabelDefensa, std::to_string(valordefensa));
  SetLabelText(LabelPase, std::to_string(valorpase));
  SetLabelText(LabelRegate, std::to_string(valorregate));
  SetLabelText(LabelDisparo, std::to_string(valordisparo));
  SetLabelText(LabelValor, std::to_string(valorglobal));
  SetLabelText(LabelExperienciaActual,
        FormatDecimal(valorexperienciaactual) + " / " + FormatDecimal(valorexperienciamaxima));
  if (LabelNivel) WriteLevel(*LabelNivel, valornivelactual, valornivelmaximo);

  // Head and body of one look, in the kit we wear.
  Jugador shown;
  // A throwaway record carries these three fields into OurLookOf. Taking head and body from one
  // look, and reusing both names below, keeps the two cards alike.
  shown.valorPiel = valorPiel;
  shown.valorfoto = valorfoto;
  shown.posicion = valorposicion;
  const FootballerLook look = OurLookOf(shown);
  const std::string head = FootballerOf(look, FootballerPart::Head);
  const std::string cuerpo = FootballerOf(look, FootballerPart::Body);
  Footballer(spFoto, head);
  Footballer(spCuerpo, cuerpo);
  SetSpriteImage(spEstrellas, StarsSpriteName(valorestrellas));
  SetSpriteImage(spEstrellasAtributo, StarsSpriteName(valorestrellas));
  if (FilledExperiencia) FilledExperiencia->fillAmount = FractionOf(valorexperienciaactual, valorexperienciamaxima);
  // LlenarBotellaCarta later raises this same bar step by step, starting from the fraction set
  // here.
  if (FilledEnergia) FilledEnergia->fillAmount = FractionOf(valorenergiaactual, valorenergiamaxima);

  SetLabelText(LabelNombreAtributo, std::string(name));
  SetLabelText(LabelValorAtributo, std::to_string(valorglobal));
  SetLabelText(LabelPosicion, std::string(valorposicion));
  SetLabelText(LabelPosicionAtributo, std::string(valorposicion));
  SetSpriteImage(spIconoPos, PositionIconName(valorposicion));
  SetSpriteImage(spPosicionAtributo, PositionIconName(valorposicion));
  // The suffix puts a space after the word for the maximum level on this copy only; below the
  // maximum both labels read the same.
  if (LabelNivelAtributo) WriteLevel(*LabelNivelAtributo, valornivelactual, valornivelmaximo, " ");
  SetLabelText(LabelVelocidadAtributo, std::to_string(valorvelocidad));
  SetLabelText(LabelDefensaAtributo, std::to_string(valordefensa));
  SetLabelText(LabelPaseAtributo, std::to_string(valorpase));
  SetLabelText(LabelRegateAtributo, std::to_string(valorregate));
  SetLabelText(LabelDisparoAtributo, std::to_string(valordisparo));
  Footballer(spFotoAtributo, head);
  Footballer(spCuerpoAtributo, cuerpo);
}

}  // namespace cancha
