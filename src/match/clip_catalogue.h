#pragma once
// The clip catalogue of a match: the 51 clip names, the eight clip-start
// notices the match controller keeps, and for each clip the object of the
// cinematic set that plays it, its sound (or the sound that follows the
// power in use), its default comment keys and the comment's parameter.
//
// Not for: playing clips (the queue, AnimationManager), dressing them
// (AnimacionBase) or choosing the comment line (Comentarista).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cancha {

class AnimacionBase;
class AnimationManager;

// ---------------------------------------------------------------------------
// Clip names and notices.
// ---------------------------------------------------------------------------

/// The names the match queues clips by. The values are fixed (0..50).
enum class AnimClip : int {
  AvisoFinalSecuencia = 0,
  Aguantar = 1,
  BalonViajando01 = 2,
  BalonViajando02 = 3,
  ChutarFrente = 4,
  ChutePie = 5,
  CloseUpPelotaRed01 = 6,
  CloseUpPelotaRed02 = 7,
  CloseUpPelotaRedRompe = 8,
  CorrerFrente = 9,
  DisparoDespues = 10,
  EntradaSueloIntencion = 11,
  EntradaSueloResolucion = 12,
  EsperandoEntranAtacantes = 13,
  EsperandoAtacantesQuietos = 14,
  InterceptarSueloIntencion = 15,
  InterceptarSueloResolucionSi = 16,
  InterceptarSueloResolucionNo = 17,
  PaseCorto = 18,
  PasePortero = 19,
  PaseLargo = 20,
  PorteroAtrapaIntencion = 21,
  PorteroDespejaIntencion = 22,
  PorteroDespejaSi = 23,
  PorteroDespejaNo = 24,
  PorteroNoAtrapa = 25,
  PorteroQuieto = 26,
  PorteroQuietoConPelota = 27,
  PorteroSiAtrapa = 28,
  RecibirPase = 29,
  Regatear = 30,
  Arbitro = 31,
  MeMarcan = 32,
  TransicionResolucion = 33,
  CampoScroll01 = 34,
  MarcarGol = 35,
  ChuteLadoEspecialAnimales = 36,
  ChuteLadoEspecialDragon = 37,
  ChuteLadoEspecialFenix = 38,
  ChuteLadoEspecialTodos = 39,
  CloseUpPorteroPies = 40,
  DriblarEspecialTodos = 41,
  EntradaSueloEspecialAnimales = 42,
  EntradaSueloEspecialTodas = 43,
  PaseLargoEspecialTodos = 44,
  PelotaViajandoTodos = 45,
  PieChuteEspecialTodos = 46,
  PorteroAtrapaEspecialResolucionNo = 47,
  PorteroAtrapaEspecialResolicionSi = 48,
  PorteroAtrapaEpecialTodos = 49,
  CampoScroll01PrimeraVez = 50,
};

inline constexpr int kNumAnimClips = 51;

/// The clip's name as spelled in the game (also its row in the clip table).
std::string_view AnimClipName(AnimClip clip);
/// The clip with that spelling, if any.
std::optional<AnimClip> ClipFromName(std::string_view name);

/// The eight clip-start notices of the match controller.
enum class ClipNotice : int {
  CorrerFrente,            ///< avisoCorrerFrente
  CampoScroll,             ///< avisoCampoScroll
  PorteroQuieto,           ///< avisoPorteroQuieto
  JugadorQuieto,           ///< avisoJugadorQuieto
  Gol,                     ///< avisoGol
  PorteroSiDespeja,        ///< avisoPorteroSiDespeja
  EntradaSueloResolucion,  ///< avisoEntradaSueloResolucion
  TransicionResolucion,    ///< avisoTransicionResolucion
};

/// The notice `ConsumirAviso(clip)` reads for a clip name; none for the
/// names that have no notice (ConsumirAviso then answers false).
std::optional<ClipNotice> NoticeFor(AnimClip clip);

/// The eight notice flags of the match controller (`GameLogic::notices`),
/// with the operations it offers on them.
struct ClipNotices {
  bool avisoCorrerFrente = false;
  bool avisoPorteroQuieto = false;
  bool avisoCampoScroll = false;
  bool avisoJugadorQuieto = false;
  bool avisoGol = false;
  bool avisoPorteroSiDespeja = false;
  bool avisoEntradaSueloResolucion = false;
  bool avisoTransicionResolucion = false;

  bool& Flag(ClipNotice aviso);
  /// The flag's value, read only.
  bool Flag(ClipNotice aviso) const;
  void Raise(ClipNotice aviso) { Flag(aviso) = true; }
  /// True (and clears the flag) when the notice of `clip` is set.
  bool ConsumirAviso(AnimClip clip);
  /// Clears all eight flags.
  void Reset();
};

// ---------------------------------------------------------------------------
// What the queue plays for each clip.
// ---------------------------------------------------------------------------

/// One clip's entry in the catalogue.
struct ClipEntry {
  /// What fills the comment's {0}.
  enum class Param { NoParam, PlayerName, TeamName };
  /// Where the comment keys come from: the entry's own three, none, or the
  /// match state (a save, the referee, the opening scroll).
  enum class Keys { Own, NoComment, Atrapar, Arbitro, PitchScroll };

  AnimClip clip;
  /// The manager's field holding the clip object; none: the end-of-sequence marker.
  AnimacionBase* AnimationManager::*clipField;
  std::string_view sound;
  Keys keySource;
  std::array<std::string_view, 3> keys;
  Param param;
};

/// The entry of `clip` (every clip has one).
const ClipEntry& CatalogueEntry(AnimClip clip);
/// The sound of a clip whose sound follows the power in use (see
/// SoundFollowsPower); none for a power that has no sound there.
std::optional<std::string> PowerSound(AnimClip clip, std::string_view poder);
/// The clips whose sound follows the power in use.
bool SoundFollowsPower(AnimClip clip);
/// The sounds played on the music channel.
bool IsMusic(std::string_view sound);

}  // namespace cancha
