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

ClipColor ColorPiel(std::string_view valorPiel) {
  // Dividing by 256 (not 255) is how the game has always tinted skin: full
  // red shows as 0.996, and players' skins were picked against that.
  if (valorPiel.size() <= 5) return ClipColor{};
  const auto r = ParHex(valorPiel.substr(0, 2));
  const auto g = ParHex(valorPiel.substr(2, 2));
  const auto b = ParHex(valorPiel.substr(4, 2));
  // A damaged value shows a white player rather than no player at all.
  if (!r || !g || !b) return ClipColor{};
  return ClipColor{static_cast<float>(*r) / 256.0f, static_cast<float>(*g) / 256.0f,
                   static_cast<float>(*b) / 256.0f, 1.0f};
}

EffectGroup GrupoDePoder(std::string_view poder) {
  struct Fila {
    std::string_view poder;
    EffectGroup grupo;
  };
  static constexpr Fila kRows[] = {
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
    if (f.poder == poder) return f.grupo;
  }
  return EffectGroup::Basico;
}

// ---------------------------------------------------------------------------
// AnimacionBase: dressing
// ---------------------------------------------------------------------------

ClipEvent AnimacionBase::OnFinished;
ClipEvent AnimAvisoFinalSecuencia::OnSequenceFinished;

namespace {
AnimacionBase::TextureFinder& Buscador() {
  static AnimacionBase::TextureFinder fn;
  return fn;
}
}  // namespace

void AnimacionBase::SetBuscadorTexturas(TextureFinder fn) { Buscador() = std::move(fn); }

std::vector<GameObject*>& AnimacionBase::Grupo(EffectGroup g) {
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

void AnimacionBase::ChangeMeshRenderer(std::vector<ClipMaterial>& renderersReferencias,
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
  for (const ClipMaterial& r : refenciasCamiseta) {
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
    const ClipColor c = ColorPiel(datos->valorPiel);
    for (ClipMaterial& r : referenciasPiel) r.color = c;
  }
  if (tieneCabeza) {
    textureCabezas.clear();
    const auto& buscar = Buscador();
    for (const ClipMaterial& r : referenciasCabeza) {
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
  for (int g = 0; g < kNumEffectGroups; ++g) {
    ActivarReferenciasAnimEspecial(Grupo(static_cast<EffectGroup>(g)), false);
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
struct ClipTableRead {
  bool leida = false;
};

// The clip table file as read once for the whole process: every match (and
// a batch plays thousands) copies it instead of parsing it again.
const anim::ClipTable& TablaDelArchivo() {
  static const anim::ClipTable tabla = [] {
    anim::ClipTable t;
    t.LoadFile(AssetsDir() / "clips.json");
    return t;
  }();
  return tabla;
}
}  // namespace

const anim::ClipTable& TablaClipsPartido() {
  Engine& engine = Engine::Current();
  anim::ClipTable& tabla = engine.context().Part<anim::ClipTable>();
  ClipTableRead& marca = engine.context().Part<ClipTableRead>();
  if (tabla.size() == 0 && !marca.leida) tabla = TablaDelArchivo();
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

void AnimacionBase::ConfigureAnimationAE(JugadorCampo* jugadorCampo,
                                         const std::optional<Habilidad>& habilidad,
                                         int numeroDefensas, bool exito) {
  Engine* e = Engine::CurrentOrNull();
  const GameLogic* gl = e ? e->context().FindPart<GameLogic>() : nullptr;
  ConfigureAnimationAE(DatosDeJugador(jugadorCampo), !gl || gl->estaJugadorEnLadoIzquierdo(),
                       habilidad, numeroDefensas, exito);
}

}  // namespace cancha
