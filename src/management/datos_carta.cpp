#include "management/datos_carta.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "career/manager.h"
#include "career/team_art.h"

namespace cancha {
namespace {

constexpr std::string_view kAtlas = "Gestion";

void Texto(ui::Label* l, std::string t) {
  if (l) l->SetText(std::move(t));
}
void Imagen(ui::Sprite* s, std::string nombre) {
  if (s) s->SetSprite(std::string(kAtlas), std::move(nombre));
}
void Footballer(ui::Sprite* s, std::string sprite) {
  if (!s) return;
  s->SetSprite(std::string(kFootballerAtlas), std::move(sprite));
  s->color = Color::White();
}
// A bar never shows more than full or less than empty, and a zero maximum
// (a broken row) shows empty rather than dividing by zero.
float Fraccion(float valor, float maximo) {
  if (maximo <= 0.0f) return 0.0f;
  return std::clamp(valor / maximo, 0.0f, 1.0f);
}

}  // namespace

std::string TextoHabilidad(const Habilidad& h) {
  return "+" + std::to_string(h.bonificacion) + "% " + ui::LookupText(h.atributo);
}

std::string FormatoReal(float v) {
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
std::string NombreIconoPosicion(std::string_view posicion) {
  return "gui_manage_card_base_player_" + std::string(posicion);
}

void DatosCarta::EscribirNivel(ui::Label& l, int nivel, int maximo, std::string_view sufijoMax) {
  if (nivel == maximo) {
    l.SetText(ui::LookupText("levelMax") + std::string(sufijoMax));
    l.color = COLOR_NIVEL_MAX;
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

  Texto(LabelNombre, std::string(nombre));
  Texto(LabelVelocidad, std::to_string(valorvelocidad));
  Texto(LabelDefensa, std::to_string(valordefensa));
  Texto(LabelPase, std::to_string(valorpase));
  Texto(LabelRegate, std::to_string(valorregate));
  Texto(LabelDisparo, std::to_string(valordisparo));
  Texto(LabelValor, std::to_string(valorglobal));
  Texto(LabelExperienciaActual,
        FormatoReal(valorexperienciaactual) + " / " + FormatoReal(valorexperienciamaxima));
  if (LabelNivel) EscribirNivel(*LabelNivel, valornivelactual, valornivelmaximo);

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
  Imagen(spEstrellas, NombreEstrellas(valorestrellas));
  Imagen(spEstrellasAtributo, NombreEstrellas(valorestrellas));
  if (FilledExperiencia) FilledExperiencia->fillAmount = Fraccion(valorexperienciaactual, valorexperienciamaxima);
  if (FilledEnergia) FilledEnergia->fillAmount = Fraccion(valorenergiaactual, valorenergiamaxima);

  Texto(LabelNombreAtributo, std::string(nombre));
  Texto(LabelValorAtributo, std::to_string(valorglobal));
  Texto(LabelPosicion, std::string(valorposicion));
  Texto(LabelPosicionAtributo, std::string(valorposicion));
  Imagen(spIconoPos, NombreIconoPosicion(valorposicion));
  Imagen(spPosicionAtributo, NombreIconoPosicion(valorposicion));
  if (LabelNivelAtributo) EscribirNivel(*LabelNivelAtributo, valornivelactual, valornivelmaximo, " ");
  Texto(LabelVelocidadAtributo, std::to_string(valorvelocidad));
  Texto(LabelDefensaAtributo, std::to_string(valordefensa));
  Texto(LabelPaseAtributo, std::to_string(valorpase));
  Texto(LabelRegateAtributo, std::to_string(valorregate));
  Texto(LabelDisparoAtributo, std::to_string(valordisparo));
  Footballer(spFotoAtributo, cara);
  Footballer(spCuerpoAtributo, cuerpo);
}

}  // namespace cancha
