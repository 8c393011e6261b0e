#pragma once
// The cinematic dressing: one clip object of the cinematic set
// (AnimacionBase) and how it is dressed for the player it shows: facing,
// kit, skin, face, defender figures, the success variant and the effect
// groups of a power. The screens draw from what it holds.
//
// Not for: which clip plays when (the queue, AnimationManager) or what it is
// called (the catalogue).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
// A small event with no arguments (OnFinished, OnSequenceFinished).
// ---------------------------------------------------------------------------
class ClipEvent {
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
// Dressing data.
// ---------------------------------------------------------------------------

struct ClipColor {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const ClipColor&) const = default;
};

/// One renderer of a clip object that the dressing changes: the texture it
/// shows and its material colour. The screens draw from these.
struct ClipMaterial {
  std::string texture;  ///< main texture name, e.g. "cara005_cara"
  ClipColor color;
};

/// Skin colour from six hex digits (RRGGBB, each pair / 256). Anything
/// shorter than six characters, or with a pair that is not hex, is white.
ClipColor SkinColor(std::string_view valorPiel);

/// The effect groups a power lights up.
enum class EffectGroup : int { Basico, Fuego, Trueno, Pantera, Mono, Oso1, Oso2, Lobo1, Lobo2 };
inline constexpr int kNumEffectGroups = 9;
/// The group a power's `poder` value lights (every unlisted value: Basico).
EffectGroup EffectGroupOf(std::string_view poder);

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
  static ClipEvent OnFinished;

  /// Finds textures by name; a face the resolver does not know keeps the
  /// renderer's previous texture. The default knows every non-empty name
  /// (missing art is drawn as placeholder art).
  using TextureFinder = std::function<bool(const std::string&)>;
  static void SetTextureFinder(TextureFinder fn);

  AnimacionBase();
  /// `clip` names the row of the clip table this object plays (empty: none).
  explicit AnimacionBase(std::string clip);
  ~AnimacionBase() override;

  std::string clipName;                  ///< row in the clip table
  anim::ClipPlayer* aeAnimation = nullptr;  ///< the clip's player; none for the marker
  float duracionBucle = 0.0f;              ///< loop length in seconds; 0 = endless
  bool loops = false;                      ///< the clip loops (from the clip table)

  /// Makes the clip player for `clipName` on `table` and takes the loop
  /// flag and the loop length from its row (a timed loop lasts its passes x
  /// length; an endless one 0). Called at creation; safe to call again.
  void LoadFromTable(const anim::ClipTable& table);

  bool tieneCabeza = false;
  std::vector<ClipMaterial> referenciasCabeza;
  std::vector<std::string> textureCabezas;
  bool tieneCamiseta = false;
  std::vector<ClipMaterial> refenciasCamiseta;
  std::vector<std::string> texturesCamisetaEquipoJugador;
  std::vector<std::string> texturesCamisetaEquipoCPU;
  bool tienePiel = false;
  std::vector<ClipMaterial> referenciasPiel;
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
  std::vector<GameObject*>& Group(EffectGroup g);
  const std::vector<GameObject*>& Group(EffectGroup g) const {
    return const_cast<AnimacionBase*>(this)->Group(g);
  }

  /// Dresses the clip for `jugadorCampo` (none: facing reset only).
  void ConfigureAnimationAE(JugadorCampo* jugadorCampo, const std::optional<Habilidad>& habilidad,
                            int numeroDefensas, bool exito);
  /// The same from the player's record and team side; `onLeft` is
  /// GameLogic::estaJugadorEnLadoIzquierdo.
  void ConfigureAnimationAE(const Jugador* datos, bool onLeft,
                            const std::optional<Habilidad>& habilidad, int numeroDefensas,
                            bool exito);
  void ConfigureAnimationEspecial(const Habilidad& habilidad);
  void DesactivaTodasReferencias();
  static void ActivarReferenciasAnimEspecial(std::vector<GameObject*>& referencias, bool activar);
  /// Renderer i shows texture i (extra renderers or textures are left alone).
  static void ChangeMeshRenderer(std::vector<ClipMaterial>& renderersReferencias,
                                 const std::vector<std::string>& renderersValores);
  /// `id`, '_', then the parts of `pattern` after its first '_' joined.
  static std::string GetName(std::string_view id, std::string_view pattern);
  /// Loads the shirt textures of both teams (only when `tieneCamiseta`).
  void Initialize(const std::string& userKit, const std::string& cpuKit);
  /// True when the shirt textures were loaded for these two kits.
  bool KitsLoaded(const std::string& userKit, const std::string& cpuKit) const {
    return kitsOf_ == std::pair(userKit, cpuKit);
  }
  /// Back to frame 0, stopped.
  void DetenerAnimacion();
  /// Marks the clip finished and raises OnFinished.
  virtual void Finished();

  /// True once the clip has finished since it was last activated.
  bool finished() const { return finished_; }
  /// Has an animation player (the end-of-sequence marker has none).
  virtual bool hasClip() const { return aeAnimation != nullptr; }
  /// Number of defender figures shown now.
  int visibleDefenders() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  bool finished_ = false;
  uint64_t startFrame_ = 0;  // the frame its clip started

 private:
  std::unique_ptr<anim::ClipPlayer> player_;
  std::pair<std::string, std::string> kitsOf_;
};

/// The end-of-sequence marker. It has no animation: once activated it
/// finishes on the next update, so the queue moves on at once; when the next
/// clip replaces it, it raises OnSequenceFinished.
class AnimAvisoFinalSecuencia : public AnimacionBase {
 public:
  static ClipEvent OnSequenceFinished;
  void NotifyFinished();
  bool hasClip() const override { return false; }
  void Awake() override {}
  void OnEnable() override;
  void OnDisable() override;
};

/// The clip table the match plays from: the engine's own table when it has
/// rows (tests fill it), else the one read from AssetsDir()/"clips.json"
/// once for the whole process.
const anim::ClipTable& MatchClipTable();

}  // namespace cancha
