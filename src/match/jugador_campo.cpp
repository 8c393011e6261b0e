/*
 * Moves a player around the pitch, collects the rivals touching the ball carrier, and keeps his
 * frozen state and energy. Who has the ball, asked from GameLogic, decides which region he uses
 * and whether his contacts get listed. Each movement method adds twice a speed-limited vector to
 * his position. For a tackle, contacts fill listaJugadoresCercanos, a deferred call measures the
 * distances, and the result goes to listaJugadoresQueEntran and to the controller's isEntrada and
 * oponenteActual. ActualizaRegiones must have run with a pitch available before the regions mean
 * anything.
 */
#include "match/jugador_campo.h"

#include <algorithm>

#include "match/animation_manager.h"
#include "match/game_logic.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/physics/trigger_circle.h"

namespace cancha {

// ---------------------------------------------------------------------------
// ListaJugadoresCercanos
// ---------------------------------------------------------------------------

namespace {
// A missing player counts as distance 0. A list without an owner therefore sees only ties, and Add
// keeps the first three in order of arrival.
float DistanceTo(const JugadorCampo* owner, const JugadorCampo* item) {
  if (!owner || !item) return 0.0f;
  return Vec2::Distance(owner->posicion(), item->posicion());
}
}  // namespace

void ListaJugadoresCercanos::Add(JugadorCampo* item) {
  if (!item || item == owner_) return;
  const float d = DistanceTo(owner_, item);
  // With listed distances 0.10, 0.20 and 0.25, a newcomer at 0.15 goes second and the one at 0.25
  // drops out. Distances are measured afresh here, but players already listed are not put back in
  // order if they have moved since.
  auto it = items_.begin();
  while (it != items_.end() && DistanceTo(owner_, *it) <= d) ++it;
  items_.insert(it, item);
  if (items_.size() > static_cast<size_t>(CAPACIDAD)) items_.resize(CAPACIDAD);
}

int ListaJugadoresCercanos::IndexOf(const JugadorCampo* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ListaJugadoresCercanos::Insert(int index, JugadorCampo* item) {
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
}

void ListaJugadoresCercanos::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

bool ListaJugadoresCercanos::Remove(const JugadorCampo* item) {
  const int i = IndexOf(item);
  if (i < 0) return false;
  RemoveAt(i);
  return true;
}

void ListaJugadoresCercanos::CopyTo(JugadorCampo** array, int arrayIndex) const {
  if (!array) return;
  for (size_t i = 0; i < items_.size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = items_[i];
}

// ---------------------------------------------------------------------------
// JugadorCampo
// ---------------------------------------------------------------------------

JugadorCampo::JugadorCampo()
    : datos(&ownRecord_), listaJugadoresCercanos(this), listaJugadoresQueEntran(this) {}

JugadorCampo::~JugadorCampo() = default;

void JugadorCampo::Awake() {
  listaJugadoresCercanos = ListaJugadoresCercanos(this);
  listaJugadoresQueEntran = ListaJugadoresCercanos(this);
}

// The slow half of logic(), kept out of line.
[[gnu::noinline]] GameLogic* JugadorCampo::FindLogic() const {
  logic_ = engine().context().FindPart<GameLogic>();
  return logic_;
}

TriggerCircle* JugadorCampo::sphere() const {
  if (!sphere_ || sphere_->isDestroyed()) sphere_ = gameObject().GetComponent<TriggerCircle>();
  return sphere_;
}

bool JugadorCampo::EstaEnEquipoAtacante() const {
  const GameLogic* gl = logic();
  const JugadorCampo* c = gl ? gl->jugadorPosesion() : nullptr;
  return c && c->idEquipo() == idEquipo();
}

PitchRect JugadorCampo::regionActual() const { return EstaEnEquipoAtacante() ? regionAtaque : regionDefensa; }

bool JugadorCampo::tieneElBalon() const {
  const GameLogic* gl = logic();
  return gl && gl->jugadorPosesion() == this;
}

float JugadorCampo::Speed() const {
  // A speed value of 500 gives about 0.0135, and the movement methods double it to about 0.027 per
  // call.
  return VELOCIDAD_MOVIMIENTO +
         VELOCIDAD_MOVIMIENTO * static_cast<float>(datos->valorvelocidad) / VALOR_MAXIMO_ATRIBUTOS;
}

Campo* JugadorCampo::FindPitch() {
  if (campoRadar) return campoRadar;
  if (GameLogic* gl = logic(); gl && gl->campo) campoRadar = gl->campo;
  if (!campoRadar) campoRadar = engine().context().FindPart<Campo>();
  return campoRadar;
}

void JugadorCampo::ActualizaRegiones(LadoCampo ladoCamp) {
  // The side is stored even when no pitch is found; the spot and regions then keep their earlier
  // values.
  lado = ladoCamp;
  Campo* c = FindPitch();
  if (!c) return;
  const int n = datos->numerocampo;
  posicionInicial = c->GetPosicionInicial(n, lado);
  regionAtaque = c->GetRegionAtaque(n, lado);
  regionDefensa = c->GetRegionDefensa(n, lado);
}

bool JugadorCampo::EstaEnRegion() const {
  // Tests nearness to the centre, not being inside the rectangle. The margin must exceed the
  // overshoot of a doubled step: with a speed value up to 999 that is at most 0.018, so a player
  // stepping back and forth over the centre still passes at 0.03.
  return Vec2::Distance(posicion(), regionActual().center()) < DISTANCIA_PARA_CONSIDERAR_CENTRO_REGION;
}

Vec2 JugadorCampo::ClampToSpeed(Vec2 d) const {
  const float v = Speed();
  const float l = d.Length();
  if (l > v && l > 0.0f) return d * (v / l);
  return d;
}

void JugadorCampo::MovementStep(Vec2 d) {
  // Twice the clamped vector: a player nearer than one step overshoots and
  // comes back on the next tick; the callers' distance tests allow for it.
  gameObject().SetPosition(posicion() + ClampToSpeed(d) * 2.0f);
}

void JugadorCampo::MoverHacia(Vec2 objetivo) { MovementStep(objetivo - posicion()); }

void JugadorCampo::MoverHaciaRegion() { MoverHacia(regionActual().center()); }

void JugadorCampo::MoverseEnRegion() {
  const Vec2 p = posicion();
  const PitchRect r = regionActual();
  // The wander vector is the position plus the direction, read from the
  // world origin: with a still direction the player drifts away from the
  // pitch centre until the square stops him and a new direction is drawn.
  const Vec2 d = p + desplazamiento;
  const Vec2 candidate = p + ClampToSpeed(d) * 2.0f;
  const Vec2 c = r.center();
  // The square is rebuilt when the region's centre has moved by 0.00001 or more, as when
  // possession changes sides, or when it has no width yet.
  if ((regionAux.center() - c).SqrLength() >= 1e-10f || regionAux.width <= 0.0f) {
    const float m = WIDTH_HEIGHT_REGION_AUXILIAR * 0.5f;
    regionAux = PitchRect{c.x - m, c.y - m, WIDTH_HEIGHT_REGION_AUXILIAR, WIDTH_HEIGHT_REGION_AUXILIAR};
  }
  if (regionAux.Contains(candidate)) {
    gameObject().SetPosition(candidate);
    return;
  }
  // A candidate outside the square costs this tick's movement: only the direction changes, and it
  // is first used on the next call.
  RandomSource& rng = Game().random();
  const int dx = rng.Range(-1, 2);
  const int dy = rng.Range(-1, 2);
  desplazamiento = Vec2{static_cast<float>(dx), static_cast<float>(dy)};
}

void JugadorCampo::IrAPorteria() {
  GameLogic* gl = logic();
  Campo* pitch = FindPitch();
  if (!gl || !pitch) return;
  auto enqueue = [&](AnimClip clip) {
    if (gl->aniManager) gl->aniManager->EncolarAnimacion(clip, this);
  };
  if (!isUsers() || !gl->controlManual) {
    // A player on the right side attacks the left goal; CortarHueco makes the opposite choice to
    // find the goal he defends.
    const Vec2 goal =
        lado == LadoCampo::Derecho ? pitch->LeftGoalPosition() : pitch->RightGoalPosition();
    MovementStep(goal - posicion());
  } else {
    const Vec2 axes{gl->gui().GetAxis("Horizontal"), gl->gui().GetAxis("Vertical")};
    const Vec2 d = ClampToSpeed(axes);
    const bool moving = axes.x != 0.0f || axes.y != 0.0f;
    // corriendo remembers the last state, so each animation is queued once on a change and not on
    // every tick.
    if (moving && !corriendo) {
      gl->JoystickUsado();
      enqueue(AnimClip::CorrerFrente);
      corriendo = true;
    } else if (!moving && corriendo) {
      enqueue(AnimClip::EsperandoAtacantesQuietos);
      corriendo = false;
    }
    Vec2 p = posicion() + d * 2.0f;
    const float x0 = std::min(pitch->LeftGoalPosition().x, pitch->RightGoalPosition().x);
    const float x1 = std::max(pitch->LeftGoalPosition().x, pitch->RightGoalPosition().x);
    const float y0 = std::min(pitch->BottomLimitY(), pitch->TopLimitY());
    const float y1 = std::max(pitch->BottomLimitY(), pitch->TopLimitY());
    p.x = std::clamp(p.x, x0, x1);
    p.y = std::clamp(p.y, y0, y1);
    gameObject().SetPosition(p);
  }
  // Covers a user's player left standing when manual control is turned off: he now moves by
  // himself and needs the running clip once.
  if (isUsers() && !gl->controlManual && !corriendo) {
    enqueue(AnimClip::CorrerFrente);
    corriendo = true;
  }
}

bool JugadorCampo::CortarAtacante(JugadorCampo* jugadorConBalon) {
  GameLogic* gl = logic();
  if (!jugadorConBalon || !gl) {
    estaPersiguiendo = false;
    MoverseEnRegion();
    return true;
  }
  if (jugadorConBalon->isKeeper()) {
    estaPersiguiendo = false;
    MoverseEnRegion();
    return true;
  }
  const Vec2 c = jugadorConBalon->posicion();
  // A carrier inside this player's region is chased without asking who is nearest. Outside it only
  // the nearest player chases; the others wander in their own region.
  if (!regionActual().Contains(c)) {
    // Only looks, so it is worked out only here, where it is needed. The
    // team-mate found nearer last time is most often nearer still: measured
    // first, he usually settles it after two distances.
    const bool iAmNearest = gl->IsNearestOpponent(jugadorConBalon, this, &nearerTeamMate_);
    if (!jugadorConBalon->listaJugadoresCercanos.empty()) {
      if (iAmNearest) {
        // Set before the step, because ClampEnUnaRegion reads it: this step may already leave the
        // region.
        estaPersiguiendo = true;
        CortarHueco(c);
      } else {
        estaPersiguiendo = false;
        MoverseEnRegion();
      }
      return true;
    }
    if (!iAmNearest) {
      estaPersiguiendo = false;
      MoverseEnRegion();
      return true;
    }
  }
  // Here the flag is set after the step, so the step obeys the value from the previous tick: a
  // chase starting here is first held to the region and runs free from the next tick.
  CortarHueco(c);
  estaPersiguiendo = true;
  return true;
}

void JugadorCampo::CortarHueco(Vec2 c) {
  Campo* pitch = FindPitch();
  if (!pitch) return;
  const Vec2 p = posicion();
  const Vec2 g = lado == LadoCampo::Derecho ? pitch->RightGoalPosition() : pitch->LeftGoalPosition();
  const Vec2 f = GameLogic::PuntoDeCorteEntreDosRectasPerpendiculares(c, g, p);
  // Aims halfway between the carrier and the cut point: for (0, 0) and (0.4, 0) that is (0.2, 0).
  const Vec2 target = (c + f) * 0.5f;
  const Vec2 candidate = p + ClampToSpeed(target - p) * 2.0f;
  gameObject().SetPosition(ClampEnUnaRegion(regionActual(), candidate));
}

Vec2 JugadorCampo::ClampEnUnaRegion(PitchRect r, Vec2 pos) const {
  if (estaPersiguiendo) return pos;
  pos.x = std::clamp(pos.x, std::min(r.xMin(), r.xMax()), std::max(r.xMin(), r.xMax()));
  pos.y = std::clamp(pos.y, std::min(r.yMin(), r.yMax()), std::max(r.yMin(), r.yMax()));
  return pos;
}

// ---- tackle detection

JugadorCampo* JugadorCampo::PlayerOf(TriggerCircle& other) const {
  return other.gameObject().GetComponent<JugadorCampo>();
}

void JugadorCampo::OnTriggerEnter(TriggerCircle& other) {
  // Runs before the carrier test, so any new contact empties this list, whether or not he has the
  // ball.
  listaJugadoresQueEntran.Clear();
  if (!tieneElBalon()) return;
  JugadorCampo* jc = PlayerOf(other);
  if (jc && jc != this && jc->idEquipo() != idEquipo() && jc->numerocampo() != 1) ListRival(jc);
}

void JugadorCampo::OnTriggerStay(TriggerCircle& other) {
  if (!tieneElBalon()) return;
  GameLogic* gl = logic();
  if (!gl || !gl->corriendoFrente()) return;
  JugadorCampo* jc = PlayerOf(other);
  if (!jc || jc == this || jc->idEquipo() == idEquipo()) return;
  if (listaJugadoresCercanos.empty()) {
    ListRival(jc);
    return;
  }
  // Add accepts duplicates, so the Contains test keeps a rival who stays in contact from taking
  // several of the three places.
  if (!listaJugadoresCercanos.Contains(jc)) ListRival(jc);
  // One pending check is enough: every overlapping pair reports each step,
  // and the check reads the whole list when it runs.
  // The flag says when none can be pending, which spares the search of the
  // pending calls on nearly every contact; when set, the calls themselves tell.
  if (!tacklePending_ || !IsInvoking(TACKLE_CHECK_CALL)) {
    tacklePending_ = true;
    Invoke(TACKLE_CHECK_CALL, 0.0f, [this] {
      // Cleared before the check runs, since ActualizarEntrada may return early without clearing
      // it, and later contacts must be able to schedule another.
      tacklePending_ = false;
      ActualizarEntrada();
    });
  }
}

void JugadorCampo::ListRival(JugadorCampo* jc) {
  listaJugadoresCercanos.Add(jc);
  // The list is ordered by distance and short: the next frame's contacts
  // may change it again, or send someone in it to the tackle check.
  engine().NoteNextFrameMatters();
}

void JugadorCampo::OnTriggerExit(TriggerCircle& other) {
  if (!tieneElBalon()) return;
  JugadorCampo* jc = PlayerOf(other);
  // The pending check is dropped only once the last listed rival has gone; with others still in
  // contact it must run.
  if (jc && listaJugadoresCercanos.Remove(jc) && listaJugadoresCercanos.empty()) {
    CancelarActualizarEntrada();
  }
}

void JugadorCampo::ActualizarEntrada() {
  JugadorCampo* chosen = nullptr;
  for (JugadorCampo* jc : listaJugadoresCercanos) {
    // Each match overwrites the one before, so the last listed rival within range is chosen. With
    // distances 0.10, 0.16 and 0.20 that is the one at 0.16, while all three are under 0.238 and
    // join the tackle.
    if (jc && Vec2::Distance(jc->posicion(), posicion()) < DISTANCIA_PARA_CONSIDERAR_ENTRADA) chosen = jc;
  }
  if (!chosen) return;
  listaJugadoresQueEntran.Clear();
  for (JugadorCampo* jc : listaJugadoresCercanos) {
    if (jc && Vec2::Distance(jc->posicion(), posicion()) < JOIN_TACKLE_DISTANCE) {
      listaJugadoresQueEntran.Add(jc);
    }
  }
  if (GameLogic* gl = logic()) {
    gl->isEntrada = true;
    gl->oponenteActual = chosen;
  }
  // Must come last: it empties listaJugadoresCercanos, which both loops read.
  CancelarActualizarEntrada();
}

void JugadorCampo::CancelarActualizarEntrada() {
  CancelInvoke(TACKLE_CHECK_CALL);
  tacklePending_ = false;
  listaJugadoresCercanos.Clear();
}

// ---- freeze

Routine JugadorCampo::WaitToFade() {
  co_await WaitUntil{[this] {
    const GameLogic* gl = logic();
    return gl && gl->corriendoFrente();
  }};
  spriteTint = PlayerTint{1.0f, 1.0f, 1.0f, 0.5f};
}

void JugadorCampo::CongelarsePorRegate() {
  tiempoCongelacionRegate = 0.0f;
  esperandoIndividualmente = true;
  if (TriggerCircle* e = sphere()) e->SetColliderEnabled(false);
  StopRoutine(freezeRoutine_);
  freezeRoutine_ = StartRoutine(WaitToFade());
}

void JugadorCampo::DescongelarsePorRegate() {
  if (TriggerCircle* e = sphere()) e->SetColliderEnabled(true);
  esperandoIndividualmente = false;
  // A fade still waiting for play to run would otherwise dim a player who
  // is back in the game.
  StopRoutine(freezeRoutine_);
  freezeRoutine_ = {};
  spriteTint = PlayerTint{};
}

// ---- energy and powers

bool JugadorCampo::tieneHabilidadesDelTipo(TiposAccion tipoAccion) const {
  return !datos->GetHabilidadesDelTipo(tipoAccion).empty();
}

void JugadorCampo::GastaEnergia(int cantidad, const std::optional<Habilidad>& habilidadEspecial) {
  // With 30 energy, a cost of 10 and a power costing 25, the total is 35 and the energy ends at 0,
  // not -5.
  if (habilidadEspecial) cantidad += habilidadEspecial->energia;
  if (datos->valorenergiaactual > 0) {
    datos->valorenergiaactual = std::max(0, datos->valorenergiaactual - cantidad);
  }
}

}  // namespace cancha
