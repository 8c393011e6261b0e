#pragma once
// The cinematic clip queue of a match.
//
// Every match event is shown as a short clip over the pitch: the carrier
// running, a pass, a tackle, the keeper diving, a goal. The match states queue
// clips by name; AnimationManager plays them strictly one after the other,
// dresses each one for the player it shows (facing, kit, skin, face, defenders,
// success variant, power effects), starts its sound and shows a commentary
// line. When some clips start it raises a notice on the match controller, and
// the match states wait for those notices to stay in step with the screen.
//
// What this is for: ordering clips, as data the screens draw (ClipCard
// sums up what is on screen). The names, notices and per-clip sounds and
// keys are the catalogue's (clip_catalogue.h), the dressing is AnimacionBase's
// (clip_dressing.h), the line is the commentator's (commentator.h).
// What it is not for: deciding play, or drawing anything itself.
//
// Timing: clip lengths and loop flags come from the clip table
// (assets/clips.json) through the platform clip player, so the window and a
// headless run see the same timing. Everything runs on the main loop; finish
// events, timers and queue calls interleave only at frame boundaries.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "match/clip_catalogue.h"
#include "match/clip_dressing.h"
#include "match/commentator.h"
#include "platform/core/object.h"

namespace cancha {

class JugadorCampo;
namespace anim {
class ClipPlayer;
class ClipTable;
}  // namespace anim

// ---------------------------------------------------------------------------
// What the queue needs from the match around it.
// ---------------------------------------------------------------------------

/// The match scene binds this to GameLogic and its config's sound service
/// (MatchCinematicContext); tests bind a fake.
class CinematicContext {
 public:
  virtual ~CinematicContext() = default;
  virtual bool esFinPartido() const = 0;
  virtual bool SaqueInicial() const = 0;
  virtual bool esDescanso() const = 0;
  virtual bool esGol() const = 0;
  /// True in the first half (the user's team attacks to the right).
  virtual bool estaJugadorEnLadoIzquierdo() const = 0;
  /// Current energy of the match's ball carrier; none when nobody has it.
  virtual std::optional<int> carrierEnergy() const = 0;
  /// The user's own team name (typed by the user: only ever a parameter).
  virtual std::string userTeamName() const = 0;
  /// Kit ids (`Equipo::camiseta`) of the user's team and of the CPU team.
  virtual std::string userTeamKit() const = 0;
  virtual std::string cpuTeamKit() const = 0;
  /// Raises a notice on the match controller.
  virtual void LanzaAviso(ClipNotice aviso) = 0;
  virtual void PlayMusic(const std::string& nombre) = 0;
  virtual void PlaySound(const std::string& nombre, bool loop) = 0;
};

/// The binding used by the match: GameLogic for the flags, the notices and
/// the team name, the config's MatchSound for sounds.
/// Each call looks the objects up, so a missing one reads as "not set".
std::unique_ptr<CinematicContext> MakeMatchCinematicContext();

// ---------------------------------------------------------------------------
// The queue.
// ---------------------------------------------------------------------------

/// One queued entry (plain record).
struct AnimacionConJugador {
  AnimacionConJugador() = default;
  AnimacionConJugador(JugadorCampo* player_, AnimacionBase* animation_, AnimClip clip_,
                      int defenders_, std::optional<std::string> commentKey_,
                      std::optional<std::string> clipAudio_, std::optional<Habilidad> power_,
                      bool success_)
      : jugador(player_),
        animacion(animation_),
        numeroDefensas(defenders_),
        keyComentario(std::move(commentKey_)),
        clipAudio(std::move(clipAudio_)),
        clip(clip_),
        habilidad(std::move(power_)),
        exito(success_) {}

  JugadorCampo* jugador = nullptr;            ///< player shown, or none
  AnimacionBase* animacion = nullptr;         ///< the clip object to play
  int numeroDefensas = -1;                    ///< defenders to show; -1 none
  std::optional<std::string> keyComentario;   ///< comment text, already localised
  std::optional<std::string> clipAudio;       ///< sound to start
  AnimClip clip = AnimClip::AvisoFinalSecuencia;
  std::optional<Habilidad> habilidad;         ///< special power shown
  bool exito = false;                         ///< show the success variant
};

/// What the screen shows now, summed up for drawing and for tests.
struct ClipCard {
  std::string objectName;         ///< name of the clip object playing ("" none)
  AnimClip clip = AnimClip::AvisoFinalSecuencia;
  float scaleX = 1.0f;       ///< -1: mirrored (facing left)
  std::vector<std::string> shirts, faces;
  std::optional<ClipColor> piel;
  int defenders = 0;
  std::optional<bool> exito;  ///< none when the clip has no success variant
  std::optional<EffectGroup> effect;
  std::string comentario;
};


/// One clip object of the cinematic set.
struct ClipObject {
  std::string_view objectName;  ///< the object's (and field's) name
  std::string_view row;    ///< the clip-table row it plays
  AnimacionBase** ptr;      ///< the manager's field
};

class AnimationManager : public Component {
 public:
  AnimationManager() = default;
  ~AnimationManager() override;

  // One clip object per clip, assigned when the cinematic set is built.
  AnimacionBase *aguantar = nullptr, *arbitro = nullptr, *balonViajando01 = nullptr,
                *balonViajando02 = nullptr, *campoScroll01PrimeraVez = nullptr,
                *campoScroll01 = nullptr, *chutePie = nullptr, *chutarFrente = nullptr,
                *closeUpPelotaRed01 = nullptr, *closeUpPelotaRed02 = nullptr,
                *closeUpPelotaRedRompe = nullptr, *correrFrente = nullptr,
                *disparoDespues = nullptr, *entradaSueloIntencion = nullptr,
                *entradaSueloResolucion = nullptr, *esperandoEntranAtacantes = nullptr,
                *esperandoAtacantesQuietos = nullptr, *interceptarSueloIntencion = nullptr,
                *interceptarSueloResolucionSi = nullptr, *interceptarSueloResolucionNo = nullptr,
                *marcarGol = nullptr, *meMarcanGol = nullptr, *paseCorto = nullptr,
                *pasePortero = nullptr, *paseLargo = nullptr, *porteroAtrapaIntencion = nullptr,
                *porteroDespejaIntencion = nullptr, *porteroDespejaSi = nullptr,
                *porteroDespejaNo = nullptr, *porteroNoAtrapa = nullptr, *porteroQuieto = nullptr,
                *porteroQuietoConPelota = nullptr, *porteroSiAtrapa = nullptr,
                *recibirPase = nullptr, *regatear = nullptr, *transicionResolucion = nullptr,
                *chuteLadoEspecialAnimales = nullptr, *chuteLadoEspecialDragon = nullptr,
                *chuteLadoEspecialFenix = nullptr, *chuteLadoEspecialTodos = nullptr,
                *closeUpPorteroPies = nullptr, *driblarEspecialTodos = nullptr,
                *entradaSueloEspecialAnimales = nullptr, *entradaSueloEspecialTodas = nullptr,
                *paseLargoEspecialTodos = nullptr, *pelotaViajandoTodos = nullptr,
                *pieChuteEspecialTodos = nullptr, *porteroAtrapaEspecialResolucionNo = nullptr,
                *porteroAtrapaEspecialResolucionSi = nullptr,
                *porteroAtrapaEspecialTodos = nullptr;

  /// One defender marker per tackler slot (the tackle choice blinks them).
  std::vector<GameObject*> defensasEntrada;
  /// The end-of-sequence marker.
  AnimAvisoFinalSecuencia* aviso = nullptr;
  /// Found in the scene when the manager starts (or set by the builder).
  Comentarista* comentarista = nullptr;
  /// Waiting entries, first in first out.
  std::deque<AnimacionConJugador> colaAnimaciones;

  /// The match the queue reads flags from and raises notices on. The match
  /// binding is made on first use when nothing was set.
  void SetCinematicContext(std::unique_ptr<CinematicContext> cinematicContext) { cinematicContext_ = std::move(cinematicContext); }
  CinematicContext& cinematicContext();

  /// The clip object now shown, or none.
  AnimacionBase* playing() const { return playing_; }
  /// A clip is shown and has not finished yet.
  bool clipRunning() const { return playing_ && !playing_->finished(); }

  /// Builds the entry for `clip` (defaults, sound, comment, special variant)
  /// and queues it.
  void EncolarAnimacion(AnimClip clip, JugadorCampo* jc = nullptr, int numerodeDefensas = -1,
                        const std::optional<std::string>& keyComentario = std::nullopt,
                        const std::optional<Habilidad>& habEspecial = std::nullopt);
  /// Queues a ready entry.
  void EncolarAnimacion(AnimacionConJugador animConJugador);
  /// Builds the entry `EncolarAnimacion(clip, ...)` would queue, without
  /// queueing it (it draws the comment key now).
  AnimacionConJugador BuildEntry(AnimClip clip, JugadorCampo* jc, int numerodeDefensas,
                                       const std::optional<std::string>& keyComentario,
                                       const std::optional<Habilidad>& habEspecial);
  /// Drops the waiting entries; the clip now playing goes on.
  void ResetearCola() { colaAnimaciones.clear(); }
  /// Plays the next entry, if any.
  void DesencolarAnimation();
  /// Hides the playing clip and clears `playing`.
  void StopAnimation();
  void Play(AnimacionConJugador animConJugador);
  /// Raises the notice of a starting clip object (none for others).
  void LanzaAviso(AnimacionBase* anim);
  /// The special clip object for a clip and power (none for clips without
  /// a special variant).
  AnimacionBase* ConvierteEnEspecial(AnimClip clip, JugadorCampo* jc, int numerodeDefensas,
                                     const std::optional<std::string>& keyComentario,
                                     const std::optional<Habilidad>& habEspecial);

  /// The clip object a clip name plays (step A), before any special variant.
  AnimacionBase* ClipObjectOf(AnimClip clip) const;
  /// Every clip object field in declaration order: its name, the clip-table
  /// row it plays and the field.
  std::vector<ClipObject> NamedClipObjects();

  /// What is on screen now.
  ClipCard card() const;

  /// Builds the cinematic set under `root`: one child object per clip with
  /// its AnimacionBase (lengths and loops from the clip table), the marker,
  /// the defender markers and the commentator, and returns its manager.
  static AnimationManager& CreateCinematicSet(GameObject& root,
                                              std::unique_ptr<CinematicContext> cinematicContext = nullptr);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ShowComment(const std::optional<std::string>& text);
  void OnClipFinished();
  std::unique_ptr<CinematicContext> cinematicContext_;
  AnimacionBase* playing_ = nullptr;
  AnimClip playingClip_ = AnimClip::AvisoFinalSecuencia;
  ClipEvent::Id finishedSub_ = 0;
  bool inPlay_ = false;  // inside Play, so a clip finishing at once does not recurse
};

}  // namespace cancha
