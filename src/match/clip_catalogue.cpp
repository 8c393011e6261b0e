#include "match/clip_catalogue.h"

#include <algorithm>
#include <cassert>

#include "match/animation_manager.h"

namespace cancha {

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------
namespace {

constexpr std::array<std::string_view, kNumAnimClips> kClipNames = {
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
  return kClipNames[static_cast<size_t>(i)];
}

std::optional<AnimClip> AnimClipDesdeNombre(std::string_view nombre) {
  for (int i = 0; i < kNumAnimClips; ++i) {
    if (kClipNames[static_cast<size_t>(i)] == nombre) return static_cast<AnimClip>(i);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Notices
// ---------------------------------------------------------------------------

std::optional<ClipNotice> AvisoQueConsume(AnimClip clip) {
  switch (clip) {
    case AnimClip::CorrerFrente: return ClipNotice::CorrerFrente;
    case AnimClip::CampoScroll01: return ClipNotice::CampoScroll;
    case AnimClip::PorteroQuieto: return ClipNotice::PorteroQuieto;
    case AnimClip::EsperandoAtacantesQuietos: return ClipNotice::JugadorQuieto;
    case AnimClip::MarcarGol:
    case AnimClip::MeMarcan: return ClipNotice::Gol;
    case AnimClip::PorteroDespejaSi: return ClipNotice::PorteroSiDespeja;
    case AnimClip::EntradaSueloResolucion: return ClipNotice::EntradaSueloResolucion;
    case AnimClip::TransicionResolucion: return ClipNotice::TransicionResolucion;
    default: return std::nullopt;
  }
}

bool& ClipNotices::Flag(ClipNotice aviso) {
  switch (aviso) {
    case ClipNotice::CorrerFrente: return avisoCorrerFrente;
    case ClipNotice::CampoScroll: return avisoCampoScroll;
    case ClipNotice::PorteroQuieto: return avisoPorteroQuieto;
    case ClipNotice::JugadorQuieto: return avisoJugadorQuieto;
    case ClipNotice::Gol: return avisoGol;
    case ClipNotice::PorteroSiDespeja: return avisoPorteroSiDespeja;
    case ClipNotice::EntradaSueloResolucion: return avisoEntradaSueloResolucion;
    case ClipNotice::TransicionResolucion: return avisoTransicionResolucion;
  }
  return avisoCorrerFrente;  // unreachable: every value is listed
}

bool ClipNotices::Flag(ClipNotice aviso) const { return const_cast<ClipNotices&>(*this).Flag(aviso); }

bool ClipNotices::ConsumirAviso(AnimClip clip) {
  const auto aviso = AvisoQueConsume(clip);
  if (!aviso) return false;
  bool& f = Flag(*aviso);
  if (!f) return false;
  f = false;
  return true;
}

void ClipNotices::Reset() { *this = ClipNotices{}; }

// ---------------------------------------------------------------------------
// The entry table: for each clip name its clip object, its sound, its default
// comment keys and what the comment's parameter is.
// ---------------------------------------------------------------------------
namespace {

using Param = ClipEntry::Param;
using Claves = ClipEntry::Keys;

#define K3(base) {base "1", base "2", base "3"}
constexpr std::array<std::string_view, 3> kNoKeys = {"", "", ""};

const std::array<ClipEntry, kNumAnimClips>& TablaClips() {
  using A = AnimClip;
  using M = AnimationManager;
  static const std::array<ClipEntry, kNumAnimClips> tabla = {{
      {A::AvisoFinalSecuencia, nullptr, "", Claves::SinComentario, kNoKeys, Param::Ninguno},
      {A::Aguantar, &M::aguantar, "", Claves::Fijas, K3("CommentMarcar"), Param::Nombre},
      {A::BalonViajando01, &M::balonViajando01, "Recorrido Balon Normal", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      {A::BalonViajando02, &M::balonViajando02, "Recorrido Balon Normal", Claves::Fijas,
       K3("CommentBalonViaja"), Param::Ninguno},
      {A::ChutarFrente, &M::chutarFrente, "Chut Normal", Claves::Fijas, K3("CommentShoot"),
       Param::Nombre},
      {A::ChutePie, &M::chutePie, "Pie Chutando Normal", Claves::Fijas, K3("CommentChutePie"),
       Param::Nombre},
      {A::CloseUpPelotaRed01, &M::closeUpPelotaRed01, "041 Pitido_GOL", Claves::Fijas,
       K3("CommentGol"), Param::Ninguno},
      {A::CloseUpPelotaRed02, &M::closeUpPelotaRed02, "041 Pitido_GOL", Claves::Fijas,
       K3("CommentGol"), Param::Ninguno},
      {A::CloseUpPelotaRedRompe, &M::closeUpPelotaRedRompe, "041 Pitido_GOL",
       Claves::SinComentario, kNoKeys, Param::Ninguno},
      {A::CorrerFrente, &M::correrFrente, "", Claves::SinComentario, kNoKeys, Param::Ninguno},
      {A::DisparoDespues, &M::disparoDespues, "", Claves::SinComentario, kNoKeys,
       Param::Ninguno},
      {A::EntradaSueloIntencion, &M::entradaSueloIntencion, "Entrada Normal", Claves::Fijas,
       K3("CommentIntencionEntrar"), Param::Nombre},
      {A::EntradaSueloResolucion, &M::entradaSueloResolucion, "", Claves::Fijas,
       K3("CommentSiEntrada"), Param::Nombre},
      {A::EsperandoEntranAtacantes, &M::esperandoEntranAtacantes, "", Claves::Fijas,
       K3("CommentEntrada"), Param::Nombre},
      {A::EsperandoAtacantesQuietos, &M::esperandoAtacantesQuietos, "", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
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
      {A::PorteroQuieto, &M::porteroQuieto, "", Claves::SinComentario, kNoKeys,
       Param::Ninguno},
      {A::PorteroQuietoConPelota, &M::porteroQuietoConPelota, "", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      {A::PorteroSiAtrapa, &M::porteroSiAtrapa, "Parada Normal", Claves::Atrapar,
       K3("CommentAtrapar"), Param::Nombre},
      {A::RecibirPase, &M::recibirPase, "", Claves::Fijas, K3("CommentRecibePase"),
       Param::Nombre},
      {A::Regatear, &M::regatear, "Driblar Normal", Claves::Fijas, K3("CommentSiDribla"),
       Param::Nombre},
      {A::Arbitro, &M::arbitro, "037 Pitido", Claves::Arbitro, kNoKeys, Param::Ninguno},
      {A::MeMarcan, &M::meMarcanGol, "Oh No", Claves::Fijas, K3("CommentMeMarcan"),
       Param::Equipo},
      {A::TransicionResolucion, &M::transicionResolucion, "", Claves::SinComentario, kNoKeys,
       Param::Ninguno},
      {A::CampoScroll01, &M::campoScroll01, "Estadio", Claves::CampoScroll, kNoKeys,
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
       kNoKeys, Param::Ninguno},
      {A::ChuteLadoEspecialFenix, &M::chuteLadoEspecialFenix, "", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      {A::ChuteLadoEspecialTodos, &M::chuteLadoEspecialTodos, "", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      {A::CloseUpPorteroPies, &M::closeUpPorteroPies, "Portero Poste", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      {A::DriblarEspecialTodos, &M::driblarEspecialTodos, "", Claves::SinComentario, kNoKeys,
       Param::Ninguno},
      {A::EntradaSueloEspecialAnimales, &M::entradaSueloEspecialAnimales, "",
       Claves::SinComentario, kNoKeys, Param::Ninguno},
      {A::EntradaSueloEspecialTodas, &M::entradaSueloEspecialTodas, "", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      {A::PaseLargoEspecialTodos, &M::paseLargoEspecialTodos, "", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      {A::PelotaViajandoTodos, &M::pelotaViajandoTodos, "", Claves::SinComentario, kNoKeys,
       Param::Ninguno},
      {A::PieChuteEspecialTodos, &M::pieChuteEspecialTodos, "", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      {A::PorteroAtrapaEspecialResolucionNo, &M::porteroAtrapaEspecialResolucionNo, "",
       Claves::SinComentario, kNoKeys, Param::Ninguno},
      {A::PorteroAtrapaEspecialResolicionSi, &M::porteroAtrapaEspecialResolucionSi, "",
       Claves::SinComentario, kNoKeys, Param::Ninguno},
      {A::PorteroAtrapaEpecialTodos, &M::porteroAtrapaEspecialTodos, "", Claves::SinComentario,
       kNoKeys, Param::Ninguno},
      // The first kick-off scrolls with the same object as every other one.
      {A::CampoScroll01PrimeraVez, &M::campoScroll01, "Estadio", Claves::Fijas,
       K3("commentInicio"), Param::Ninguno},
  }};
  return tabla;
}
#undef K3

}  // namespace

const ClipEntry& CatalogueEntry(AnimClip clip) {
  const auto& t = TablaClips();
  const int i = static_cast<int>(clip);
  assert(i >= 0 && i < kNumAnimClips && t[static_cast<size_t>(i)].clip == clip);
  return t[static_cast<size_t>(std::clamp(i, 0, kNumAnimClips - 1))];
}

// Sounds of the clips whose sound follows the power in use. A power that is
// not listed plays no sound at all.
std::optional<std::string> PowerSound(AnimClip clip, std::string_view poder) {
  struct Fila2 {
    AnimClip clip;
    std::string_view poder, sonido;
  };
  using A = AnimClip;
  static constexpr Fila2 kRows[] = {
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
  for (const auto& f : kRows) {
    if (f.clip == clip && f.poder == poder) return std::string(f.sonido);
  }
  return std::nullopt;
}

bool SoundFollowsPower(AnimClip clip) {
  return clip == AnimClip::ChutarFrente || clip == AnimClip::EntradaSueloIntencion ||
         clip == AnimClip::PaseLargo || clip == AnimClip::Regatear;
}


bool IsMusic(std::string_view sonido) {
  return sonido == "Goal!! (Con Fondo)" || sonido == "Oh No" || sonido == "Estadio";
}

}  // namespace cancha
