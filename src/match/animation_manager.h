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
// What this is for: ordering and dressing clips, as data the screens draw
// (AnimacionBase holds the dressing; TarjetaClip sums up what is on screen).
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
#include "platform/core/object.h"

namespace cancha {

class JugadorCampo;
namespace anim {
class ClipPlayer;
class ClipTable;
}  // namespace anim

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
std::string_view NombreAnimClip(AnimClip clip);
/// The clip with that spelling, if any.
std::optional<AnimClip> AnimClipDesdeNombre(std::string_view nombre);

/// The eight clip-start notices of the match controller.
enum class AvisoClip : int {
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
std::optional<AvisoClip> AvisoQueConsume(AnimClip clip);

/// The eight notice flags with the operations the match controller offers on
/// them. The controller may keep its own eight bools instead; this is the
/// table both sides agree on.
struct AvisosClip {
  bool avisoCorrerFrente = false;
  bool avisoPorteroQuieto = false;
  bool avisoCampoScroll = false;
  bool avisoJugadorQuieto = false;
  bool avisoGol = false;
  bool avisoPorteroSiDespeja = false;
  bool avisoEntradaSueloResolucion = false;
  bool avisoTransicionResolucion = false;

  bool& Flag(AvisoClip aviso);
  void Lanza(AvisoClip aviso) { Flag(aviso) = true; }
  /// True (and clears the flag) when the notice of `clip` is set.
  bool ConsumirAviso(AnimClip clip);
  /// Clears all eight flags.
  void Reset();
};

// ---------------------------------------------------------------------------
// A small event with no arguments (OnFinished, OnSequenceFinished).
// ---------------------------------------------------------------------------
class EventoClip {
 public:
  using Id = uint64_t;
  Id Subscribe(std::function<void()> fn);
  void Unsubscribe(Id id);
  /// Calls every subscriber in subscription order. A subscriber may
  /// unsubscribe (itself or others) while the event runs.
  void Raise();
  size_t Count() const { return subs_.size(); }

 private:
  std::vector<std::pair<Id, std::function<void()>>> subs_;
  Id next_ = 1;
};

// ---------------------------------------------------------------------------
// What the queue needs from the match around it.
// ---------------------------------------------------------------------------

/// The match scene binds this to GameLogic and its config's sound service
/// (EntornoCinematicaPartido); tests bind a fake.
class EntornoCinematica {
 public:
  virtual ~EntornoCinematica() = default;
  virtual bool esFinPartido() const = 0;
  virtual bool SaqueInicial() const = 0;
  virtual bool esDescanso() const = 0;
  virtual bool esGol() const = 0;
  /// True in the first half (the user's team attacks to the right).
  virtual bool estaJugadorEnLadoIzquierdo() const = 0;
  /// Current energy of the match's ball carrier; none when nobody has it.
  virtual std::optional<int> energiaJugadorPosesion() const = 0;
  /// The user's own team name (typed by the user: only ever a parameter).
  virtual std::string nombreEquipoUsuario() const = 0;
  /// Kit ids (`Equipo::camiseta`) of the user's team and of the CPU team.
  virtual std::string camisetaEquipoJugador() const = 0;
  virtual std::string camisetaEquipoCPU() const = 0;
  /// Raises a notice on the match controller.
  virtual void LanzaAviso(AvisoClip aviso) = 0;
  virtual void PlayMusic(const std::string& nombre) = 0;
  virtual void PlaySound(const std::string& nombre, bool loop) = 0;
};

/// The binding used by the match: GameLogic for the flags, the notices and
/// the team name, the config's MatchSound for sounds.
/// Each call looks the objects up, so a missing one reads as "not set".
std::unique_ptr<EntornoCinematica> CrearEntornoCinematicaPartido();

// ---------------------------------------------------------------------------
// Dressing data.
// ---------------------------------------------------------------------------

struct ColorClip {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const ColorClip&) const = default;
};

/// One renderer of a clip object that the dressing changes: the texture it
/// shows and its material colour. The screens draw from these.
struct MaterialClip {
  std::string textura;  ///< main texture name, e.g. "cara005_cara"
  ColorClip color;
};

/// Skin colour from six hex digits (RRGGBB, each pair / 256). Anything
/// shorter than six characters, or with a pair that is not hex, is white.
ColorClip ColorPiel(std::string_view valorPiel);

/// The effect groups a power lights up.
enum class GrupoEfecto : int { Basico, Fuego, Trueno, Pantera, Mono, Oso1, Oso2, Lobo1, Lobo2 };
inline constexpr int kNumGruposEfecto = 9;
/// The group a power's `poder` value lights (every unlisted value: Basico).
GrupoEfecto GrupoDePoder(std::string_view poder);

// ---------------------------------------------------------------------------
// AnimacionBase: one clip object.
// ---------------------------------------------------------------------------

/// Component on each clip object. It plays its clip through the platform
/// clip player when activated, finishes by the player's completion (one-shot
/// clips) or by its own timer (`duracionBucle`, loops), and holds the
/// dressing the screens draw. An endless loop (`duracionBucle` 0) plays until
/// the queue replaces it.
class AnimacionBase : public Component {
 public:
  static constexpr char SEPARATOR = '_';

  /// Raised whenever any clip finishes.
  static EventoClip OnFinished;

  /// Finds textures by name; a face the resolver does not know keeps the
  /// renderer's previous texture. The default knows every non-empty name
  /// (missing art is drawn as placeholder art).
  using BuscadorTexturas = std::function<bool(const std::string&)>;
  static void SetBuscadorTexturas(BuscadorTexturas fn);

  AnimacionBase();
  /// `clip` names the row of the clip table this object plays (empty: none).
  explicit AnimacionBase(std::string clip);
  ~AnimacionBase() override;

  std::string clipNombre;                  ///< row in the clip table
  anim::ClipPlayer* aeAnimation = nullptr;  ///< the clip's player; none for the marker
  float duracionBucle = 0.0f;              ///< loop length in seconds; 0 = endless
  bool bucle = false;                      ///< the clip loops (from the clip table)

  /// Makes the clip player for `clipNombre` on `tabla` and takes the loop
  /// flag and the loop length from its row (a timed loop lasts its passes x
  /// length; an endless one 0). Called at creation; safe to call again.
  void CargarDeTabla(const anim::ClipTable& tabla);

  bool tieneCabeza = false;
  std::vector<MaterialClip> referenciasCabeza;
  std::vector<std::string> textureCabezas;
  bool tieneCamiseta = false;
  std::vector<MaterialClip> refenciasCamiseta;
  std::vector<std::string> texturesCamisetaEquipoJugador;
  std::vector<std::string> texturesCamisetaEquipoCPU;
  bool tienePiel = false;
  std::vector<MaterialClip> referenciasPiel;
  bool tieneDefensas = false;
  std::vector<GameObject*> referenciasDefensas;
  bool varianteExito = false;
  std::vector<GameObject*> referenciasExito;
  std::vector<GameObject*> referenciasNoExito;

  std::vector<GameObject*> referenciasBasico, referenciasFuego, referenciasTrueno,
      referenciasPantera, referenciasMono, referenciasOso1, referenciasOso2, referenciasLobo1,
      referenciasLobo2;

  bool esEspecial = false;  ///< scene data, not read by the game
  std::string value;        ///< scene data, not read by the game

  /// The group of `referencias...` for an effect.
  std::vector<GameObject*>& Grupo(GrupoEfecto g);
  const std::vector<GameObject*>& Grupo(GrupoEfecto g) const {
    return const_cast<AnimacionBase*>(this)->Grupo(g);
  }

  /// Dresses the clip for `jugadorCampo` (none: facing reset only).
  void ConfigureAnimationAE(JugadorCampo* jugadorCampo, const std::optional<Habilidad>& habilidad,
                            int numeroDefensas, bool exito);
  /// The same from the player's record and team side; `ladoIzquierdo` is
  /// GameLogic::estaJugadorEnLadoIzquierdo.
  void ConfigureAnimationAE(const Jugador* datos, bool ladoIzquierdo,
                            const std::optional<Habilidad>& habilidad, int numeroDefensas,
                            bool exito);
  void ConfigureAnimationEspecial(const Habilidad& habilidad);
  void DesactivaTodasReferencias();
  static void ActivarReferenciasAnimEspecial(std::vector<GameObject*>& referencias, bool activar);
  /// Renderer i shows texture i (extra renderers or textures are left alone).
  static void ChangeMeshRenderer(std::vector<MaterialClip>& renderersReferencias,
                                 const std::vector<std::string>& renderersValores);
  /// `id`, '_', then the parts of `plantilla` after its first '_' joined.
  static std::string GetName(std::string_view id, std::string_view plantilla);
  /// Loads the shirt textures of both teams (only when `tieneCamiseta`).
  void Initialize(const std::string& camisetaJugador, const std::string& camisetaCPU);
  /// True when the shirt textures were loaded for these two kits.
  bool CamisetasCargadas(const std::string& camisetaJugador, const std::string& camisetaCPU) const {
    return camisetasDe_ == std::pair(camisetaJugador, camisetaCPU);
  }
  /// Back to frame 0, stopped.
  void DetenerAnimacion();
  /// Marks the clip finished and raises OnFinished.
  virtual void Finished();

  /// True once the clip has finished since it was last activated.
  bool terminado() const { return terminado_; }
  /// Has an animation player (the end-of-sequence marker has none).
  virtual bool tieneAnimacion() const { return aeAnimation != nullptr; }
  /// Number of defender figures shown now.
  int defensasVisibles() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  bool terminado_ = false;
  uint64_t marcoInicio_ = 0;  // the frame its clip started

 private:
  std::unique_ptr<anim::ClipPlayer> reproductor_;
  std::pair<std::string, std::string> camisetasDe_;
};

/// The end-of-sequence marker. It has no animation: once activated it
/// finishes on the next update, so the queue moves on at once; when the next
/// clip replaces it, it raises OnSequenceFinished.
class AnimAvisoFinalSecuencia : public AnimacionBase {
 public:
  static EventoClip OnSequenceFinished;
  void NotifyFinished();
  bool tieneAnimacion() const override { return false; }
  void Awake() override {}
  void OnEnable() override;
  void OnDisable() override;
};

// ---------------------------------------------------------------------------
// Comentarista: the commentary line.
// ---------------------------------------------------------------------------

/// The record a player on the pitch shows (none for none).
const Jugador* DatosDeJugador(const JugadorCampo* jc);

/// The commentator's choice without a label: a default key drawn uniformly
/// when `keyComentario` is none, then localised (see Comentarista).
std::optional<std::string> EscogerComentario(const std::optional<std::string>& keyComentario,
                              const std::optional<std::string>& param,
                              const std::vector<std::string>& keysPorDefecto);
/// See Comentarista::LocalizeKey.
std::string LocalizarClave(const std::string& keyComentario,
                           const std::optional<std::string>& param);

class Comentarista : public Component {
 public:
  /// Picks a default key when `keyComentario` is none (uniform draw on the
  /// engine's global source; none when the list is empty) and localises it.
  std::optional<std::string> EscogeComentario(const std::optional<std::string>& keyComentario,
                               const std::optional<std::string>& param,
                               const std::vector<std::string>& keysPorDefecto);
  /// The localised text of `key`, with `param` as its {0} when given; a key
  /// without a text comes back as it is (a ready text passes through). The
  /// parameter is only ever substituted, never read as a format.
  std::string LocalizeKey(const std::string& keyComentario,
                          const std::optional<std::string>& param) const;
  void SetComentario(std::string textoComentario);

  /// The label's text.
  const std::string& comentario() const { return comentario_; }
  /// Times the panel was (re)shown: the queue restarts its appearance.
  int apariciones() const { return apariciones_; }

  void Awake() override;
  void OnEnable() override { ++apariciones_; }

 private:
  std::string comentario_;
  int apariciones_ = 0;
};

// ---------------------------------------------------------------------------
// The queue.
// ---------------------------------------------------------------------------

/// One queued entry (plain record).
struct AnimacionConJugador {
  AnimacionConJugador() = default;
  AnimacionConJugador(JugadorCampo* jugador_, AnimacionBase* animacion_, AnimClip clip_,
                      int numeroDefensas_, std::optional<std::string> keyComentario_,
                      std::optional<std::string> clipAudio_, std::optional<Habilidad> habilidad_,
                      bool exito_)
      : jugador(jugador_),
        animacion(animacion_),
        numeroDefensas(numeroDefensas_),
        keyComentario(std::move(keyComentario_)),
        clipAudio(std::move(clipAudio_)),
        clip(clip_),
        habilidad(std::move(habilidad_)),
        exito(exito_) {}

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
struct TarjetaClip {
  std::string objeto;         ///< name of the clip object playing ("" none)
  AnimClip clip = AnimClip::AvisoFinalSecuencia;
  float escalaX = 1.0f;       ///< -1: mirrored (facing left)
  std::vector<std::string> camisetas, caras;
  std::optional<ColorClip> piel;
  int defensas = 0;
  std::optional<bool> exito;  ///< none when the clip has no success variant
  std::optional<GrupoEfecto> efecto;
  std::string comentario;
};

/// The clip table the match plays from: the engine's shared table, read
/// from AssetsDir()/"clips.json" on first use.
const anim::ClipTable& TablaClipsPartido();

/// One clip object of the cinematic set.
struct ObjetoClip {
  std::string_view objeto;  ///< the object's (and field's) name
  std::string_view fila;    ///< the clip-table row it plays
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
  void SetEntorno(std::unique_ptr<EntornoCinematica> entorno) { entorno_ = std::move(entorno); }
  EntornoCinematica& entorno();

  /// The clip object now shown, or none.
  AnimacionBase* playing() const { return playing_; }
  /// A clip is shown and has not finished yet.
  bool hayClipEnCurso() const { return playing_ && !playing_->terminado(); }

  /// Builds the entry for `clip` (defaults, sound, comment, special variant)
  /// and queues it.
  void EncolarAnimacion(AnimClip clip, JugadorCampo* jc = nullptr, int numerodeDefensas = -1,
                        const std::optional<std::string>& keyComentario = std::nullopt,
                        const std::optional<Habilidad>& habEspecial = std::nullopt);
  /// Queues a ready entry.
  void EncolarAnimacion(AnimacionConJugador animConJugador);
  /// Builds the entry `EncolarAnimacion(clip, ...)` would queue, without
  /// queueing it (it draws the comment key now).
  AnimacionConJugador ConstruirEntrada(AnimClip clip, JugadorCampo* jc, int numerodeDefensas,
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
  AnimacionBase* ObjetoDeClip(AnimClip clip) const;
  /// Every clip object field in declaration order: its name, the clip-table
  /// row it plays and the field.
  std::vector<ObjetoClip> ObjetosConNombre();

  /// What is on screen now.
  TarjetaClip Tarjeta() const;

  /// Builds the cinematic set under `root`: one child object per clip with
  /// its AnimacionBase (lengths and loops from the clip table), the marker,
  /// the defender markers and the commentator, and returns its manager.
  static AnimationManager& CrearSetCinematico(GameObject& root,
                                              std::unique_ptr<EntornoCinematica> entorno = nullptr);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void MostrarComentario(const std::optional<std::string>& texto);
  void AlTerminarClip();
  std::unique_ptr<EntornoCinematica> entorno_;
  AnimacionBase* playing_ = nullptr;
  AnimClip playingClip_ = AnimClip::AvisoFinalSecuencia;
  EventoClip::Id finishedSub_ = 0;
  bool reproduciendo_ = false;  // inside Play, so a clip finishing at once does not recurse
};

}  // namespace cancha
