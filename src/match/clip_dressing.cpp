#include "match/clip_dressing.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "match/commentator.h"
#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/clip_table.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace cancha {

// ---------------------------------------------------------------------------
// ClipEvent
// ---------------------------------------------------------------------------

ClipEvent::Id ClipEvent::Subscribe(std::function<void()> fn) {
  const Id id = next_++;
  subs_.emplace_back(id, std::move(fn));
  return id;
}

void ClipEvent::Unsubscribe(Id id) {
  std::erase_if(subs_, [id](const auto& s) { return s.first == id; });
}

void ClipEvent::Raise() {
  // A copy: a subscriber may unsubscribe or subscribe while we call.
  const auto snapshot = subs_;
  for (const auto& [id, fn] : snapshot) {
    const bool stillSubscribed = std::any_of(subs_.begin(), subs_.end(),
                                   [id = id](const auto& s) { return s.first == id; });
    if (stillSubscribed && fn) fn();
  }
}

// ---------------------------------------------------------------------------
// Dressing: colours and effect groups
// ---------------------------------------------------------------------------

namespace {

std::optional<int> HexPair(std::string_view s) {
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

ClipColor SkinColor(std::string_view valorPiel) {
  // Dividing by 256 (not 255) is how the game has always tinted skin: full
  // red shows as 0.996, and players' skins were picked against that.
  if (valorPiel.size() <= 5) return ClipColor{};
  const auto r = HexPair(valorPiel.substr(0, 2));
  const auto g = HexPair(valorPiel.substr(2, 2));
  const auto b = HexPair(valorPiel.substr(4, 2));
  // A damaged value shows a white player rather than no player at all.
  if (!r || !g || !b) return ClipColor{};
  return ClipColor{static_cast<float>(*r) / 256.0f, static_cast<float>(*g) / 256.0f,
                   static_cast<float>(*b) / 256.0f, 1.0f};
}

EffectGroup EffectGroupOf(std::string_view poder) {
  struct PowerGroupRow {
    std::string_view poder;
    EffectGroup group;
  };
  static constexpr PowerGroupRow kRows[] = {
      {"dragon_fuego", EffectGroup::Fuego},
      {"entrada_fuego", EffectGroup::Fuego},
      {"pase_fuego", EffectGroup::Fuego},
      {"chute_fuego", EffectGroup::Fuego},
      {"fenix_fuego", EffectGroup::Fuego},
      {"driblar_fuego", EffectGroup::Fuego},
      {"dragon_trueno", EffectGroup::Trueno},
      {"pase_trueno", EffectGroup::Trueno},
      {"driblar_trueno", EffectGroup::Trueno},
      {"chute_trueno", EffectGroup::Trueno},
      {"atrapar_especial_trueno", EffectGroup::Trueno},
      {"entrada_trueno", EffectGroup::Trueno},
      {"chute_pantera", EffectGroup::Pantera},
      {"entrada_pantera", EffectGroup::Pantera},
      {"entrada_oso1", EffectGroup::Oso1},
      {"entrada_oso2", EffectGroup::Oso2},
      {"chute_lobo1", EffectGroup::Lobo1},
      {"chute_lobo2", EffectGroup::Lobo2},
      {"atrapar_especial_mono", EffectGroup::Mono},
      {"atrapar_especial_mono2", EffectGroup::Mono},
  };
  for (const auto& f : kRows) {
    if (f.poder == poder) return f.group;
  }
  return EffectGroup::Basico;
}

// ---------------------------------------------------------------------------
// AnimacionBase: dressing
// ---------------------------------------------------------------------------

ClipEvent AnimacionBase::OnFinished;
ClipEvent AnimAvisoFinalSecuencia::OnSequenceFinished;

namespace {
AnimacionBase::TextureFinder& Finder() {
  static AnimacionBase::TextureFinder fn;
  return fn;
}
}  // namespace

void AnimacionBase::SetTextureFinder(TextureFinder fn) { Finder() = std::move(fn); }

std::vector<GameObject*>& AnimacionBase::Group(EffectGroup g) {
  switch (g) {
    case EffectGroup::Basico: return referenciasBasico;
    case EffectGroup::Fuego: return referenciasFuego;
    case EffectGroup::Trueno: return referenciasTrueno;
    case EffectGroup::Pantera: return referenciasPantera;
    case EffectGroup::Mono: return referenciasMono;
    case EffectGroup::Oso1: return referenciasOso1;
    case EffectGroup::Oso2: return referenciasOso2;
    case EffectGroup::Lobo1: return referenciasLobo1;
    case EffectGroup::Lobo2: return referenciasLobo2;
  }
  return referenciasBasico;
}

std::string AnimacionBase::GetName(std::string_view id, std::string_view pattern) {
  std::string out(id);
  out += SEPARATOR;
  const auto firstSep = pattern.find(SEPARATOR);
  if (firstSep == std::string_view::npos) return out;
  for (char c : pattern.substr(firstSep + 1)) {
    if (c != SEPARATOR) out += c;
  }
  return out;
}

void AnimacionBase::ChangeMeshRenderer(std::vector<ClipMaterial>& renderersReferencias,
                                       const std::vector<std::string>& renderersValores) {
  const size_t n = std::min(renderersReferencias.size(), renderersValores.size());
  for (size_t i = 0; i < n; ++i) {
    // An empty name is a texture that was not found: keep what is shown.
    if (!renderersValores[i].empty()) renderersReferencias[i].texture = renderersValores[i];
  }
}

void AnimacionBase::Initialize(const std::string& userKit, const std::string& cpuKit) {
  if (!tieneCamiseta) return;
  kitsOf_ = {userKit, cpuKit};
  texturesCamisetaEquipoJugador.clear();
  texturesCamisetaEquipoCPU.clear();
  for (const ClipMaterial& r : refenciasCamiseta) {
    texturesCamisetaEquipoJugador.push_back(GetName(userKit, r.texture));
    texturesCamisetaEquipoCPU.push_back(GetName(cpuKit, r.texture));
  }
}

void AnimacionBase::ConfigureAnimationAE(const Jugador* datos, bool onLeft,
                                         const std::optional<Habilidad>& habilidad,
                                         int numeroDefensas, bool exito) {
  // Facing: the clips are drawn for a player attacking to the right.
  GameObject& obj = gameObject();
  obj.SetLocalScale(Vec2{1.0f, 1.0f});
  if (!datos) return;
  const bool usersPlayer = datos->idEquipo == ID_EQUIPO_JUGADOR;
  if ((usersPlayer && !onLeft) || (!usersPlayer && onLeft)) {
    obj.SetLocalScale(Vec2{-1.0f, 1.0f});
  }

  if (tieneCamiseta) {
    ChangeMeshRenderer(refenciasCamiseta,
                       usersPlayer ? texturesCamisetaEquipoJugador : texturesCamisetaEquipoCPU);
  }
  if (tienePiel) {
    const ClipColor c = SkinColor(datos->valorPiel);
    for (ClipMaterial& r : referenciasPiel) r.color = c;
  }
  if (tieneCabeza) {
    textureCabezas.clear();
    const auto& finder = Finder();
    for (const ClipMaterial& r : referenciasCabeza) {
      std::string face;
      // A player without a face, or a face the game does not have, keeps
      // the face shown before (the name also seeds the next look-up).
      if (!datos->valorfoto.empty()) {
        std::string candidate = GetName(datos->valorfoto, r.texture);
        if (!finder || finder(candidate)) face = std::move(candidate);
      }
      textureCabezas.push_back(std::move(face));
    }
    ChangeMeshRenderer(referenciasCabeza, textureCabezas);
  }
  if (tieneDefensas) {
    const int shown = numeroDefensas < 0 ? 0 : std::min(numeroDefensas, 3);
    for (size_t i = 0; i < referenciasDefensas.size(); ++i) {
      if (referenciasDefensas[i]) referenciasDefensas[i]->SetActive(static_cast<int>(i) < shown);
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
  ActivarReferenciasAnimEspecial(Group(EffectGroupOf(habilidad.poder)), true);
}

void AnimacionBase::DesactivaTodasReferencias() {
  for (int g = 0; g < kNumEffectGroups; ++g) {
    ActivarReferenciasAnimEspecial(Group(static_cast<EffectGroup>(g)), false);
  }
}

void AnimacionBase::ActivarReferenciasAnimEspecial(std::vector<GameObject*>& referencias,
                                                   bool activar) {
  for (GameObject* o : referencias)
    if (o) o->SetActive(activar);
}

int AnimacionBase::visibleDefenders() const {
  int n = 0;
  for (GameObject* o : referenciasDefensas)
    if (o && o->activeSelf()) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// AnimacionBase: playing
// ---------------------------------------------------------------------------

AnimacionBase::AnimacionBase() = default;
AnimacionBase::AnimacionBase(std::string clip) : clipName(std::move(clip)) {}
AnimacionBase::~AnimacionBase() = default;

namespace {
// The clip table file as read once for the whole process: every match (and
// a batch plays thousands) plays from it, neither parsing nor copying it.
const anim::ClipTable& TableFromFile() {
  static const anim::ClipTable table = [] {
    anim::ClipTable t;
    t.LoadFile(AssetsDir() / "clips.json");
    return t;
  }();
  return table;
}
}  // namespace

const anim::ClipTable& MatchClipTable() {
  // Rows given to this engine (a test's own table) come first.
  const anim::ClipTable* own = Engine::Current().context().FindPart<anim::ClipTable>();
  return own && own->size() > 0 ? *own : TableFromFile();
}

void AnimacionBase::LoadFromTable(const anim::ClipTable& table) {
  if (clipName.empty()) return;
  player_ = std::make_unique<anim::ClipPlayer>(table);
  aeAnimation = player_.get();
  loops = false;
  duracionBucle = 0.0f;
  if (const anim::ClipDef* def = table.Find(clipName)) {
    loops = def->loop != anim::LoopMode::None;
    if (def->loop == anim::LoopMode::Timed) {
      duracionBucle = def->length * static_cast<float>(def->loops);
    }
  }
  // A one-shot clip ends with its animation; a loop ends only by its timer
  // (or by the queue replacing it).
  if (!loops) {
    aeAnimation->SetOnFinished([this](const std::string&) { Finished(); });
  }
}

void AnimacionBase::Awake() {
  if (!aeAnimation) LoadFromTable(MatchClipTable());
}

void AnimacionBase::OnEnable() {
  finished_ = false;
  startFrame_ = engine().clock().frameCount;
  if (aeAnimation) {
    aeAnimation->Play(clipName);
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
  if (!aeAnimation || finished_) return;
  // A clip missing from the table plays as 0 s (not "playing" at all); its
  // completion comes with the next advance, so it must still be advanced.
  const bool unknownClip = aeAnimation->Current() == nullptr && !aeAnimation->CurrentClip().empty();
  // A clip started in this very step plays one frame of it, however many
  // idle frames a headless step stands for.
  const Clock& clk = engine().clock();
  const float dt = startFrame_ == clk.frameCount ? clk.frameDeltaTime : clk.deltaTime;
  if (aeAnimation->IsPlaying() || unknownClip) aeAnimation->Advance(dt);
}

void AnimacionBase::DetenerAnimacion() {
  if (!aeAnimation) return;
  aeAnimation->GoToFrame(0);
  aeAnimation->Stop();
}

void AnimacionBase::Finished() {
  if (finished_) return;
  finished_ = true;
  OnFinished.Raise();
}

void AnimAvisoFinalSecuencia::OnEnable() {
  finished_ = false;
  Invoke("NotifyFinished", 0.0f, [this] { NotifyFinished(); });
}

void AnimAvisoFinalSecuencia::OnDisable() {
  CancelInvoke("NotifyFinished");
  OnSequenceFinished.Raise();
}

void AnimAvisoFinalSecuencia::NotifyFinished() { Finished(); }

void AnimacionBase::ConfigureAnimationAE(JugadorCampo* jugadorCampo,
                                         const std::optional<Habilidad>& habilidad,
                                         int numeroDefensas, bool exito) {
  Engine* e = Engine::CurrentOrNull();
  const GameLogic* gl = e ? e->context().FindPart<GameLogic>() : nullptr;
  ConfigureAnimationAE(PlayerData(jugadorCampo), !gl || gl->estaJugadorEnLadoIzquierdo(),
                       habilidad, numeroDefensas, exito);
}

}  // namespace cancha
