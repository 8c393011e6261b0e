#include "match/animation_manager.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>

#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/clip_table.h"
#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/i18n/localization.h"

namespace cancha {

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------
namespace {

constexpr std::array<std::string_view, kNumAnimClips> kNombresClip = {
    "AvisoFinalSecuencia",
    "Aguantar",
    "BalonViajando01",
    "BalonViajando02",
    "ChutarFrente",
    "ChutePie",
    "CloseUpPelotaRed01",
    "CloseUpPelotaRed02",
    "CloseUpPelotaRedRompe",
    "CorrerFrente",
    "DisparoDespues",
    "EntradaSueloIntencion",
    "EntradaSueloResolucion",
    "EsperandoEntranAtacantes",
    "EsperandoAtacantesQuietos",
    "InterceptarSueloIntencion",
    "InterceptarSueloResolucionSi",
    "InterceptarSueloResolucionNo",
    "PaseCorto",
    "PasePortero",
    "PaseLargo",
    "PorteroAtrapaIntencion",
    "PorteroDespejaIntencion",
    "PorteroDespejaSi",
    "PorteroDespejaNo",
    "PorteroNoAtrapa",
    "PorteroQuieto",
    "PorteroQuietoConPelota",
    "PorteroSiAtrapa",
    "RecibirPase",
    "Regatear",
    "Arbitro",
    "MeMarcan",
    "TransicionResolucion",
    "CampoScroll01",
    "MarcarGol",
    "ChuteLadoEspecialAnimales",
    "ChuteLadoEspecialDragon",
    "ChuteLadoEspecialFenix",
    "ChuteLadoEspecialTodos",
    "CloseUpPorteroPies",
    "DriblarEspecialTodos",
    "EntradaSueloEspecialAnimales",
    "EntradaSueloEspecialTodas",
    "PaseLargoEspecialTodos",
    "PelotaViajandoTodos",
    "PieChuteEspecialTodos",
    "PorteroAtrapaEspecialResolucionNo",
    "PorteroAtrapaEspecialResolicionSi",
    "PorteroAtrapaEpecialTodos",
    "CampoScroll01PrimeraVez",
};

}  // namespace

std::string_view NombreAnimClip(AnimClip clip) {
  const int i = static_cast<int>(clip);
  if (i < 0 || i >= kNumAnimClips) return "";
  return kNombresClip[static_cast<size_t>(i)];
}

std::optional<AnimClip> AnimClipDesdeNombre(std::string_view nombre) {
  for (int i = 0; i < kNumAnimClips; ++i) {
    if (kNombresClip[static_cast<size_t>(i)] == nombre) return static_cast<AnimClip>(i);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Notices
// ---------------------------------------------------------------------------

std::optional<AvisoClip> AvisoQueConsume(AnimClip clip) {
  switch (clip) {
    case AnimClip::CorrerFrente: return AvisoClip::CorrerFrente;
    case AnimClip::CampoScroll01: return AvisoClip::CampoScroll;
    case AnimClip::PorteroQuieto: return AvisoClip::PorteroQuieto;
    case AnimClip::EsperandoAtacantesQuietos: return AvisoClip::JugadorQuieto;
    case AnimClip::MarcarGol:
    case AnimClip::MeMarcan: return AvisoClip::Gol;
    case AnimClip::PorteroDespejaSi: return AvisoClip::PorteroSiDespeja;
    case AnimClip::EntradaSueloResolucion: return AvisoClip::EntradaSueloResolucion;
    case AnimClip::TransicionResolucion: return AvisoClip::TransicionResolucion;
    default: return std::nullopt;
  }
}

bool& AvisosClip::Flag(AvisoClip aviso) {
  switch (aviso) {
    case AvisoClip::CorrerFrente: return avisoCorrerFrente;
    case AvisoClip::CampoScroll: return avisoCampoScroll;
    case AvisoClip::PorteroQuieto: return avisoPorteroQuieto;
    case AvisoClip::JugadorQuieto: return avisoJugadorQuieto;
    case AvisoClip::Gol: return avisoGol;
    case AvisoClip::PorteroSiDespeja: return avisoPorteroSiDespeja;
    case AvisoClip::EntradaSueloResolucion: return avisoEntradaSueloResolucion;
    case AvisoClip::TransicionResolucion: return avisoTransicionResolucion;
  }
  return avisoCorrerFrente;  // unreachable: every value is listed
}

bool AvisosClip::ConsumirAviso(AnimClip clip) {
  const auto aviso = AvisoQueConsume(clip);
  if (!aviso) return false;
  bool& f = Flag(*aviso);
  if (!f) return false;
  f = false;
  return true;
}

void AvisosClip::Reset() { *this = AvisosClip{}; }

// ---------------------------------------------------------------------------
// EventoClip
// ---------------------------------------------------------------------------

EventoClip::Id EventoClip::Subscribe(std::function<void()> fn) {
  const Id id = next_++;
  subs_.emplace_back(id, std::move(fn));
  return id;
}

void EventoClip::Unsubscribe(Id id) {
  std::erase_if(subs_, [id](const auto& s) { return s.first == id; });
}

void EventoClip::Raise() {
  // A copy: a subscriber may unsubscribe or subscribe while we call.
  const auto copia = subs_;
  for (const auto& [id, fn] : copia) {
    const bool sigue = std::any_of(subs_.begin(), subs_.end(),
                                   [id = id](const auto& s) { return s.first == id; });
    if (sigue && fn) fn();
  }
}

// ---------------------------------------------------------------------------
// Dressing: colours and effect groups
// ---------------------------------------------------------------------------

namespace {

std::optional<int> ParHex(std::string_view s) {
  // from_chars would take a sign; a skin colour has none.
  for (char c : s) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  int v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

ColorClip ColorPiel(std::string_view valorPiel) {
  // Dividing by 256 (not 255) is how the game has always tinted skin: full
  // red shows as 0.996, and players' skins were picked against that.
  if (valorPiel.size() <= 5) return ColorClip{};
  const auto r = ParHex(valorPiel.substr(0, 2));
  const auto g = ParHex(valorPiel.substr(2, 2));
  const auto b = ParHex(valorPiel.substr(4, 2));
  // A damaged value shows a white player rather than no player at all.
  if (!r || !g || !b) return ColorClip{};
  return ColorClip{static_cast<float>(*r) / 256.0f, static_cast<float>(*g) / 256.0f,
                   static_cast<float>(*b) / 256.0f, 1.0f};
}

GrupoEfecto GrupoDePoder(std::string_view poder) {
  struct Fila {
    std::string_view poder;
    GrupoEfecto grupo;
  };
  static constexpr Fila kFilas[] = {
      {"dragon_fuego", GrupoEfecto::Fuego},
      {"entrada_fuego", GrupoEfecto::Fuego},
      {"pase_fuego", GrupoEfecto::Fuego},
      {"chute_fuego", GrupoEfecto::Fuego},
      {"fenix_fuego", GrupoEfecto::Fuego},
      {"driblar_fuego", GrupoEfecto::Fuego},
      {"dragon_trueno", GrupoEfecto::Trueno},
      {"pase_trueno", GrupoEfecto::Trueno},
      {"driblar_trueno", GrupoEfecto::Trueno},
      {"chute_trueno", GrupoEfecto::Trueno},
      {"atrapar_especial_trueno", GrupoEfecto::Trueno},
      {"entrada_trueno", GrupoEfecto::Trueno},
      {"chute_pantera", GrupoEfecto::Pantera},
      {"entrada_pantera", GrupoEfecto::Pantera},
      {"entrada_oso1", GrupoEfecto::Oso1},
      {"entrada_oso2", GrupoEfecto::Oso2},
      {"chute_lobo1", GrupoEfecto::Lobo1},
      {"chute_lobo2", GrupoEfecto::Lobo2},
      {"atrapar_especial_mono", GrupoEfecto::Mono},
      {"atrapar_especial_mono2", GrupoEfecto::Mono},
  };
  for (const auto& f : kFilas) {
    if (f.poder == poder) return f.grupo;
  }
  return GrupoEfecto::Basico;
}

// ---------------------------------------------------------------------------
// The entry table: for each clip name its clip object, its sound, its default
// comment keys and what the comment's parameter is.
// ---------------------------------------------------------------------------
namespace {

using Campo = AnimacionBase* AnimationManager::*;
enum class Param { Ninguno, Nombre, Equipo };
// Comment keys the table row does not fix: chosen from the match state.
enum class Claves { Fijas, SinComentario, Atrapar, Arbitro, CampoScroll };

struct FilaClip {
  AnimClip clip;
  Campo objeto;  // nullptr: the end-of-sequence marker
  std::string_view sonido;
  Claves claves;
  std::array<std::string_view, 3> keys;
  Param param;
};

#define K3(base) {base "1", base "2", base "3"}
constexpr std::array<std::string_view, 3> kSinClaves = {"", "", ""};

const std::array<FilaClip, kNumAnimClips>& TablaClips() {
  using A = AnimClip;
  using M = AnimationManager;
  static const std::array<FilaClip, kNumAnimClips> tabla = {{
      {A::AvisoFinalSecuencia, nullptr, "", Claves::SinComentario, kSinClaves, Param::Ninguno},
      {A::Aguantar, &M::aguantar, "", Claves::Fijas, K3("CommentMarcar"), Param::Nombre},
      {A::BalonViajando01, &M::balonViajando01, "Recorrido Balon Normal", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::BalonViajando02, &M::balonViajando02, "Recorrido Balon Normal", Claves::Fijas,
       K3("CommentBalonViaja"), Param::Ninguno},
      {A::ChutarFrente, &M::chutarFrente, "Chut Normal", Claves::Fijas, K3("CommentShoot"),
       Param::Nombre},
      {A::ChutePie, &M::chutePie, "Pie Chutando Normal", Claves::Fijas, K3("CommentAtrapar"),
       Param::Nombre},
      {A::CloseUpPelotaRed01, &M::closeUpPelotaRed01, "041 Pitido_GOL", Claves::Fijas,
       K3("CommentGol"), Param::Ninguno},
      {A::CloseUpPelotaRed02, &M::closeUpPelotaRed02, "041 Pitido_GOL", Claves::Fijas,
       K3("CommentGol"), Param::Ninguno},
      {A::CloseUpPelotaRedRompe, &M::closeUpPelotaRedRompe, "041 Pitido_GOL",
       Claves::SinComentario, kSinClaves, Param::Ninguno},
      {A::CorrerFrente, &M::correrFrente, "", Claves::SinComentario, kSinClaves, Param::Ninguno},
      {A::DisparoDespues, &M::disparoDespues, "", Claves::SinComentario, kSinClaves,
       Param::Ninguno},
      {A::EntradaSueloIntencion, &M::entradaSueloIntencion, "Entrada Normal", Claves::Fijas,
       K3("CommentIntencionEntrar"), Param::Nombre},
      {A::EntradaSueloResolucion, &M::entradaSueloResolucion, "", Claves::Fijas,
       K3("CommentSiEntrada"), Param::Nombre},
      {A::EsperandoEntranAtacantes, &M::esperandoEntranAtacantes, "", Claves::Fijas,
       K3("CommentEntrada"), Param::Nombre},
      {A::EsperandoAtacantesQuietos, &M::esperandoAtacantesQuietos, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::InterceptarSueloIntencion, &M::interceptarSueloIntencion, "", Claves::Fijas,
       K3("CommentIntencionInterceptar"), Param::Nombre},
      {A::InterceptarSueloResolucionSi, &M::interceptarSueloResolucionSi, "Entrada Normal",
       Claves::Fijas, K3("CommentIntercepta"), Param::Nombre},
      {A::InterceptarSueloResolucionNo, &M::interceptarSueloResolucionNo, "", Claves::Fijas,
       K3("CommentNoIntercepta"), Param::Nombre},
      {A::PaseCorto, &M::paseCorto, "Pase Normal", Claves::Fijas, K3("CommentPasar"),
       Param::Nombre},
      {A::PasePortero, &M::pasePortero, "Pase Normal", Claves::Fijas, K3("CommentPasar"),
       Param::Nombre},
      {A::PaseLargo, &M::paseLargo, "Pase Normal", Claves::Fijas, K3("CommentPasar"),
       Param::Nombre},
      {A::PorteroAtrapaIntencion, &M::porteroAtrapaIntencion, "", Claves::Fijas,
       K3("CommentIntencionAtrapar"), Param::Nombre},
      {A::PorteroDespejaIntencion, &M::porteroDespejaIntencion, "", Claves::Fijas,
       K3("CommentIntencionDespejar"), Param::Nombre},
      {A::PorteroDespejaSi, &M::porteroDespejaSi, "Portero Despeja", Claves::Fijas,
       K3("CommentDespejar"), Param::Nombre},
      {A::PorteroDespejaNo, &M::porteroDespejaNo, "", Claves::Fijas, K3("CommentNoDespeja"),
       Param::Nombre},
      {A::PorteroNoAtrapa, &M::porteroNoAtrapa, "", Claves::Fijas, K3("CommentNoAtrapa"),
       Param::Nombre},
      {A::PorteroQuieto, &M::porteroQuieto, "", Claves::SinComentario, kSinClaves,
       Param::Ninguno},
      {A::PorteroQuietoConPelota, &M::porteroQuietoConPelota, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::PorteroSiAtrapa, &M::porteroSiAtrapa, "Parada Normal", Claves::Atrapar,
       K3("CommentAtrapar"), Param::Nombre},
      {A::RecibirPase, &M::recibirPase, "", Claves::Fijas, K3("CommentRecibePase"),
       Param::Nombre},
      {A::Regatear, &M::regatear, "Driblar Normal", Claves::Fijas, K3("CommentSiDribla"),
       Param::Nombre},
      {A::Arbitro, &M::arbitro, "037 Pitido", Claves::Arbitro, kSinClaves, Param::Ninguno},
      {A::MeMarcan, &M::meMarcanGol, "Oh No", Claves::Fijas, K3("CommentMeMarcan"),
       Param::Equipo},
      {A::TransicionResolucion, &M::transicionResolucion, "", Claves::SinComentario, kSinClaves,
       Param::Ninguno},
      {A::CampoScroll01, &M::campoScroll01, "Estadio", Claves::CampoScroll, kSinClaves,
       Param::Equipo},
      {A::MarcarGol, &M::marcarGol, "Goal!! (Con Fondo)", Claves::Fijas, K3("CommentMarcarGol"),
       Param::Equipo},
      {A::ChuteLadoEspecialAnimales, &M::chuteLadoEspecialAnimales, "", Claves::Fijas,
       K3("CommentShoot"), Param::Nombre},
      // The special clips below have no row of their own in the game's table
      // (they used to replay whatever was on screen). Each plays its own
      // clip object, silently and without a comment, so queueing one by name
      // never shows the wrong clip nor leaves the queue waiting on nothing.
      {A::ChuteLadoEspecialDragon, &M::chuteLadoEspecialDragon, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::ChuteLadoEspecialFenix, &M::chuteLadoEspecialFenix, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::ChuteLadoEspecialTodos, &M::chuteLadoEspecialTodos, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::CloseUpPorteroPies, &M::closeUpPorteroPies, "Portero Poste", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::DriblarEspecialTodos, &M::driblarEspecialTodos, "", Claves::SinComentario, kSinClaves,
       Param::Ninguno},
      {A::EntradaSueloEspecialAnimales, &M::entradaSueloEspecialAnimales, "",
       Claves::SinComentario, kSinClaves, Param::Ninguno},
      {A::EntradaSueloEspecialTodas, &M::entradaSueloEspecialTodas, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::PaseLargoEspecialTodos, &M::paseLargoEspecialTodos, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::PelotaViajandoTodos, &M::pelotaViajandoTodos, "", Claves::SinComentario, kSinClaves,
       Param::Ninguno},
      {A::PieChuteEspecialTodos, &M::pieChuteEspecialTodos, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      {A::PorteroAtrapaEspecialResolucionNo, &M::porteroAtrapaEspecialResolucionNo, "",
       Claves::SinComentario, kSinClaves, Param::Ninguno},
      {A::PorteroAtrapaEspecialResolicionSi, &M::porteroAtrapaEspecialResolucionSi, "",
       Claves::SinComentario, kSinClaves, Param::Ninguno},
      {A::PorteroAtrapaEpecialTodos, &M::porteroAtrapaEspecialTodos, "", Claves::SinComentario,
       kSinClaves, Param::Ninguno},
      // The first kick-off scrolls with the same object as every other one.
      {A::CampoScroll01PrimeraVez, &M::campoScroll01, "Estadio", Claves::Fijas,
       K3("commentInicio"), Param::Ninguno},
  }};
  return tabla;
}
#undef K3

const FilaClip& Fila(AnimClip clip) {
  const auto& t = TablaClips();
  const int i = static_cast<int>(clip);
  assert(i >= 0 && i < kNumAnimClips && t[static_cast<size_t>(i)].clip == clip);
  return t[static_cast<size_t>(std::clamp(i, 0, kNumAnimClips - 1))];
}

// Sounds of the clips whose sound follows the power in use. A power that is
// not listed plays no sound at all.
std::optional<std::string> SonidoDePoder(AnimClip clip, std::string_view poder) {
  struct Fila2 {
    AnimClip clip;
    std::string_view poder, sonido;
  };
  using A = AnimClip;
  static constexpr Fila2 kFilas[] = {
      {A::ChutarFrente, "fenix_basico", "Chut Fenix Hielo"},
      {A::ChutarFrente, "dragon_fuego", "Chut Dragon"},
      {A::ChutarFrente, "dragon_trueno", "Chut Dragon Trueno"},
      {A::ChutarFrente, "chute_pantera", "Chut Pantera"},
      {A::ChutarFrente, "chute_fuego", "Chut Fuego"},
      {A::ChutarFrente, "chute_trueno", "Chut Trueno"},
      {A::ChutarFrente, "fenix_fuego", "Chut Fenix Fuego"},
      {A::ChutarFrente, "chute_lobo1", "Chut Lobo"},
      {A::ChutarFrente, "chute_lobo2", "Chut Lobo"},
      {A::EntradaSueloIntencion, "entrada_oso1", "Entrada Oso"},
      {A::EntradaSueloIntencion, "entrada_oso2", "Entrada Oso"},
      {A::EntradaSueloIntencion, "entrada_especial", "Entrada Especial"},
      {A::EntradaSueloIntencion, "entrada_fuego", "Entrada Fuego"},
      {A::EntradaSueloIntencion, "entrada_pantera", "Entrada Pantera"},
      {A::EntradaSueloIntencion, "entrada_trueno", "Entrada Trueno"},
      {A::PaseLargo, "pase_especial", "Pase Especial"},
      {A::PaseLargo, "pase_fuego", "Pase Fuego"},
      {A::PaseLargo, "pase_trueno", "Pase Trueno"},
      {A::Regatear, "driblar_especial", "Driblar Especial"},
      {A::Regatear, "driblar_fuego", "Driblar Fuego"},
      {A::Regatear, "driblar_trueno", "Driblar Trueno"},
  };
  for (const auto& f : kFilas) {
    if (f.clip == clip && f.poder == poder) return std::string(f.sonido);
  }
  return std::nullopt;
}

bool SonidoSiguePoder(AnimClip clip) {
  return clip == AnimClip::ChutarFrente || clip == AnimClip::EntradaSueloIntencion ||
         clip == AnimClip::PaseLargo || clip == AnimClip::Regatear;
}

// Under this energy a shot is always stopped (the save rule's gate).
constexpr int kEnergiaMinimaChute = 10;

bool EsMusica(std::string_view sonido) {
  return sonido == "Goal!! (Con Fondo)" || sonido == "Oh No" || sonido == "Estadio";
}

}  // namespace

// ---------------------------------------------------------------------------
// AnimationManager: building entries
// ---------------------------------------------------------------------------

EntornoCinematica& AnimationManager::entorno() {
  if (!entorno_) entorno_ = CrearEntornoCinematicaPartido();
  return *entorno_;
}

AnimacionBase* AnimationManager::ObjetoDeClip(AnimClip clip) const {
  const FilaClip& f = Fila(clip);
  if (!f.objeto) return aviso;
  return this->*(f.objeto);
}

AnimacionBase* AnimationManager::ConvierteEnEspecial(AnimClip clip, JugadorCampo* /*jc*/,
                                                     int /*numerodeDefensas*/,
                                                     const std::optional<std::string>& /*key*/,
                                                     const std::optional<Habilidad>& habEspecial) {
  const std::string poder = habEspecial ? habEspecial->poder : std::string();
  switch (clip) {
    case AnimClip::BalonViajando02: return pelotaViajandoTodos;
    case AnimClip::ChutarFrente:
      if (poder == "fenix_basico" || poder == "fenix_fuego") return chuteLadoEspecialFenix;
      if (poder == "dragon_fuego" || poder == "dragon_trueno") return chuteLadoEspecialDragon;
      if (poder == "chute_pantera" || poder == "chute_lobo1" || poder == "chute_lobo2")
        return chuteLadoEspecialAnimales;
      return chuteLadoEspecialTodos;
    case AnimClip::ChutePie: return pieChuteEspecialTodos;
    case AnimClip::EntradaSueloIntencion:
      if (poder == "entrada_oso1" || poder == "entrada_oso2" || poder == "entrada_pantera")
        return entradaSueloEspecialAnimales;
      return entradaSueloEspecialTodas;
    case AnimClip::PaseLargo: return paseLargoEspecialTodos;
    case AnimClip::PorteroAtrapaIntencion: return porteroAtrapaEspecialTodos;
    case AnimClip::PorteroNoAtrapa: return porteroAtrapaEspecialResolucionNo;
    case AnimClip::PorteroSiAtrapa: return porteroAtrapaEspecialResolucionSi;
    case AnimClip::Regatear: return driblarEspecialTodos;
    default: return nullptr;
  }
}

AnimacionConJugador AnimationManager::ConstruirEntrada(
    AnimClip clip, JugadorCampo* jc, int numerodeDefensas,
    const std::optional<std::string>& keyComentario, const std::optional<Habilidad>& habEspecial) {
  const FilaClip& f = Fila(clip);
  EntornoCinematica& env = entorno();
  const Jugador* datos = DatosDeJugador(jc);

  AnimacionConJugador e;
  e.jugador = jc;
  e.clip = clip;
  e.numeroDefensas = numerodeDefensas;
  e.habilidad = habEspecial;
  e.exito = clip == AnimClip::PorteroSiAtrapa;
  e.animacion = ObjetoDeClip(clip);

  // Sound: the clip's own, or the power's for the clips that follow it.
  if (habEspecial && SonidoSiguePoder(clip)) {
    e.clipAudio = SonidoDePoder(clip, habEspecial->poder);
  } else if (!f.sonido.empty()) {
    e.clipAudio = std::string(f.sonido);
  }

  // Comment.
  std::vector<std::string> keys;
  switch (f.claves) {
    case Claves::SinComentario: break;
    case Claves::Fijas:
      for (auto k : f.keys) keys.emplace_back(k);
      break;
    case Claves::Atrapar: {
      const auto energia = env.energiaJugadorPosesion();
      // A shot this tired was never going in (the save rule stops it).
      if (energia && *energia < kEnergiaMinimaChute) {
        keys = {"comentario_atrapar_no_energia"};
      } else {
        for (auto k : f.keys) keys.emplace_back(k);
      }
      break;
    }
    case Claves::Arbitro:
      if (env.esFinPartido()) {
        keys = {"finpartido"};
      } else if (env.SaqueInicial()) {
        keys = {"CommentSacar1", "CommentSacar2", "CommentSacar3"};
      } else if (env.esDescanso()) {
        keys = {"finprimeraparte"};
      } else {
        keys = {"CommentSacarDescanso1", "CommentSacarDescanso2", "CommentSacarDescanso3"};
      }
      break;
    case Claves::CampoScroll:
      if (env.esGol()) {
        keys = {"CommentCampoScroll1", "CommentCampoScroll2", "CommentCampoScroll3"};
      } else {
        keys = {"CommentDescanso1", "CommentDescanso2", "CommentDescanso3"};
      }
      break;
  }
  if (f.claves == Claves::SinComentario) {
    e.keyComentario = keyComentario;
  } else {
    std::optional<std::string> param;
    if (f.param == Param::Nombre && datos) param = datos->nombre;
    if (f.param == Param::Equipo) param = env.nombreEquipoUsuario();
    e.keyComentario = EscogerComentario(keyComentario, param, keys);
  }

  // Special variant: sound and comment stay those above.
  if (habEspecial) {
    if (AnimacionBase* especial =
            ConvierteEnEspecial(clip, jc, numerodeDefensas, keyComentario, habEspecial)) {
      e.animacion = especial;
    }
    // A clip without a special variant keeps its own object: showing it plain
    // beats leaving the queue waiting on no clip at all.
  }
  return e;
}

void AnimationManager::EncolarAnimacion(AnimClip clip, JugadorCampo* jc, int numerodeDefensas,
                                        const std::optional<std::string>& keyComentario,
                                        const std::optional<Habilidad>& habEspecial) {
  EncolarAnimacion(ConstruirEntrada(clip, jc, numerodeDefensas, keyComentario, habEspecial));
}

// ---------------------------------------------------------------------------
// AnimationManager: the queue
// ---------------------------------------------------------------------------

void AnimationManager::EncolarAnimacion(AnimacionConJugador animConJugador) {
  colaAnimaciones.push_back(std::move(animConJugador));
  if (playing_ && !playing_->terminado()) {
    // An endless loop gives way to the next clip at once; so does the
    // end-of-sequence marker, which has nothing to show.
    if ((playing_->bucle && playing_->duracionBucle == 0.0f) || !playing_->tieneAnimacion()) {
      StopAnimation();
    }
  }
  // A clip that has finished counts as not playing: with nothing else
  // waiting, the queue would otherwise stall until some other clip ends.
  if (!hayClipEnCurso() && !reproduciendo_) DesencolarAnimation();
}

void AnimationManager::DesencolarAnimation() {
  if (colaAnimaciones.empty()) return;
  AnimacionConJugador e = std::move(colaAnimaciones.front());
  colaAnimaciones.pop_front();
  Play(std::move(e));
}

void AnimationManager::StopAnimation() {
  if (!playing_) return;
  AnimacionBase* p = playing_;
  playing_ = nullptr;
  p->gameObject().SetActive(false);
}

void AnimationManager::Play(AnimacionConJugador e) {
  // A clip may finish inside its own start (an entry with no clip object, a
  // zero-length clip); the loop plays what follows without recursing.
  reproduciendo_ = true;
  for (;;) {
    StopAnimation();
    LanzaAviso(e.animacion);
    if (!e.animacion) {
      // Nothing to show: a gap in the cinematic set. Move on rather than
      // leave every later clip waiting for a finish that never comes.
      Log(std::string("AnimationManager: no clip object for ") +
          std::string(NombreAnimClip(e.clip)));
      MostrarComentario(e.keyComentario);
      if (colaAnimaciones.empty()) break;
      e = std::move(colaAnimaciones.front());
      colaAnimaciones.pop_front();
      continue;
    }
    AnimacionBase* anim = e.animacion;
    anim->gameObject().SetActive(true);
    if (e.jugador) {
      // The set may be built before the teams are known (the match scene
      // builds it with the screens); the kits are taken again once they are.
      EntornoCinematica& env = entorno();
      const std::string camJugador = env.camisetaEquipoJugador();
      const std::string camCPU = env.camisetaEquipoCPU();
      if (anim->tieneCamiseta && !anim->CamisetasCargadas(camJugador, camCPU)) {
        anim->Initialize(camJugador, camCPU);
      }
      anim->ConfigureAnimationAE(DatosDeJugador(e.jugador), entorno().estaJugadorEnLadoIzquierdo(),
                                 e.habilidad, e.numeroDefensas, e.exito);
    }
    playing_ = anim;
    playingClip_ = e.clip;
    if (e.clipAudio && !e.clipAudio->empty()) {
      if (EsMusica(*e.clipAudio)) {
        entorno().PlayMusic(*e.clipAudio);
      } else {
        entorno().PlaySound(*e.clipAudio, false);
      }
    }
    MostrarComentario(e.keyComentario);
    break;
  }
  reproduciendo_ = false;
}

void AnimationManager::MostrarComentario(const std::optional<std::string>& texto) {
  if (!comentarista) return;
  GameObject& obj = comentarista->gameObject();
  obj.SetActive(false);
  if (texto) comentarista->SetComentario(*texto);
  obj.SetActive(true);
}

void AnimationManager::LanzaAviso(AnimacionBase* anim) {
  if (!anim) return;
  std::optional<AvisoClip> a;
  if (anim == correrFrente) a = AvisoClip::CorrerFrente;
  else if (anim == campoScroll01) a = AvisoClip::CampoScroll;
  else if (anim == porteroQuieto || anim == porteroQuietoConPelota) a = AvisoClip::PorteroQuieto;
  else if (anim == esperandoAtacantesQuietos) a = AvisoClip::JugadorQuieto;
  else if (anim == marcarGol || anim == meMarcanGol) a = AvisoClip::Gol;
  else if (anim == porteroDespejaSi) a = AvisoClip::PorteroSiDespeja;
  else if (anim == entradaSueloResolucion) a = AvisoClip::EntradaSueloResolucion;
  else if (anim == transicionResolucion) a = AvisoClip::TransicionResolucion;
  if (a) entorno().LanzaAviso(*a);
}

void AnimationManager::OnEnable() {
  finishedSub_ = AnimacionBase::OnFinished.Subscribe([this] { AlTerminarClip(); });
}

void AnimationManager::OnDisable() {
  AnimacionBase::OnFinished.Unsubscribe(finishedSub_);
  finishedSub_ = 0;
}

void AnimationManager::AlTerminarClip() {
  // The finish event is shared by every clip object of every manager; only
  // a finish of our own playing clip moves our queue.
  if (reproduciendo_ || !playing_ || !playing_->terminado()) return;
  DesencolarAnimation();
}

void AnimationManager::Start() {
  if (!comentarista) comentarista = engine().FindObjectOfType<Comentarista>(true);
}

// ---------------------------------------------------------------------------
// AnimacionBase: dressing
// ---------------------------------------------------------------------------

EventoClip AnimacionBase::OnFinished;
EventoClip AnimAvisoFinalSecuencia::OnSequenceFinished;

namespace {
AnimacionBase::BuscadorTexturas& Buscador() {
  static AnimacionBase::BuscadorTexturas fn;
  return fn;
}
}  // namespace

void AnimacionBase::SetBuscadorTexturas(BuscadorTexturas fn) { Buscador() = std::move(fn); }

std::vector<GameObject*>& AnimacionBase::Grupo(GrupoEfecto g) {
  switch (g) {
    case GrupoEfecto::Basico: return referenciasBasico;
    case GrupoEfecto::Fuego: return referenciasFuego;
    case GrupoEfecto::Trueno: return referenciasTrueno;
    case GrupoEfecto::Pantera: return referenciasPantera;
    case GrupoEfecto::Mono: return referenciasMono;
    case GrupoEfecto::Oso1: return referenciasOso1;
    case GrupoEfecto::Oso2: return referenciasOso2;
    case GrupoEfecto::Lobo1: return referenciasLobo1;
    case GrupoEfecto::Lobo2: return referenciasLobo2;
  }
  return referenciasBasico;
}

std::string AnimacionBase::GetName(std::string_view id, std::string_view plantilla) {
  std::string out(id);
  out += SEPARATOR;
  const auto primero = plantilla.find(SEPARATOR);
  if (primero == std::string_view::npos) return out;
  for (char c : plantilla.substr(primero + 1)) {
    if (c != SEPARATOR) out += c;
  }
  return out;
}

void AnimacionBase::ChangeMeshRenderer(std::vector<MaterialClip>& renderersReferencias,
                                       const std::vector<std::string>& renderersValores) {
  const size_t n = std::min(renderersReferencias.size(), renderersValores.size());
  for (size_t i = 0; i < n; ++i) {
    // An empty name is a texture that was not found: keep what is shown.
    if (!renderersValores[i].empty()) renderersReferencias[i].textura = renderersValores[i];
  }
}

void AnimacionBase::Initialize(const std::string& camisetaJugador, const std::string& camisetaCPU) {
  if (!tieneCamiseta) return;
  camisetasDe_ = {camisetaJugador, camisetaCPU};
  texturesCamisetaEquipoJugador.clear();
  texturesCamisetaEquipoCPU.clear();
  for (const MaterialClip& r : refenciasCamiseta) {
    texturesCamisetaEquipoJugador.push_back(GetName(camisetaJugador, r.textura));
    texturesCamisetaEquipoCPU.push_back(GetName(camisetaCPU, r.textura));
  }
}

void AnimacionBase::ConfigureAnimationAE(const Jugador* datos, bool ladoIzquierdo,
                                         const std::optional<Habilidad>& habilidad,
                                         int numeroDefensas, bool exito) {
  // Facing: the clips are drawn for a player attacking to the right.
  GameObject& obj = gameObject();
  obj.localScale = Vec2{1.0f, 1.0f};
  if (!datos) return;
  const bool delUsuario = datos->idEquipo == ID_EQUIPO_JUGADOR;
  if ((delUsuario && !ladoIzquierdo) || (!delUsuario && ladoIzquierdo)) {
    obj.localScale = Vec2{-1.0f, 1.0f};
  }

  if (tieneCamiseta) {
    ChangeMeshRenderer(refenciasCamiseta,
                       delUsuario ? texturesCamisetaEquipoJugador : texturesCamisetaEquipoCPU);
  }
  if (tienePiel) {
    const ColorClip c = ColorPiel(datos->valorPiel);
    for (MaterialClip& r : referenciasPiel) r.color = c;
  }
  if (tieneCabeza) {
    textureCabezas.clear();
    const auto& buscar = Buscador();
    for (const MaterialClip& r : referenciasCabeza) {
      std::string nombre;
      // A player without a face, or a face the game does not have, keeps
      // the face shown before (the name also seeds the next look-up).
      if (!datos->valorfoto.empty()) {
        std::string candidato = GetName(datos->valorfoto, r.textura);
        if (!buscar || buscar(candidato)) nombre = std::move(candidato);
      }
      textureCabezas.push_back(std::move(nombre));
    }
    ChangeMeshRenderer(referenciasCabeza, textureCabezas);
  }
  if (tieneDefensas) {
    const int mostrar = numeroDefensas < 0 ? 0 : std::min(numeroDefensas, 3);
    for (size_t i = 0; i < referenciasDefensas.size(); ++i) {
      if (referenciasDefensas[i]) referenciasDefensas[i]->SetActive(static_cast<int>(i) < mostrar);
    }
  }
  if (varianteExito) {
    for (GameObject* o : referenciasExito)
      if (o) o->SetActive(exito);
    for (GameObject* o : referenciasNoExito)
      if (o) o->SetActive(!exito);
  }
  if (habilidad) ConfigureAnimationEspecial(*habilidad);
}

void AnimacionBase::ConfigureAnimationEspecial(const Habilidad& habilidad) {
  DesactivaTodasReferencias();
  ActivarReferenciasAnimEspecial(Grupo(GrupoDePoder(habilidad.poder)), true);
}

void AnimacionBase::DesactivaTodasReferencias() {
  for (int g = 0; g < kNumGruposEfecto; ++g) {
    ActivarReferenciasAnimEspecial(Grupo(static_cast<GrupoEfecto>(g)), false);
  }
}

void AnimacionBase::ActivarReferenciasAnimEspecial(std::vector<GameObject*>& referencias,
                                                   bool activar) {
  for (GameObject* o : referencias)
    if (o) o->SetActive(activar);
}

int AnimacionBase::defensasVisibles() const {
  int n = 0;
  for (GameObject* o : referenciasDefensas)
    if (o && o->activeSelf()) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// AnimacionBase: playing
// ---------------------------------------------------------------------------

AnimacionBase::AnimacionBase() = default;
AnimacionBase::AnimacionBase(std::string clip) : clipNombre(std::move(clip)) {}
AnimacionBase::~AnimacionBase() = default;

namespace {
// Marks that the clip table file was read once for this engine, so a missing
// file is reported once rather than for every clip object.
struct TablaClipsLeida {
  bool leida = false;
};
}  // namespace

const anim::ClipTable& TablaClipsPartido() {
  Engine& engine = Engine::Current();
  anim::ClipTable& tabla = engine.Service<anim::ClipTable>();
  TablaClipsLeida& marca = engine.Service<TablaClipsLeida>();
  if (tabla.size() == 0 && !marca.leida) tabla.LoadFile(AssetsDir() / "clips.json");
  marca.leida = true;
  return tabla;
}

void AnimacionBase::CargarDeTabla(const anim::ClipTable& tabla) {
  if (clipNombre.empty()) return;
  reproductor_ = std::make_unique<anim::ClipPlayer>(tabla);
  aeAnimation = reproductor_.get();
  bucle = false;
  duracionBucle = 0.0f;
  if (const anim::ClipDef* def = tabla.Find(clipNombre)) {
    bucle = def->loop != anim::LoopMode::None;
    if (def->loop == anim::LoopMode::Timed) {
      duracionBucle = def->length * static_cast<float>(def->loops);
    }
  }
  // A one-shot clip ends with its animation; a loop ends only by its timer
  // (or by the queue replacing it).
  if (!bucle) {
    aeAnimation->SetOnFinished([this](const std::string&) { Finished(); });
  }
}

void AnimacionBase::Awake() {
  if (!aeAnimation) CargarDeTabla(TablaClipsPartido());
}

void AnimacionBase::OnEnable() {
  terminado_ = false;
  marcoInicio_ = engine().clock().frameCount;
  if (aeAnimation) {
    aeAnimation->Play(clipNombre);
    if (duracionBucle != 0.0f) Invoke("Finished", duracionBucle, [this] { Finished(); });
  }
}

void AnimacionBase::OnDisable() {
  // A replaced clip must not finish later on its own: that finish would move
  // the queue past a clip that has only just started.
  CancelInvoke("Finished");
  DetenerAnimacion();
}

void AnimacionBase::Update() {
  if (!aeAnimation || terminado_) return;
  // A clip missing from the table plays as 0 s (not "playing" at all); its
  // completion comes with the next advance, so it must still be advanced.
  const bool desconocido = aeAnimation->Current() == nullptr && !aeAnimation->CurrentClip().empty();
  // A clip started in this very step plays one frame of it, however many
  // idle frames a headless step stands for.
  const Clock& reloj = engine().clock();
  const float dt = marcoInicio_ == reloj.frameCount ? reloj.frameDeltaTime : reloj.deltaTime;
  if (aeAnimation->IsPlaying() || desconocido) aeAnimation->Advance(dt);
}

void AnimacionBase::DetenerAnimacion() {
  if (!aeAnimation) return;
  aeAnimation->GoToFrame(0);
  aeAnimation->Stop();
}

void AnimacionBase::Finished() {
  if (terminado_) return;
  terminado_ = true;
  OnFinished.Raise();
}

void AnimAvisoFinalSecuencia::OnEnable() {
  terminado_ = false;
  Invoke("NotifyFinished", 0.0f, [this] { NotifyFinished(); });
}

void AnimAvisoFinalSecuencia::OnDisable() {
  CancelInvoke("NotifyFinished");
  OnSequenceFinished.Raise();
}

void AnimAvisoFinalSecuencia::NotifyFinished() { Finished(); }

AnimationManager::~AnimationManager() {
  if (finishedSub_) AnimacionBase::OnFinished.Unsubscribe(finishedSub_);
}

// ---------------------------------------------------------------------------
// What is on screen
// ---------------------------------------------------------------------------

TarjetaClip AnimationManager::Tarjeta() const {
  TarjetaClip t;
  if (comentarista) t.comentario = comentarista->comentario();
  if (!playing_) return t;
  const AnimacionBase& a = *playing_;
  t.objeto = a.gameObject().name();
  t.clip = playingClip_;
  t.escalaX = a.gameObject().localScale.x;
  for (const auto& r : a.refenciasCamiseta) t.camisetas.push_back(r.textura);
  for (const auto& r : a.referenciasCabeza) t.caras.push_back(r.textura);
  if (a.tienePiel && !a.referenciasPiel.empty()) t.piel = a.referenciasPiel.front().color;
  t.defensas = a.defensasVisibles();
  if (a.varianteExito && !a.referenciasExito.empty() && a.referenciasExito.front()) {
    t.exito = a.referenciasExito.front()->activeSelf();
  }
  for (int g = 0; g < kNumGruposEfecto; ++g) {
    const auto& grupo = a.Grupo(static_cast<GrupoEfecto>(g));
    if (!grupo.empty() && grupo.front() && grupo.front()->activeSelf()) {
      t.efecto = static_cast<GrupoEfecto>(g);
      break;
    }
  }
  return t;
}

std::vector<ObjetoClip> AnimationManager::ObjetosConNombre() {
  // The clip-table row each object plays is spelled here and nowhere else:
  // assets/clips.json names its rows after these.
  return {
      {"aguantar", "Aguantar", &aguantar},
      {"arbitro", "Arbitro", &arbitro},
      {"balonViajando01", "BalonViajando01", &balonViajando01},
      {"balonViajando02", "BalonViajando02", &balonViajando02},
      {"campoScroll01PrimeraVez", "CampoScroll01PrimeraVez", &campoScroll01PrimeraVez},
      {"campoScroll01", "CampoScroll01", &campoScroll01},
      {"chutePie", "ChutePie", &chutePie},
      {"chutarFrente", "ChutarFrente", &chutarFrente},
      {"closeUpPelotaRed01", "CloseUpPelotaRed01", &closeUpPelotaRed01},
      {"closeUpPelotaRed02", "CloseUpPelotaRed02", &closeUpPelotaRed02},
      {"closeUpPelotaRedRompe", "CloseUpPelotaRedRompe", &closeUpPelotaRedRompe},
      {"correrFrente", "CorrerFrente", &correrFrente},
      {"disparoDespues", "DisparoDespues", &disparoDespues},
      {"entradaSueloIntencion", "EntradaSueloIntencion", &entradaSueloIntencion},
      {"entradaSueloResolucion", "EntradaSueloResolucion", &entradaSueloResolucion},
      {"esperandoEntranAtacantes", "EsperandoEntranAtacantes", &esperandoEntranAtacantes},
      {"esperandoAtacantesQuietos", "EsperandoAtacantesQuietos", &esperandoAtacantesQuietos},
      {"interceptarSueloIntencion", "InterceptarSueloIntencion", &interceptarSueloIntencion},
      {"interceptarSueloResolucionSi", "InterceptarSueloResolucionSi", &interceptarSueloResolucionSi},
      {"interceptarSueloResolucionNo", "InterceptarSueloResolucionNo", &interceptarSueloResolucionNo},
      {"marcarGol", "MarcarGol", &marcarGol},
      {"meMarcanGol", "MeMarcan", &meMarcanGol},
      {"paseCorto", "PaseCorto", &paseCorto},
      {"pasePortero", "PasePortero", &pasePortero},
      {"paseLargo", "PaseLargo", &paseLargo},
      {"porteroAtrapaIntencion", "PorteroAtrapaIntencion", &porteroAtrapaIntencion},
      {"porteroDespejaIntencion", "PorteroDespejaIntencion", &porteroDespejaIntencion},
      {"porteroDespejaSi", "PorteroDespejaSi", &porteroDespejaSi},
      {"porteroDespejaNo", "PorteroDespejaNo", &porteroDespejaNo},
      {"porteroNoAtrapa", "PorteroNoAtrapa", &porteroNoAtrapa},
      {"porteroQuieto", "PorteroQuieto", &porteroQuieto},
      {"porteroQuietoConPelota", "PorteroQuietoConPelota", &porteroQuietoConPelota},
      {"porteroSiAtrapa", "PorteroSiAtrapa", &porteroSiAtrapa},
      {"recibirPase", "RecibirPase", &recibirPase},
      {"regatear", "Regatear", &regatear},
      {"transicionResolucion", "TransicionResolucion", &transicionResolucion},
      {"chuteLadoEspecialAnimales", "ChuteLadoEspecialAnimales", &chuteLadoEspecialAnimales},
      {"chuteLadoEspecialDragon", "ChuteLadoEspecialDragon", &chuteLadoEspecialDragon},
      {"chuteLadoEspecialFenix", "ChuteLadoEspecialFenix", &chuteLadoEspecialFenix},
      {"chuteLadoEspecialTodos", "ChuteLadoEspecialTodos", &chuteLadoEspecialTodos},
      {"closeUpPorteroPies", "CloseUpPorteroPies", &closeUpPorteroPies},
      {"driblarEspecialTodos", "DriblarEspecialTodos", &driblarEspecialTodos},
      {"entradaSueloEspecialAnimales", "EntradaSueloEspecialAnimales", &entradaSueloEspecialAnimales},
      {"entradaSueloEspecialTodas", "EntradaSueloEspecialTodas", &entradaSueloEspecialTodas},
      {"paseLargoEspecialTodos", "PaseLargoEspecialTodos", &paseLargoEspecialTodos},
      {"pelotaViajandoTodos", "PelotaViajandoTodos", &pelotaViajandoTodos},
      {"pieChuteEspecialTodos", "PieChuteEspecialTodos", &pieChuteEspecialTodos},
      {"porteroAtrapaEspecialResolucionNo", "PorteroAtrapaEspecialResolucionNo", &porteroAtrapaEspecialResolucionNo},
      {"porteroAtrapaEspecialResolucionSi", "PorteroAtrapaEspecialResolucionSi", &porteroAtrapaEspecialResolucionSi},
      {"porteroAtrapaEspecialTodos", "PorteroAtrapaEspecialTodos", &porteroAtrapaEspecialTodos},
  };
}

// ---------------------------------------------------------------------------
// The cinematic set (scene data)
// ---------------------------------------------------------------------------
namespace {

// Clips that show a ball, a net, the referee or the stadium, not a player.
bool SinJugador(std::string_view campo) {
  static constexpr std::string_view kSin[] = {
      "arbitro",         "balonViajando01",     "balonViajando02",       "campoScroll01",
      "campoScroll01PrimeraVez", "closeUpPelotaRed01", "closeUpPelotaRed02",
      "closeUpPelotaRedRompe", "marcarGol",   "meMarcanGol",           "transicionResolucion",
      "pelotaViajandoTodos",
  };
  return std::find(std::begin(kSin), std::end(kSin), campo) != std::end(kSin);
}

bool DeFrente(std::string_view campo) {
  return campo.find("Frente") != std::string_view::npos || campo == "esperandoAtacantesQuietos" ||
         campo == "esperandoEntranAtacantes" || campo == "porteroQuieto" ||
         campo == "porteroQuietoConPelota";
}

bool ConDefensas(std::string_view campo) {
  return campo == "esperandoEntranAtacantes" || campo == "esperandoAtacantesQuietos";
}

bool ConVarianteExito(std::string_view campo) {
  return campo == "porteroSiAtrapa" || campo == "porteroNoAtrapa" ||
         campo == "porteroAtrapaEspecialResolucionSi" ||
         campo == "porteroAtrapaEspecialResolucionNo";
}

bool Especial(std::string_view campo) {
  return campo.find("Especial") != std::string_view::npos || campo == "pelotaViajandoTodos";
}

constexpr std::string_view kNombresGrupo[kNumGruposEfecto] = {
    "efectoBasico", "efectoFuego", "efectoTrueno", "efectoPantera", "efectoMono",
    "efectoOso1",   "efectoOso2",  "efectoLobo1",  "efectoLobo2"};

}  // namespace

AnimationManager& AnimationManager::CrearSetCinematico(GameObject& root,
                                                       std::unique_ptr<EntornoCinematica> env) {
  Engine& engine = root.engine();
  AnimationManager& m = root.AddComponent<AnimationManager>();
  if (env) m.SetEntorno(std::move(env));
  EntornoCinematica& e = m.entorno();
  const std::string camJugador = e.camisetaEquipoJugador();
  const std::string camCPU = e.camisetaEquipoCPU();
  const anim::ClipTable& tabla = TablaClipsPartido();

  auto hijo = [&engine](std::string nombre, GameObject& padre, bool activo) -> GameObject& {
    GameObject& o = engine.CreateObject(std::move(nombre), &padre);
    o.SetActive(activo);
    return o;
  };

  for (const ObjetoClip& oc : m.ObjetosConNombre()) {
    const std::string_view campo = oc.objeto;
    // Created inactive: a clip object comes to life only when it plays.
    GameObject& obj = hijo(std::string(campo), root, false);
    AnimacionBase& a = obj.AddComponent<AnimacionBase>(std::string(oc.fila));
    a.CargarDeTabla(tabla);
    a.value = std::string(campo);
    if (!SinJugador(campo)) {
      a.tieneCabeza = a.tieneCamiseta = a.tienePiel = true;
      a.referenciasCabeza.push_back(
          MaterialClip{DeFrente(campo) ? "cara000_fron" : "cara000_lado", {}});
      a.refenciasCamiseta.push_back(MaterialClip{"color000_camiseta", {}});
      a.refenciasCamiseta.push_back(MaterialClip{"color000_manga", {}});
      a.referenciasPiel.push_back(MaterialClip{"piel", {}});
    }
    if (ConDefensas(campo)) {
      a.tieneDefensas = true;
      for (int i = 1; i <= 3; ++i) {
        a.referenciasDefensas.push_back(&hijo("defensa" + std::to_string(i), obj, false));
      }
    }
    if (ConVarianteExito(campo)) {
      a.varianteExito = true;
      a.referenciasExito.push_back(&hijo("exito", obj, false));
      a.referenciasNoExito.push_back(&hijo("noExito", obj, false));
    }
    if (Especial(campo)) {
      a.esEspecial = true;
      for (int g = 0; g < kNumGruposEfecto; ++g) {
        a.Grupo(static_cast<GrupoEfecto>(g))
            .push_back(&hijo(std::string(kNombresGrupo[g]), obj, false));
      }
    }
    a.Initialize(camJugador, camCPU);
    *oc.ptr = &a;
  }

  GameObject& marcador = hijo("aviso", root, false);
  m.aviso = &marcador.AddComponent<AnimAvisoFinalSecuencia>();
  for (int i = 1; i <= 3; ++i) m.defensasEntrada.push_back(&hijo("defensaEntrada" + std::to_string(i), root, false));
  GameObject& com = hijo("Comentarista", root, true);
  m.comentarista = &com.AddComponent<Comentarista>();
  return m;
}

// ---------------------------------------------------------------------------
// The match binding
// ---------------------------------------------------------------------------

const Jugador* DatosDeJugador(const JugadorCampo* jc) { return jc ? jc->datos : nullptr; }

namespace {

class EntornoCinematicaPartido final : public EntornoCinematica {
 public:
  bool esFinPartido() const override { return gl() && gl()->esFinPartido; }
  bool SaqueInicial() const override { return gl() && gl()->SaqueInicial; }
  bool esDescanso() const override { return gl() && gl()->esDescanso; }
  bool esGol() const override { return gl() && gl()->esGol; }
  bool estaJugadorEnLadoIzquierdo() const override {
    return !gl() || gl()->estaJugadorEnLadoIzquierdo();
  }
  std::optional<int> energiaJugadorPosesion() const override {
    if (!gl() || !gl()->jugadorPosesion()) return std::nullopt;
    return gl()->jugadorPosesion()->datos->valorenergiaactual;
  }
  std::string nombreEquipoUsuario() const override {
    return gl() ? gl()->config.nombreEquipoUsuario : std::string();
  }
  std::string camisetaEquipoJugador() const override {
    return gl() ? gl()->equipoJugador.camiseta : std::string();
  }
  std::string camisetaEquipoCPU() const override {
    return gl() ? gl()->equipoCPU.camiseta : std::string();
  }
  void LanzaAviso(AvisoClip aviso) override {
    if (GameLogic* g = gl()) g->LanzaAviso(aviso);
  }
  void PlayMusic(const std::string& nombre) override {
    if (GameLogic* g = gl()) g->PlayMusic(nombre);
  }
  void PlaySound(const std::string& nombre, bool loop) override {
    GameLogic* g = gl();
    if (g && g->config.sound) g->config.sound->PlaySound(nombre, loop);
  }

 private:
  // Looked up on every call, and never created: a clip queue without a
  // match (a menu's demo, a test) reads every flag as clear.
  static GameLogic* gl() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindObjectOfType<GameLogic>(true) : nullptr;
  }
};

}  // namespace

std::unique_ptr<EntornoCinematica> CrearEntornoCinematicaPartido() {
  return std::make_unique<EntornoCinematicaPartido>();
}

void AnimacionBase::ConfigureAnimationAE(JugadorCampo* jugadorCampo,
                                         const std::optional<Habilidad>& habilidad,
                                         int numeroDefensas, bool exito) {
  Engine* e = Engine::CurrentOrNull();
  const GameLogic* gl = e ? e->FindObjectOfType<GameLogic>(true) : nullptr;
  ConfigureAnimationAE(DatosDeJugador(jugadorCampo), !gl || gl->estaJugadorEnLadoIzquierdo(),
                       habilidad, numeroDefensas, exito);
}

// ---------------------------------------------------------------------------
// Commentary
// ---------------------------------------------------------------------------

std::string LocalizarClave(const std::string& keyComentario,
                           const std::optional<std::string>& param) {
  const Localization& loc = Loc();
  // A ready text (the full-time line, already localised) is no key: it comes
  // back as it is, and its parameter is not applied a second time.
  if (!loc.Has(keyComentario)) return keyComentario;
  std::string texto = loc.Get(keyComentario);
  if (!param) return texto;
  // The parameter may be typed by the user (the team name): it fills {0}
  // as plain text and is never read as a pattern itself.
  const std::string params[] = {*param};
  return Localization::Format(texto, params);
}

std::optional<std::string> EscogerComentario(const std::optional<std::string>& keyComentario,
                                             const std::optional<std::string>& param,
                                             const std::vector<std::string>& keysPorDefecto) {
  std::optional<std::string> key = keyComentario;
  if (!key) {
    if (keysPorDefecto.empty()) return std::nullopt;
    const int i = GlobalRandom().Range(0, static_cast<int>(keysPorDefecto.size()));
    key = keysPorDefecto[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(keysPorDefecto.size()) - 1))];
  }
  return LocalizarClave(*key, param);
}

std::optional<std::string> Comentarista::EscogeComentario(
    const std::optional<std::string>& keyComentario, const std::optional<std::string>& param,
    const std::vector<std::string>& keysPorDefecto) {
  return EscogerComentario(keyComentario, param, keysPorDefecto);
}

std::string Comentarista::LocalizeKey(const std::string& keyComentario,
                                      const std::optional<std::string>& param) const {
  return LocalizarClave(keyComentario, param);
}

void Comentarista::SetComentario(std::string textoComentario) {
  comentario_ = std::move(textoComentario);
}

void Comentarista::Awake() { Loc().SetLanguage(SystemLanguageName()); }

}  // namespace cancha
