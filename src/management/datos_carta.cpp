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
void SetSpriteImage(ui::Sprite* s, std::string nombre) {
  if (s) s->SetSprite(std::string(kAtlas), std::move(nombre));
}
void Footballer(ui::Sprite* s, std::string sprite) {
  if (!s) return;
  s->SetSprite(std::string(kFootballerAtlas), std::move(sprite));
  s->color = Color::White();
}
// A bar never shows more than full or less than empty, and a zero maximum
// (a broken row) shows empty rather than dividing by zero.
float FractionOf(float valor, float maximo) {
  if (maximo <= 0.0f) return 0.0f;
  return std::clamp(valor / maximo, 0.0f, 1.0f);
}

}  // namespace

std::string SkillText(const Habilidad& h) {
  return "+" + std::to_string(h.bonificacion) + "% " + ui::LookupText(h.atributo);
}

std::string FormatDecimal(float v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) {
    return std::to_string(static_cast<long long>(v));
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string NombreCara(const Jugador& j) { return OurHead(j); }
std::string NombreEstrellas(int estrellas) {
  return "gui_manage_card_base_stars_0" + std::to_string(estrellas);
}
std::string PositionIconName(std::string_view posicion) {
  return "gui_manage_card_base_player_" + std::string(posicion);
}

void DatosCarta::WriteLevel(ui::Label& l, int nivel, int maximo, std::string_view maxSuffix) {
  if (nivel == maximo) {
    l.SetText(ui::LookupText("levelMax") + std::string(maxSuffix));
    l.color = MAX_LEVEL_COLOUR;
  } else {
    l.SetText(ui::LookupText("level") + " " + std::to_string(nivel) + " / " + std::to_string(maximo));
    l.color = Color::White();
  }
}

void DatosCarta::RellenarCamposCarta(std::string_view nombre, int valorvelocidad, int valordefensa,
                                     int valorpase, int valorregate, int valordisparo,
                                     int valorglobal, float valorexperienciaactual,
                                     float valorexperienciamaxima, float valorenergiaactual,
                                     float valorenergiamaxima, int valornivelactual,
                                     int valornivelmaximo, std::string_view valorposicion,
                                     std::string_view valorfoto, int valorestrellas,
                                     ui::Label* lbValorGlobalCampo, std::string_view valorPiel) {
  ValorNombre = nombre;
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

  if (lbValorGlobalCampo) lbValorGlobalCampo->SetText(std::to_string(valorglobal));

  SetLabelText(LabelNombre, std::string(nombre));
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
  Jugador visto;
  visto.valorPiel = valorPiel;
  visto.valorfoto = valorfoto;
  visto.posicion = valorposicion;
  const FootballerLook look = OurLookOf(visto);
  const std::string cara = FootballerOf(look, FootballerPart::Head);
  const std::string cuerpo = FootballerOf(look, FootballerPart::Body);
  Footballer(spFoto, cara);
  Footballer(spCuerpo, cuerpo);
  SetSpriteImage(spEstrellas, NombreEstrellas(valorestrellas));
  SetSpriteImage(spEstrellasAtributo, NombreEstrellas(valorestrellas));
  if (FilledExperiencia) FilledExperiencia->fillAmount = FractionOf(valorexperienciaactual, valorexperienciamaxima);
  if (FilledEnergia) FilledEnergia->fillAmount = FractionOf(valorenergiaactual, valorenergiamaxima);

  SetLabelText(LabelNombreAtributo, std::string(nombre));
  SetLabelText(LabelValorAtributo, std::to_string(valorglobal));
  SetLabelText(LabelPosicion, std::string(valorposicion));
  SetLabelText(LabelPosicionAtributo, std::string(valorposicion));
  SetSpriteImage(spIconoPos, PositionIconName(valorposicion));
  SetSpriteImage(spPosicionAtributo, PositionIconName(valorposicion));
  if (LabelNivelAtributo) WriteLevel(*LabelNivelAtributo, valornivelactual, valornivelmaximo, " ");
  SetLabelText(LabelVelocidadAtributo, std::to_string(valorvelocidad));
  SetLabelText(LabelDefensaAtributo, std::to_string(valordefensa));
  SetLabelText(LabelPaseAtributo, std::to_string(valorpase));
  SetLabelText(LabelRegateAtributo, std::to_string(valorregate));
  SetLabelText(LabelDisparoAtributo, std::to_string(valordisparo));
  Footballer(spFotoAtributo, cara);
  Footballer(spCuerpoAtributo, cuerpo);
}

}  // namespace cancha
