/*
 * Describes animation clips as data: the name, one-shot notice, clip object, default sound and
 * comment keys of each, plus sounds that depend on the power in use. The name array and the entry
 * table are both indexed by the numeric value of AnimClip, so their rows have to stay in the
 * enum's order. Text turns into an AnimClip through ClipFromName, and CatalogueEntry then gives
 * the row that says what to show, play and say. ClipNotices is the one part that changes at run
 * time: its flags are consumed by clip, several clips possibly sharing a flag. The rest is
 * constant lookup and needs no call order.
 */
#include "match/clip_catalogue.h"

#include <algorithm>
#include <cassert>

#include "match/animation_manager.h"

namespace cancha {

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------
namespace {

// Position is the key here: entry i names the clip whose enum value is i. Inserting a clip in the
// enum means inserting its name at the same place, or every later clip answers to its neighbour's
// name. Too many names fail to compile, but too few compile and leave empty names at the end.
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

// The view points at a string literal, so it stays valid for the whole run and callers need not
// copy it.
std::string_view AnimClipName(AnimClip clip) {
  const int i = static_cast<int>(clip);
  // Tested while still a signed int: a negative value converted to size_t would become a huge
  // index. Values outside the enum give an empty name rather than a read past the array.
  if (i < 0 || i >= kNumAnimClips) return "";
  return kClipNames[static_cast<size_t>(i)];
}

// Inverse of AnimClipName, by linear scan over the same array, so the two cannot disagree. The
// match is exact, case and spelling included: "Regatear" finds its clip, "regatear" does not.
std::optional<AnimClip> ClipFromName(std::string_view name) {
  for (int i = 0; i < kNumAnimClips; ++i) {
    if (kClipNames[static_cast<size_t>(i)] == name) return static_cast<AnimClip>(i);
  }
  // An unknown name is reported as no value, because every index, 0 included, already stands for a
  // real clip.
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Notices
// ---------------------------------------------------------------------------

std::optional<ClipNotice> NoticeFor(AnimClip clip) {
  // Several clips may map to one notice, as MarcarGol and MeMarcan do with Gol, so the mapping
  // cannot be inverted to a single clip. A clip left to the default has no notice at all, which
  // ConsumirAviso reports as false.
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

// Returns a reference to the member itself, so the caller can clear or raise the flag through it.
// The switch has no default on purpose of coverage: with warnings on, a compiler can point out a
// newly added ClipNotice that has no case.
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

// Reuses the switch of the other overload and returns a copy of the flag. The cast is sound only
// as long as that overload merely picks a member; a write added there would modify an object the
// caller holds as const.
bool ClipNotices::Flag(ClipNotice aviso) const { return const_cast<ClipNotices&>(*this).Flag(aviso); }

// Reads and clears in one step, so a raised flag yields true once. With avisoGol up, asking for
// MarcarGol gives true and lowers it; asking for MeMarcan straight after gives false, since both
// clips share that flag.
bool ClipNotices::ConsumirAviso(AnimClip clip) {
  const auto aviso = NoticeFor(clip);
  if (!aviso) return false;
  // Has to be a reference: with a plain bool, the assignment below would clear a copy and the
  // notice would be reported again on each call.
  bool& f = Flag(*aviso);
  if (!f) return false;
  f = false;
  return true;
}

// Assigning a fresh object returns every member to its declared default, so a flag added to the
// class later is covered without touching this line.
void ClipNotices::Reset() { *this = ClipNotices{}; }

// ---------------------------------------------------------------------------
// The entry table: for each clip name its clip object, its sound, its default
// comment keys and what the comment's parameter is.
// ---------------------------------------------------------------------------
namespace {

using Param = ClipEntry::Param;
using KeysFrom = ClipEntry::Keys;

// Relies on the joining of adjacent string literals, so the argument must be a literal, not a
// variable. K3("CommentGol") becomes {"CommentGol1", "CommentGol2", "CommentGol3"}.
#define K3(base) {base "1", base "2", base "3"}
// Shared by the NoComment rows and also by those marked Arbitro and PitchScroll, so blank keys
// alone do not mean NoComment; the Keys value of the row tells them apart.
constexpr std::array<std::string_view, 3> kNoKeys = {"", "", ""};

// The table is a function-local static, built on the first call and kept until the program ends,
// which lets CatalogueEntry hand out references into it.
const std::array<ClipEntry, kNumAnimClips>& ClipTable() {
  using A = AnimClip;
  using M = AnimationManager;
  // Rows follow the enum's order and repeat their clip in the first field, which CatalogueEntry
  // checks. The second field is a pointer to member: it says which member of AnimationManager to
  // use and needs an instance to be applied to. It is null for AvisoFinalSecuencia, so test it
  // before applying it.
  static const std::array<ClipEntry, kNumAnimClips> table = {{
      {A::AvisoFinalSecuencia, nullptr, "", KeysFrom::NoComment, kNoKeys, Param::NoParam},
      {A::Aguantar, &M::aguantar, "", KeysFrom::Own, K3("CommentMarcar"), Param::PlayerName},
      {A::BalonViajando01, &M::balonViajando01, "Recorrido Balon Normal", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::BalonViajando02, &M::balonViajando02, "Recorrido Balon Normal", KeysFrom::Own,
       K3("CommentBalonViaja"), Param::NoParam},
      {A::ChutarFrente, &M::chutarFrente, "Chut Normal", KeysFrom::Own, K3("CommentShoot"),
       Param::PlayerName},
      {A::ChutePie, &M::chutePie, "Pie Chutando Normal", KeysFrom::Own, K3("CommentChutePie"),
       Param::PlayerName},
      {A::CloseUpPelotaRed01, &M::closeUpPelotaRed01, "041 Pitido_GOL", KeysFrom::Own,
       K3("CommentGol"), Param::NoParam},
      {A::CloseUpPelotaRed02, &M::closeUpPelotaRed02, "041 Pitido_GOL", KeysFrom::Own,
       K3("CommentGol"), Param::NoParam},
      {A::CloseUpPelotaRedRompe, &M::closeUpPelotaRedRompe, "041 Pitido_GOL",
       KeysFrom::NoComment, kNoKeys, Param::NoParam},
      {A::CorrerFrente, &M::correrFrente, "", KeysFrom::NoComment, kNoKeys, Param::NoParam},
      {A::DisparoDespues, &M::disparoDespues, "", KeysFrom::NoComment, kNoKeys,
       Param::NoParam},
      {A::EntradaSueloIntencion, &M::entradaSueloIntencion, "Entrada Normal", KeysFrom::Own,
       K3("CommentIntencionEntrar"), Param::PlayerName},
      {A::EntradaSueloResolucion, &M::entradaSueloResolucion, "", KeysFrom::Own,
       K3("CommentSiEntrada"), Param::PlayerName},
      {A::EsperandoEntranAtacantes, &M::esperandoEntranAtacantes, "", KeysFrom::Own,
       K3("CommentEntrada"), Param::PlayerName},
      {A::EsperandoAtacantesQuietos, &M::esperandoAtacantesQuietos, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::InterceptarSueloIntencion, &M::interceptarSueloIntencion, "", KeysFrom::Own,
       K3("CommentIntencionInterceptar"), Param::PlayerName},
      {A::InterceptarSueloResolucionSi, &M::interceptarSueloResolucionSi, "Entrada Normal",
       KeysFrom::Own, K3("CommentIntercepta"), Param::PlayerName},
      {A::InterceptarSueloResolucionNo, &M::interceptarSueloResolucionNo, "", KeysFrom::Own,
       K3("CommentNoIntercepta"), Param::PlayerName},
      {A::PaseCorto, &M::paseCorto, "Pase Normal", KeysFrom::Own, K3("CommentPasar"),
       Param::PlayerName},
      {A::PasePortero, &M::pasePortero, "Pase Normal", KeysFrom::Own, K3("CommentPasar"),
       Param::PlayerName},
      {A::PaseLargo, &M::paseLargo, "Pase Normal", KeysFrom::Own, K3("CommentPasar"),
       Param::PlayerName},
      {A::PorteroAtrapaIntencion, &M::porteroAtrapaIntencion, "", KeysFrom::Own,
       K3("CommentIntencionAtrapar"), Param::PlayerName},
      {A::PorteroDespejaIntencion, &M::porteroDespejaIntencion, "", KeysFrom::Own,
       K3("CommentIntencionDespejar"), Param::PlayerName},
      {A::PorteroDespejaSi, &M::porteroDespejaSi, "Portero Despeja", KeysFrom::Own,
       K3("CommentDespejar"), Param::PlayerName},
      {A::PorteroDespejaNo, &M::porteroDespejaNo, "", KeysFrom::Own, K3("CommentNoDespeja"),
       Param::PlayerName},
      {A::PorteroNoAtrapa, &M::porteroNoAtrapa, "", KeysFrom::Own, K3("CommentNoAtrapa"),
       Param::PlayerName},
      {A::PorteroQuieto, &M::porteroQuieto, "", KeysFrom::NoComment, kNoKeys,
       Param::NoParam},
      {A::PorteroQuietoConPelota, &M::porteroQuietoConPelota, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::PorteroSiAtrapa, &M::porteroSiAtrapa, "Parada Normal", KeysFrom::Atrapar,
       K3("CommentAtrapar"), Param::PlayerName},
      {A::RecibirPase, &M::recibirPase, "", KeysFrom::Own, K3("CommentRecibePase"),
       Param::PlayerName},
      {A::Regatear, &M::regatear, "Driblar Normal", KeysFrom::Own, K3("CommentSiDribla"),
       Param::PlayerName},
      {A::Arbitro, &M::arbitro, "037 Pitido", KeysFrom::Arbitro, kNoKeys, Param::NoParam},
      {A::MeMarcan, &M::meMarcanGol, "Oh No", KeysFrom::Own, K3("CommentMeMarcan"),
       Param::TeamName},
      {A::TransicionResolucion, &M::transicionResolucion, "", KeysFrom::NoComment, kNoKeys,
       Param::NoParam},
      {A::CampoScroll01, &M::campoScroll01, "Estadio", KeysFrom::PitchScroll, kNoKeys,
       Param::TeamName},
      {A::MarcarGol, &M::marcarGol, "Goal!! (Con Fondo)", KeysFrom::Own, K3("CommentMarcarGol"),
       Param::TeamName},
      {A::ChuteLadoEspecialAnimales, &M::chuteLadoEspecialAnimales, "", KeysFrom::Own,
       K3("CommentShoot"), Param::PlayerName},
      // The special clips below have no row of their own in the game's table
      // (they used to replay whatever was on screen). Each plays its own
      // clip object, silently and without a comment, so queueing one by name
      // never shows the wrong clip nor leaves the queue waiting on nothing.
      {A::ChuteLadoEspecialDragon, &M::chuteLadoEspecialDragon, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::ChuteLadoEspecialFenix, &M::chuteLadoEspecialFenix, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::ChuteLadoEspecialTodos, &M::chuteLadoEspecialTodos, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::CloseUpPorteroPies, &M::closeUpPorteroPies, "Portero Poste", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::DriblarEspecialTodos, &M::driblarEspecialTodos, "", KeysFrom::NoComment, kNoKeys,
       Param::NoParam},
      {A::EntradaSueloEspecialAnimales, &M::entradaSueloEspecialAnimales, "",
       KeysFrom::NoComment, kNoKeys, Param::NoParam},
      {A::EntradaSueloEspecialTodas, &M::entradaSueloEspecialTodas, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::PaseLargoEspecialTodos, &M::paseLargoEspecialTodos, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::PelotaViajandoTodos, &M::pelotaViajandoTodos, "", KeysFrom::NoComment, kNoKeys,
       Param::NoParam},
      {A::PieChuteEspecialTodos, &M::pieChuteEspecialTodos, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      {A::PorteroAtrapaEspecialResolucionNo, &M::porteroAtrapaEspecialResolucionNo, "",
       KeysFrom::NoComment, kNoKeys, Param::NoParam},
      {A::PorteroAtrapaEspecialResolicionSi, &M::porteroAtrapaEspecialResolucionSi, "",
       KeysFrom::NoComment, kNoKeys, Param::NoParam},
      {A::PorteroAtrapaEpecialTodos, &M::porteroAtrapaEspecialTodos, "", KeysFrom::NoComment,
       kNoKeys, Param::NoParam},
      // The first kick-off scrolls with the same object as every other one.
      {A::CampoScroll01PrimeraVez, &M::campoScroll01, "Estadio", KeysFrom::Own,
       K3("commentInicio"), Param::NoParam},
  }};
  return table;
}
#undef K3

}  // namespace

// The assert checks the range first, so the row is indexed only when valid, and then that the row
// belongs to the clip, which catches a table out of order. Where asserts are compiled out, the
// clamp still keeps the index inside: -1 yields the first row, a value past the end the last one.
const ClipEntry& CatalogueEntry(AnimClip clip) {
  const auto& t = ClipTable();
  const int i = static_cast<int>(clip);
  assert(i >= 0 && i < kNumAnimClips && t[static_cast<size_t>(i)].clip == clip);
  return t[static_cast<size_t>(std::clamp(i, 0, kNumAnimClips - 1))];
}

// Sounds of the clips whose sound follows the power in use. A power that is
// not listed plays no sound at all.
std::optional<std::string> PowerSound(AnimClip clip, std::string_view poder) {
  // The key is the pair of clip and power; neither is enough alone, since a clip appears with
  // several powers.
  struct PowerSoundRow {
    AnimClip clip;
    std::string_view poder, sound;
  };
  using A = AnimClip;
  // Different powers may share a sound, as chute_lobo1 and chute_lobo2 do. A clip that gets its
  // first row here must also be added to SoundFollowsPower, which lists the same four clips by
  // hand.
  static constexpr PowerSoundRow kRows[] = {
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
  // Both fields must match exactly. PaseLargo with "pase_fuego" gives "Pase Fuego", while Regatear
  // with "pase_fuego" matches no row.
  for (const auto& f : kRows) {
    if (f.clip == clip && f.poder == poder) return std::string(f.sound);
  }
  // No value, rather than the clip's default sound from the entry table: the caller can tell an
  // unlisted power from a sound that was found.
  return std::nullopt;
}

// True for exactly the clips that have rows in PowerSound. It goes by clip, not by sound name:
// EntradaSueloIntencion and InterceptarSueloResolucionSi share the default "Entrada Normal", yet
// only the first follows the power.
bool SoundFollowsPower(AnimClip clip) {
  return clip == AnimClip::ChutarFrente || clip == AnimClip::EntradaSueloIntencion ||
         clip == AnimClip::PaseLargo || clip == AnimClip::Regatear;
}


// These are the entry table's sounds for MarcarGol, MeMarcan and the two CampoScroll01 clips,
// compared letter by letter. Renaming one in the table without changing it here makes it stop
// counting as music.
bool IsMusic(std::string_view sound) {
  return sound == "Goal!! (Con Fondo)" || sound == "Oh No" || sound == "Estadio";
}

}  // namespace cancha
