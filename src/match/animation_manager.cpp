/*
 * Plays the match's clips one after another on clip objects that are built once and switched on in
 * turn. BuildEntry turns a request into an entry with its clip object, sound and comment,
 * EncolarAnimacion queues it, and Play shows it; the shared OnFinished event then brings on the
 * next entry. playing_ is the object on screen, and inPlay_ marks that Play is at work, so that
 * finishes raised meanwhile do not start a second one. CreateCinematicSet has to fill the clip
 * pointers before entries are built. The state of the match is reached through CinematicContext,
 * whose match version looks up GameLogic at each call.
 */
#include "match/animation_manager.h"

#include <algorithm>
#include <cassert>

#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/clip_table.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/i18n/localization.h"

namespace cancha {

namespace {
// Under this energy a shot is always stopped (the save rule's gate).
constexpr int kMinShotEnergy = 10;
}  // namespace

// ---------------------------------------------------------------------------
// AnimationManager: building entries
// ---------------------------------------------------------------------------

CinematicContext& AnimationManager::cinematicContext() {
  // The match binding is made on first use, so a context meant to replace it should be set before
  // anything calls this. The manager owns the object, and callers get a reference.
  if (!cinematicContext_) cinematicContext_ = MakeMatchCinematicContext();
  return *cinematicContext_;
}

// clipField is a pointer to a member, so the shared catalogue names a field and this->* reads it
// from this manager. A row without a field stands for the end-of-sequence marker. The result is
// null while that field is unset, a case that Play handles.
AnimacionBase* AnimationManager::ClipObjectOf(AnimClip clip) const {
  const ClipEntry& f = CatalogueEntry(clip);
  if (!f.clipField) return aviso;
  return this->*(f.clipField);
}

// Chooses the object that shows a clip with a special power. Shots and sliding tackles look at the
// power's id, the other cases have one variant for all powers: ChutarFrente with "dragon_trueno"
// gives the dragon shot, and with an id not listed the general one. Null means there is no special
// variant, and BuildEntry then keeps the plain clip.
AnimacionBase* AnimationManager::ConvierteEnEspecial(AnimClip clip, JugadorCampo* /*jc*/,
                                                     int /*numerodeDefensas*/,
                                                     const std::optional<std::string>& /*key*/,
                                                     const std::optional<Habilidad>& habEspecial) {
  // Without a power the id is empty, matches none of the named ones and leads to the general
  // variant.
  const std::string powerId = habEspecial ? habEspecial->poder : std::string();
  switch (clip) {
    case AnimClip::BalonViajando02: return pelotaViajandoTodos;
    case AnimClip::ChutarFrente:
      if (powerId == "fenix_basico" || powerId == "fenix_fuego") return chuteLadoEspecialFenix;
      if (powerId == "dragon_fuego" || powerId == "dragon_trueno") return chuteLadoEspecialDragon;
      if (powerId == "chute_pantera" || powerId == "chute_lobo1" || powerId == "chute_lobo2")
        return chuteLadoEspecialAnimales;
      return chuteLadoEspecialTodos;
    case AnimClip::ChutePie: return pieChuteEspecialTodos;
    case AnimClip::EntradaSueloIntencion:
      if (powerId == "entrada_oso1" || powerId == "entrada_oso2" || powerId == "entrada_pantera")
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

// Settles the sound, the comment and the clip object when the clip is queued, not when it is
// shown. The match flags are therefore those of the moment of queuing, and an entry that waits
// keeps its comment even if the match moves on. jc is stored as a plain pointer and is read again
// in Play, so the player must still exist then.
AnimacionConJugador AnimationManager::BuildEntry(
    AnimClip clip, JugadorCampo* jc, int numerodeDefensas,
    const std::optional<std::string>& keyComentario, const std::optional<Habilidad>& habEspecial) {
  const ClipEntry& f = CatalogueEntry(clip);
  CinematicContext& env = cinematicContext();
  const Jugador* record = PlayerData(jc);

  AnimacionConJugador e;
  e.jugador = jc;
  e.clip = clip;
  e.numeroDefensas = numerodeDefensas;
  e.habilidad = habEspecial;
  // Derived from the clip alone: the one where the keeper holds the ball counts as a success, and
  // any other is false.
  e.exito = clip == AnimClip::PorteroSiAtrapa;
  e.animacion = ClipObjectOf(clip);

  // Sound: the clip's own, or the power's for the clips that follow it.
  if (habEspecial && SoundFollowsPower(clip)) {
    // Replaces the clip's own sound and is not added to it. Play stays silent if the result is
    // missing or empty.
    e.clipAudio = PowerSound(clip, habEspecial->poder);
  } else if (!f.sound.empty()) {
    e.clipAudio = std::string(f.sound);
  }

  // Comment.
  std::vector<std::string> keys;
  // Gathers the candidate texts; ChooseComment picks from them further down.
  switch (f.keySource) {
    case ClipEntry::Keys::NoComment: break;
    case ClipEntry::Keys::Own:
      for (auto k : f.keys) keys.emplace_back(k);
      break;
    case ClipEntry::Keys::Atrapar: {
      // With no known carrier the energy is empty and the usual texts apply. The limit itself is
      // not tired: 9 gives the special text, 10 the usual ones.
      const auto energy = env.carrierEnergy();
      // A shot this tired was never going in (the save rule stops it).
      if (energy && *energy < kMinShotEnergy) {
        keys = {"comentario_atrapar_no_energia"};
      } else {
        for (auto k : f.keys) keys.emplace_back(k);
      }
      break;
    }
    case ClipEntry::Keys::Arbitro:
      // The order of the tests decides when several flags are set: the end of the match wins over
      // the kick-off, and that over half-time. With none set, the referee is restarting play after
      // the break.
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
    case ClipEntry::Keys::PitchScroll:
      // The same stadium clip serves after a goal and during a break, so the flag picks the set of
      // texts.
      if (env.esGol()) {
        keys = {"CommentCampoScroll1", "CommentCampoScroll2", "CommentCampoScroll3"};
      } else {
        keys = {"CommentDescanso1", "CommentDescanso2", "CommentDescanso3"};
      }
      break;
  }
  // The clip has no texts of its own, so the caller's text passes through as it is, and it may be
  // none.
  if (f.keySource == ClipEntry::Keys::NoComment) {
    e.keyComentario = keyComentario;
  } else {
    std::optional<std::string> param;
    // A clip that wants a player's name but has no player record leaves the parameter empty and
    // does not make one up.
    if (f.param == ClipEntry::Param::PlayerName && record) param = record->nombre;
    if (f.param == ClipEntry::Param::TeamName) param = env.userTeamName();
    e.keyComentario = ChooseComment(keyComentario, param, keys);
  }

  // Special variant: sound and comment stay those above.
  if (habEspecial) {
    if (AnimacionBase* special =
            ConvierteEnEspecial(clip, jc, numerodeDefensas, keyComentario, habEspecial)) {
      e.animacion = special;
    }
    // A clip without a special variant keeps its own object: showing it plain
    // beats leaving the queue waiting on no clip at all.
  }
  return e;
}

void AnimationManager::EncolarAnimacion(AnimClip clip, JugadorCampo* jc, int numerodeDefensas,
                                        const std::optional<std::string>& keyComentario,
                                        const std::optional<Habilidad>& habEspecial) {
  EncolarAnimacion(BuildEntry(clip, jc, numerodeDefensas, keyComentario, habEspecial));
}

// ---------------------------------------------------------------------------
// AnimationManager: the queue
// ---------------------------------------------------------------------------

void AnimationManager::EncolarAnimacion(AnimacionConJugador animConJugador) {
  // The entry joins the back of the queue before anything is stopped, so the start at the end of
  // this function always has something to take. If older entries are waiting, the oldest goes
  // first and not this one.
  colaAnimaciones.push_back(std::move(animConJugador));
  if (playing_ && !playing_->finished()) {
    // An endless loop gives way to the next clip at once; so does the
    // end-of-sequence marker, which has nothing to show.
    if ((playing_->loops && playing_->duracionBucle == 0.0f) || !playing_->hasClip()) {
      // Clears playing_, which lets the check below start the next entry. A loop with a set
      // duracionBucle is not cut short here; it plays its time and gives way through its finish.
      StopAnimation();
    }
  }
  // A clip that has finished counts as not playing: with nothing else
  // waiting, the queue would otherwise stall until some other clip ends.
  if (!clipRunning() && !inPlay_) DesencolarAnimation();
}

// With an empty queue nothing changes, so the last clip stays on screen after it ends. The entry
// is taken out before Play starts, because Play may take further entries from the same queue.
void AnimationManager::DesencolarAnimation() {
  if (colaAnimaciones.empty()) return;
  AnimacionConJugador e = std::move(colaAnimaciones.front());
  colaAnimaciones.pop_front();
  Play(std::move(e));
}

// playing_ is cleared before the object is switched off, so a finish raised by the switch finds no
// playing clip in OnClipFinished and does not move the queue.
void AnimationManager::StopAnimation() {
  if (!playing_) return;
  AnimacionBase* p = playing_;
  playing_ = nullptr;
  p->gameObject().SetActive(false);
}

void AnimationManager::Play(AnimacionConJugador e) {
  // A clip may finish inside its own start (an entry with no clip object, a
  // zero-length clip); the loop plays what follows without recursing.
  inPlay_ = true;
  // Only an entry without a clip object goes round again. One with an object leaves through the
  // break at the bottom.
  for (;;) {
    StopAnimation();
    // The match is told about the clip before it is switched on. This also runs for an entry
    // without an object, where LanzaAviso does nothing.
    LanzaAviso(e.animacion);
    if (!e.animacion) {
      // Nothing to show: a gap in the cinematic set. Move on rather than
      // leave every later clip waiting for a finish that never comes.
      Log(std::string("AnimationManager: no clip object for ") +
          std::string(AnimClipName(e.clip)));
      // The text is still shown, though if another entry is waiting that one takes its place in
      // the same call.
      ShowComment(e.keyComentario);
      if (colaAnimaciones.empty()) break;
      e = std::move(colaAnimaciones.front());
      colaAnimaciones.pop_front();
      continue;
    }
    AnimacionBase* anim = e.animacion;
    // While the object starts, playing_ is still null and inPlay_ is true, so a finish raised here
    // does not move the queue.
    anim->gameObject().SetActive(true);
    // Clips queued without a player, as for a ball or the referee, skip both the kits and the
    // player's look.
    if (e.jugador) {
      // The set may be built before the teams are known (the match scene
      // builds it with the screens); the kits are taken again once they are.
      CinematicContext& env = cinematicContext();
      const std::string userKitName = env.userTeamKit();
      const std::string cpuKitName = env.cpuTeamKit();
      // KitsLoaded limits this to clips whose kits differ from the names the match gives now, so
      // they are not loaded again each time the clip plays.
      if (anim->tieneCamiseta && !anim->KitsLoaded(userKitName, cpuKitName)) {
        anim->Initialize(userKitName, cpuKitName);
      }
      anim->ConfigureAnimationAE(PlayerData(e.jugador), cinematicContext().estaJugadorEnLadoIzquierdo(),
                                 e.habilidad, e.numeroDefensas, e.exito);
    }
    // Set once the clip is fully configured, together with its name, so card() does not pair an
    // object with the wrong clip.
    playing_ = anim;
    playingClip_ = e.clip;
    if (e.clipAudio && !e.clipAudio->empty()) {
      // Music and effects go through different calls of the context; an effect is played once,
      // without looping.
      if (IsMusic(*e.clipAudio)) {
        cinematicContext().PlayMusic(*e.clipAudio);
      } else {
        cinematicContext().PlaySound(*e.clipAudio, false);
      }
    }
    ShowComment(e.keyComentario);
    break;
  }
  inPlay_ = false;
}

// Switching the object off and on again restarts the commentator even when the same text comes
// twice. The new text is set while it is off, so whatever it does on being switched on works with
// that text. Without a text, it comes back on with the one it had.
void AnimationManager::ShowComment(const std::optional<std::string>& text) {
  if (!comentarista) return;
  GameObject& obj = comentarista->gameObject();
  obj.SetActive(false);
  if (text) comentarista->SetComentario(*text);
  obj.SetActive(true);
}

// Tells the match which kind of clip is starting, going by the object and not by the AnimClip
// value. A special variant is a different object, so a tackle shown as entradaSueloEspecialTodas
// raises no notice, nor does campoScroll01PrimeraVez.
void AnimationManager::LanzaAviso(AnimacionBase* anim) {
  // Must come first: a null argument would otherwise equal any clip pointer that is still unset
  // and raise its notice.
  if (!anim) return;
  std::optional<ClipNotice> a;
  if (anim == correrFrente) a = ClipNotice::CorrerFrente;
  else if (anim == campoScroll01) a = ClipNotice::CampoScroll;
  else if (anim == porteroQuieto || anim == porteroQuietoConPelota) a = ClipNotice::PorteroQuieto;
  else if (anim == esperandoAtacantesQuietos) a = ClipNotice::JugadorQuieto;
  else if (anim == marcarGol || anim == meMarcanGol) a = ClipNotice::Gol;
  else if (anim == porteroDespejaSi) a = ClipNotice::PorteroSiDespeja;
  else if (anim == entradaSueloResolucion) a = ClipNotice::EntradaSueloResolucion;
  else if (anim == transicionResolucion) a = ClipNotice::TransicionResolucion;
  if (a) cinematicContext().LanzaAviso(*a);
}

// Listens only while enabled. The id is kept because OnDisable and the destructor need it to
// unsubscribe.
void AnimationManager::OnEnable() {
  finishedSub_ = AnimacionBase::OnFinished.Subscribe([this] { OnClipFinished(); });
}

void AnimationManager::OnDisable() {
  AnimacionBase::OnFinished.Unsubscribe(finishedSub_);
  // Zero means not subscribed, which tells the destructor there is nothing left to undo.
  finishedSub_ = 0;
}

// Moves the queue on when the clip on screen ends. If nothing is waiting, that clip stays in
// playing_, and the next call to EncolarAnimacion starts the new entry, since a finished clip does
// not hold it back.
void AnimationManager::OnClipFinished() {
  // The finish event is shared by every clip object of every manager; only
  // a finish of our own playing clip moves our queue.
  if (inPlay_ || !playing_ || !playing_->finished()) return;
  DesencolarAnimation();
}

void AnimationManager::Start() {
  // Keeps a commentator that CreateCinematicSet or a caller has already set, and searches the
  // scene only when there is none.
  if (!comentarista) comentarista = engine().context().FindPart<Comentarista>();
}

// Needed when the manager is destroyed without having been disabled: the event is shared and would
// keep a handler that points to a dead object.
AnimationManager::~AnimationManager() {
  if (finishedSub_) AnimacionBase::OnFinished.Unsubscribe(finishedSub_);
}

// ---------------------------------------------------------------------------
// What is on screen
// ---------------------------------------------------------------------------

ClipCard AnimationManager::card() const {
  // Returns a copy of what is on screen, so it can be kept after the queue moves on. With no clip
  // playing, only the comment is filled.
  ClipCard t;
  if (comentarista) t.comentario = comentarista->comentario();
  if (!playing_) return t;
  const AnimacionBase& a = *playing_;
  t.objectName = a.gameObject().name();
  t.clip = playingClip_;
  t.scaleX = a.gameObject().localScale().x;
  for (const auto& r : a.refenciasCamiseta) t.shirts.push_back(r.texture);
  for (const auto& r : a.referenciasCabeza) t.faces.push_back(r.texture);
  if (a.tienePiel && !a.referenciasPiel.empty()) t.piel = a.referenciasPiel.front().color;
  t.defenders = a.visibleDefenders();
  // Filled just for clips that have the two outcomes, so a caller can tell "failed" from "does not
  // apply".
  if (a.varianteExito && !a.referenciasExito.empty() && a.referenciasExito.front()) {
    t.exito = a.referenciasExito.front()->activeSelf();
  }
  // Takes the first active group in EffectGroup order and judges each group by its first object
  // alone.
  for (int g = 0; g < kNumEffectGroups; ++g) {
    const auto& group = a.Group(static_cast<EffectGroup>(g));
    if (!group.empty() && group.front() && group.front()->activeSelf()) {
      t.effect = static_cast<EffectGroup>(g);
      break;
    }
  }
  return t;
}

// Lists each clip object with its name, its table row and the address of the field that holds it.
// CreateCinematicSet writes through those addresses, so the list must not be used after the
// manager is gone. The row is mostly the name with a capital, but meMarcanGol plays "MeMarcan".
std::vector<ClipObject> AnimationManager::NamedClipObjects() {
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
bool ClipWithoutPlayer(std::string_view field) {
  // These must match the object names in NamedClipObjects letter by letter. A clip not listed here
  // is given a head, a shirt and skin, so a new one without a player has to be added.
  static constexpr std::string_view kWithoutPlayer[] = {
      "arbitro",         "balonViajando01",     "balonViajando02",       "campoScroll01",
      "campoScroll01PrimeraVez", "closeUpPelotaRed01", "closeUpPelotaRed02",
      "closeUpPelotaRedRompe", "marcarGol",   "meMarcanGol",           "transicionResolucion",
      "pelotaViajandoTodos",
  };
  return std::find(std::begin(kWithoutPlayer), std::end(kWithoutPlayer), field) != std::end(kWithoutPlayer);
}

// Chooses between the front and the side picture of the face. "chutarFrente" and "correrFrente"
// match by the word in their name, the other four are listed, and the rest show the side.
bool FacesFront(std::string_view field) {
  return field.find("Frente") != std::string_view::npos || field == "esperandoAtacantesQuietos" ||
         field == "esperandoEntranAtacantes" || field == "porteroQuieto" ||
         field == "porteroQuietoConPelota";
}

// These two clips get three defender objects of their own when the set is built.
bool WithDefenders(std::string_view field) {
  return field == "esperandoEntranAtacantes" || field == "esperandoAtacantesQuietos";
}

// Clips that carry both an "exito" and a "noExito" object, one for each way the save can end.
bool HasSuccessVariant(std::string_view field) {
  return field == "porteroSiAtrapa" || field == "porteroNoAtrapa" ||
         field == "porteroAtrapaEspecialResolucionSi" ||
         field == "porteroAtrapaEspecialResolucionNo";
}

// pelotaViajandoTodos is named apart because it shows a power but lacks the word "Especial". A
// special clip missed here would get no effect groups.
bool IsSpecial(std::string_view field) {
  return field.find("Especial") != std::string_view::npos || field == "pelotaViajandoTodos";
}

// Read with the number of an EffectGroup, so the order must follow that enum. A group added there
// without a name here would compile and leave an object with an empty name.
constexpr std::string_view kGroupNames[kNumEffectGroups] = {
    "efectoBasico", "efectoFuego", "efectoTrueno", "efectoPantera", "efectoMono",
    "efectoOso1",   "efectoOso2",  "efectoLobo1",  "efectoLobo2"};

}  // namespace

// Adds a manager to root and builds under it one child per clip object, then the marker, the
// tackle defenders and the commentator. The objects belong to the engine's tree; the manager holds
// just pointers to them.
AnimationManager& AnimationManager::CreateCinematicSet(GameObject& root,
                                                       std::unique_ptr<CinematicContext> env) {
  Engine& engine = root.engine();
  AnimationManager& m = root.AddComponent<AnimationManager>();
  // Must come before the first call to cinematicContext(), which would otherwise create the match
  // binding.
  if (env) m.SetCinematicContext(std::move(env));
  CinematicContext& e = m.cinematicContext();
  // The names are empty if there is no match yet. The clips are built all the same, and Play loads
  // the kits again once the names are known.
  const std::string userKitName = e.userTeamKit();
  const std::string cpuKitName = e.cpuTeamKit();
  const anim::ClipTable& table = MatchClipTable();

  auto child = [&engine](std::string name, GameObject& parent, bool active) -> GameObject& {
    GameObject& o = engine.CreateObject(std::move(name), &parent);
    o.SetActive(active);
    return o;
  };

  for (const ClipObject& oc : m.NamedClipObjects()) {
    const std::string_view field = oc.objectName;
    // Created inactive: a clip object comes to life only when it plays.
    GameObject& obj = child(std::string(field), root, false);
    AnimacionBase& a = obj.AddComponent<AnimacionBase>(std::string(oc.row));
    // Uses the row name given to the constructor just above, so that name must exist in the clip
    // table.
    a.LoadFromTable(table);
    a.value = std::string(field);
    if (!ClipWithoutPlayer(field)) {
      a.tieneCabeza = a.tieneCamiseta = a.tienePiel = true;
      a.referenciasCabeza.push_back(
          ClipMaterial{FacesFront(field) ? "cara000_fron" : "cara000_lado", {}});
      a.refenciasCamiseta.push_back(ClipMaterial{"color000_camiseta", {}});
      a.refenciasCamiseta.push_back(ClipMaterial{"color000_manga", {}});
      a.referenciasPiel.push_back(ClipMaterial{"piel", {}});
    }
    if (WithDefenders(field)) {
      a.tieneDefensas = true;
      for (int i = 1; i <= 3; ++i) {
        // Created hidden. How many are shown depends on the count that Play passes when it
        // configures the clip.
        a.referenciasDefensas.push_back(&child("defensa" + std::to_string(i), obj, false));
      }
    }
    if (HasSuccessVariant(field)) {
      a.varianteExito = true;
      // Both outcomes start hidden, and the entry's exito reaches the clip when Play configures
      // it.
      a.referenciasExito.push_back(&child("exito", obj, false));
      a.referenciasNoExito.push_back(&child("noExito", obj, false));
    }
    if (IsSpecial(field)) {
      a.esEspecial = true;
      for (int g = 0; g < kNumEffectGroups; ++g) {
        // Each of the nine groups gets one object, hidden until a power calls for it.
        a.Group(static_cast<EffectGroup>(g))
            .push_back(&child(std::string(kGroupNames[g]), obj, false));
      }
    }
    // Comes after the shirt references have been added, since the kits are applied to those. The
    // line below then stores the object in the manager's field, and from there ClipObjectOf can
    // find it.
    a.Initialize(userKitName, cpuKitName);
    *oc.ptr = &a;
  }

  // The object behind catalogue rows that name no clip. It has no clip of its own, so
  // EncolarAnimacion lets the next entry replace it at once.
  GameObject& marker = child("aviso", root, false);
  m.aviso = &marker.AddComponent<AnimAvisoFinalSecuencia>();
  // Children of the root, separate from the defenders that some clips carry inside their own
  // object.
  for (int i = 1; i <= 3; ++i) m.defensasEntrada.push_back(&child("defensaEntrada" + std::to_string(i), root, false));
  // Unlike the clip objects, the commentator starts active, so it is there before the first clip
  // plays.
  GameObject& com = child("Comentarista", root, true);
  m.comentarista = &com.AddComponent<Comentarista>();
  return m;
}

// ---------------------------------------------------------------------------
// The match binding
// ---------------------------------------------------------------------------


namespace {

// Answers from the running match. With no match the flags are false, the names empty and the calls
// do nothing, so a clip queue also works on its own.
class MatchCinematicContext final : public CinematicContext {
 public:
  bool esFinPartido() const override { return gl() && gl()->esFinPartido; }
  bool SaqueInicial() const override { return gl() && gl()->SaqueInicial; }
  bool esDescanso() const override { return gl() && gl()->esDescanso; }
  bool esGol() const override { return gl() && gl()->esGol; }
  bool estaJugadorEnLadoIzquierdo() const override {
    // Without a match the player counts as being on the left, the one question here whose default
    // is true.
    return !gl() || gl()->estaJugadorEnLadoIzquierdo();
  }
  std::optional<int> carrierEnergy() const override {
    // Empty when there is no match or nobody has the ball, which BuildEntry treats as not tired.
    if (!gl() || !gl()->jugadorPosesion()) return std::nullopt;
    return gl()->jugadorPosesion()->datos->valorenergiaactual;
  }
  std::string userTeamName() const override {
    return gl() ? gl()->config.userTeamName : std::string();
  }
  std::string userTeamKit() const override {
    return gl() ? gl()->equipoJugador.camiseta : std::string();
  }
  std::string cpuTeamKit() const override {
    return gl() ? gl()->equipoCPU.camiseta : std::string();
  }
  void LanzaAviso(ClipNotice aviso) override {
    if (GameLogic* g = gl()) g->LanzaAviso(aviso);
  }
  void PlayMusic(const std::string& name) override {
    if (GameLogic* g = gl()) g->PlayMusic(name);
  }
  void PlaySound(const std::string& name, bool loop) override {
    GameLogic* g = gl();
    // The sound service is optional, so a match set up without one plays its clips in silence.
    if (g && g->config.sound) g->config.sound->PlaySound(name, loop);
  }

 private:
  // Looked up on every call, and never created: a clip queue without a
  // match (a menu's demo, a test) reads every flag as clear.
  static GameLogic* gl() {
    // There may be no engine at all, so this asks for the current one without requiring it.
    Engine* e = Engine::CurrentOrNull();
    return e ? e->context().FindPart<GameLogic>() : nullptr;
  }
};

}  // namespace

// Keeps the class private to this part of the code: callers see only the CinematicContext
// interface and own what they get.
std::unique_ptr<CinematicContext> MakeMatchCinematicContext() {
  return std::make_unique<MatchCinematicContext>();
}

}  // namespace cancha
