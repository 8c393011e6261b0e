/*
 * Decides the match's contests (pass, shot, dribble) and its player searches (receiver, opponents
 * on a line, rebound). A contest first settles cases of too little energy, then turns attributes
 * into two strengths, adds the bonuses that apply and lets GanaProb1() draw between them. Match
 * state is reached through RulesContext, which MatchRulesContext binds to the current engine's
 * GameLogic. Random values come from draws(), by default the running engine's shared source, so
 * adding, removing or reordering a draw changes what later draws return.
 */
#include "match/reglas_accion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/player_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/trigger_circle.h"

namespace cancha {

// How the rules see a player on the pitch.
namespace {

const Jugador& DatosDe(const JugadorCampo& j) { return *j.datos; }
Vec2 PosicionDe(const JugadorCampo& j) { return j.posicion(); }
bool EsDelUsuario(const JugadorCampo& j) { return j.esDelUsuario(); }
bool EsPortero(const JugadorCampo& j) { return j.esPortero(); }

/// A frozen player's sphere is switched off; keepers have none.
bool EsferaActiva(const JugadorCampo& j) {
  const TriggerCircle* e = j.esfera();
  return e && e->colliderEnabled() && e->isActiveAndEnabled();
}

// Uses the larger absolute axis scale, so a mirrored (negative) scale still gives a positive size:
// radius 0.5 at scale (2, -3) gives 1.5. A player without a sphere gets 0, which
// SegmentoCruzaCirculo() treats as no hit.
float RadioEsfera(const JugadorCampo& j) {
  const TriggerCircle* e = j.esfera();
  if (!e) return 0.0f;
  const Vec2 s = e->gameObject().lossyScale();
  return e->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

/// Marks a player the rules picked out (an opponent on the line, the
/// interceptor) with the yellow figure.
void Resaltar(JugadorCampo& j) { j.sprite = "jugadorAmarillo"; }

}  // namespace

namespace {

// Draws from the shared source of whichever engine runs now: each engine
// (each simulated match, each test) has its own.
class RunDraws final : public RandomDraws {
 public:
  float Range(float a, float b) override { return Game().random().Range(a, b); }
  int Range(int a, int b) override { return Game().random().Range(a, b); }
};

}  // namespace

RandomDraws& GlobalDraws() {
  // One shared object is enough because RunDraws holds no state and looks up the engine on each
  // draw.
  static RunDraws global;
  return global;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

ReglasAccion::ReglasAccion(RulesContext& contexto, RandomDraws* draws)
    : contexto_(&contexto), draws_(draws) {}

// Members are initialised in the order the class declares them, so propio_ has to be declared
// before contexto_, which takes its pointer from it. The null draws_ makes draws() fall back to
// the shared source.
ReglasAccion::ReglasAccion()
    : propio_(MakeMatchRulesContext()), contexto_(propio_.get()), draws_(nullptr) {}

ReglasAccion::~ReglasAccion() = default;

RandomDraws& ReglasAccion::draws() const { return draws_ ? *draws_ : GlobalDraws(); }

// ---------------------------------------------------------------------------
// Strengths
// ---------------------------------------------------------------------------

float ReglasAccion::AplicarBonificacion(float fuerza, const Habilidad& habilidad) {
  // The bonus is a percentage added on top: strength 60 with bonificacion 20 becomes 72.
  return fuerza + fuerza * static_cast<float>(habilidad.bonificacion) / 100.0f;
}

// The result is a strength, not a probability. It only gains meaning in GanaProb1(), where it is
// weighed against the rival's strength.
float ReglasAccion::CalculaProbPase(const Jugador& jugador,
                                    const std::optional<Habilidad>& habilidad) {
  float x = ATRB_PAS_PARA_PASAR * static_cast<float>(jugador.valorpase) +
            ATRB_VEL_PARA_PASAR * static_cast<float>(jugador.valorvelocidad);
  if (habilidad) x = AplicarBonificacion(x, *habilidad);
  return x;
}

float ReglasAccion::FuerzaInterceptarPase(const Jugador& j) {
  return ATRB_DEF_PARA_INTERCEPTAR_PASE * static_cast<float>(j.valordefensa) +
         ATRB_VEL_PARA_INTERCEPTAR_PASE * static_cast<float>(j.valorvelocidad);
}

float ReglasAccion::FuerzaChute(const Jugador& j) {
  return ATRB_ATQ_PARA_CHUTAR * static_cast<float>(j.valordisparo) +
         ATRB_VEL_PARA_CHUTAR * static_cast<float>(j.valorvelocidad);
}

float ReglasAccion::FuerzaPortero(const Jugador& j) {
  return ATRB_DEF_PARA_EVITAR_GOL * static_cast<float>(j.valordefensa) +
         ATRB_VEL_PARA_EVITAR_GOL * static_cast<float>(j.valorvelocidad);
}

float ReglasAccion::FuerzaRegate(const Jugador& j) {
  return ATRB_REG_PARA_REGATE * static_cast<float>(j.valorregate) +
         ATRB_VEL_PARA_REGATE * static_cast<float>(j.valorvelocidad);
}

float ReglasAccion::FuerzaEntrada(const Jugador& j) {
  return ATRB_DEF_PARA_INTERCEPTAR_REGATE * static_cast<float>(j.valordefensa) +
         ATRB_VEL_PARA_INTERCEPTAR_REGATE * static_cast<float>(j.valorvelocidad);
}

float ReglasAccion::FactorDistanciaChute(float distancia) {
  // A single step, not a slope: below the limit the shot keeps its full strength, and from exactly
  // the limit onwards the same fixed factor applies at any distance.
  return distancia < DIST_MAX_PROB_MARCAR_GOL ? 1.0f : VALOR_MIN_PENALIZACION_PARA_CHUTAR;
}

// Gives the foot of the perpendicular from P on the endless line through A and B. The foot is not
// clamped, so it can lie before A or beyond B.
Vec2 ReglasAccion::PuntoDeCorteEntreDosRectasPerpendiculares(Vec2 A, Vec2 B, Vec2 P) {
  const Vec2 d = B - A;
  const float den = -d.y * d.y - d.x * d.x;
  // A and B at the same point make no line: the nearest point of "it" is A.
  if (den == 0.0f) return A;
  // t is how far to go from P along the perpendicular (-d.y, d.x). With A (0,0), B (10,0) and P
  // (4,3), den is -100, t is -0.3 and the foot is (4,0).
  const float t = ((P.y * d.x) + (A.x * d.y) - (P.x * d.y) - (A.y * d.x)) / den;
  return Vec2{P.x - t * d.y, P.y + t * d.x};
}

// The first side wins in proportion to its share of the total: 30 against 10 wins when a draw from
// 0 to 40 falls below 30, about 75% of the time. A first strength of 0 cannot win, because the
// draw does not go below 0.
bool ReglasAccion::GanaProb1(float prob1, float prob2, RandomDraws& draws) {
  const float r = draws.Range(0.0f, prob1 + prob2);
  return r < prob1;
}

bool ReglasAccion::GanaProb1(float prob1, float prob2) {
  // Contests reach this overload only when they come down to a draw, so a result settled earlier
  // by lack of energy leaves isEntrada as it was.
  contexto_->LimpiarIsEntrada();
  return GanaProb1(prob1, prob2, draws());
}

bool ReglasAccion::SegmentoCruzaCirculo(Vec2 a, Vec2 b, Vec2 centro, float radio) {
  if (radio <= 0.0f) return false;
  // A ray cast from inside a sphere does not report that sphere.
  if (Vec2::Distance(a, centro) < radio) return false;
  const Vec2 ab = b - a;
  const float len2 = Vec2::Dot(ab, ab);
  float t = 0.0f;
  // Clamping keeps the nearest point between a and b, so a circle beyond either end is not hit by
  // the line's extension. For a (0,0), b (10,0) and centre (4,1), t is 0.4 and the distance is 1:
  // radius 1.5 is a hit, radius 1 only touches and is not.
  if (len2 > 0.0f) t = std::clamp(Vec2::Dot(centro - a, ab) / len2, 0.0f, 1.0f);
  const Vec2 mas_cerca = a + ab * t;
  return Vec2::Distance(mas_cerca, centro) < radio;
}

// ---------------------------------------------------------------------------
// Teams
// ---------------------------------------------------------------------------

std::vector<JugadorCampo*> ReglasAccion::EquipoDe(const JugadorCampo& j) const {
  return EsDelUsuario(j) ? contexto_->EquipoJugador() : contexto_->EquipoCPU();
}

std::vector<JugadorCampo*> ReglasAccion::EquipoContrario(const JugadorCampo& j) const {
  return EsDelUsuario(j) ? contexto_->EquipoCPU() : contexto_->EquipoJugador();
}

JugadorCampo* ReglasAccion::PorteroObjetivo(const JugadorCampo& jugadorCampo) const {
  return KeeperOf(EquipoContrario(jugadorCampo));
}

// The keeper is recognised by field number 1, not by esPortero(). Null entries are skipped, and a
// team without that number gives null, which callers must handle.
JugadorCampo* ReglasAccion::KeeperOf(const std::vector<JugadorCampo*>& equipo) {
  for (JugadorCampo* j : equipo) {
    if (j && DatosDe(*j).numerocampo == 1) return j;
  }
  return nullptr;
}

// On equal distances the earlier entry in the list wins. When no rival is nearer than 1000, or the
// list is empty, the result is origen itself and not null, so callers must be ready to get their
// own player back.
JugadorCampo* ReglasAccion::NearestTo(JugadorCampo& origen, const std::vector<JugadorCampo*>& rivales) {
  JugadorCampo* mejor = nullptr;
  float cota = 1000.0f;
  const Vec2 o = PosicionDe(origen);
  for (JugadorCampo* j : rivales) {
    if (!j) continue;
    const float d = Vec2::Distance(PosicionDe(*j), o);
    if (d < cota) {
      cota = d;
      mejor = j;
    }
  }
  return mejor ? mejor : &origen;
}

// ---------------------------------------------------------------------------
// Contests
// ---------------------------------------------------------------------------

bool ReglasAccion::InterceptaBalon(JugadorCampo& origen, JugadorCampo* /*destino*/,
                                   JugadorCampo& oponente,
                                   const std::optional<Habilidad>& habilidadUsada) {
  // Marked before the energy test, so the opponent is highlighted whether or not he gets the ball.
  Resaltar(oponente);
  if (DatosDe(origen).valorenergiaactual < ENERGIA_MINIMA_ACCION) return true;
  const float p = CalculaProbPase(DatosDe(origen), habilidadUsada);
  const float q = FuerzaInterceptarPase(DatosDe(oponente));
  // GanaProb1() is true when the pass gets through, hence the negation: a pass of 60 against 40 is
  // intercepted about 40% of the time.
  return !GanaProb1(p, q);
}

// True means the shot is saved. The shooter's energy is tested first, so if both players are too
// tired the keeper wins.
bool ReglasAccion::ConsigueAtajar(JugadorCampo& portero, JugadorCampo& jugador,
                                  TiposAccion accionPortero) {
  const Jugador& tirador = DatosDe(jugador);
  const Jugador& guardameta = DatosDe(portero);
  if (tirador.valorenergiaactual < ENERGIA_MINIMA_CHUTE) return true;
  if (guardameta.valorenergiaactual < ENERGIA_MINIMA_ACCION) return false;

  float s = FuerzaChute(tirador);
  float k = FuerzaPortero(guardameta);
  s *= FactorDistanciaChute(Vec2::Distance(PosicionDe(jugador), PosicionDe(portero)));
  if (accionPortero == TiposAccion::PorteroDespejar) k *= BONIFICACION_PORTERO_DESPEJANDO;

  const bool porteroDelUsuario = EsDelUsuario(portero);
  // A power strengthens whichever of the two belongs to its side, and a player who cannot pay its
  // energy loses outright. The user's power is checked before the CPU's, so when neither can pay,
  // the user's player loses.
  if (const auto hab = contexto_->HabilidadUsuario()) {
    if (porteroDelUsuario) {
      if (guardameta.valorenergiaactual < hab->energia) return false;
      k = AplicarBonificacion(k, *hab);
    } else {
      if (tirador.valorenergiaactual < hab->energia) return true;
      s = AplicarBonificacion(s, *hab);
    }
  }
  if (const auto hab = contexto_->HabilidadCPU()) {
    if (!porteroDelUsuario) {
      if (guardameta.valorenergiaactual < hab->energia) return false;
      k = AplicarBonificacion(k, *hab);
    } else {
      if (tirador.valorenergiaactual < hab->energia) return true;
      s = AplicarBonificacion(s, *hab);
    }
  }
  // The net-breaking draw comes before the contest and whatever its outcome.
  if (s > FUERZA_ROMPE_RED && draws().Range(1, 3) == 1) contexto_->MarcarRompered();
  // The keeper's strength goes first, so winning is a save: k 30 against s 50 saves about 37.5% of
  // shots.
  return GanaProb1(k, s);
}

// True means the tackler wins the ball. As with shots, the player on the ball is tested first: if
// both lack energy, the dribbler loses.
bool ReglasAccion::ResolverRegateVsEntrada(JugadorCampo& jugadorRegate,
                                           JugadorCampo& jugadorQueEntra) {
  const Jugador& reg = DatosDe(jugadorRegate);
  const Jugador& ent = DatosDe(jugadorQueEntra);
  if (reg.valorenergiaactual < ENERGIA_MINIMA_ACCION) return true;
  if (ent.valorenergiaactual < ENERGIA_MINIMA_ACCION) return false;

  float d = FuerzaRegate(reg);
  float t = FuerzaEntrada(ent);
  const bool regateDelUsuario = EsDelUsuario(jugadorRegate);
  if (const auto hab = contexto_->HabilidadUsuario()) {
    if (regateDelUsuario) {
      if (reg.valorenergiaactual < hab->energia) return true;
      d = AplicarBonificacion(d, *hab);
    } else {
      if (ent.valorenergiaactual < hab->energia) return false;
      t = AplicarBonificacion(t, *hab);
    }
  }
  if (const auto hab = contexto_->HabilidadCPU()) {
    if (regateDelUsuario) {
      if (ent.valorenergiaactual < hab->energia) return false;
      t = AplicarBonificacion(t, *hab);
    } else {
      if (reg.valorenergiaactual < hab->energia) return true;
      d = AplicarBonificacion(d, *hab);
    }
  }
  // The draw is taken from the dribbler's side, so his win has to be negated.
  return !GanaProb1(d, t);
}

// True means the player holding his ground wins. Only the dribbler's power counts here; the
// defender's energy and power play no part.
bool ReglasAccion::ResolverRegateVsAguantar(JugadorCampo& jugadorRegate,
                                            JugadorCampo& jugadorQueAguanta) {
  const Jugador& reg = DatosDe(jugadorRegate);
  if (reg.valorenergiaactual < ENERGIA_MINIMA_ACCION) return true;
  float d = FuerzaRegate(reg);
  const bool regateDelUsuario = EsDelUsuario(jugadorRegate);
  const auto habUsuario = contexto_->HabilidadUsuario();
  const auto habCPU = contexto_->HabilidadCPU();
  // This contest boosts by the power's energy cost, not by its bonus.
  if (habUsuario && regateDelUsuario) {
    if (reg.valorenergiaactual < habUsuario->energia) return true;
    // An energy cost of 20 turns a strength of 50 into 60.
    d = d + d * static_cast<float>(habUsuario->energia) / 100.0f;
  } else if (habCPU && !regateDelUsuario) {
    d = d + d * static_cast<float>(habCPU->energia) / 100.0f;
  }
  // The division comes before the cast, so with an integer valordefensa the fraction is lost: 50
  // counts as 16.
  const float h = static_cast<float>(DatosDe(jugadorQueAguanta).valordefensa / 3);
  return !GanaProb1(d, h);
}

// ---------------------------------------------------------------------------
// Searches
// ---------------------------------------------------------------------------

JugadorCampo* ReglasAccion::CalculaJugadorRechace(JugadorCampo& porteroChutado,
                                                  JugadorCampo& jugadorQueChuta) {
  const auto usuario = contexto_->EquipoJugador();
  const auto cpu = contexto_->EquipoCPU();
  const Vec2 pos = PosicionDe(porteroChutado);
  std::vector<JugadorCampo*> cerca;
  // The keeper is not excluded: if he is in a team list he stands at distance 0 from himself and
  // can collect his own rebound.
  auto considera = [&](JugadorCampo* j) {
    if (j && Vec2::Distance(PosicionDe(*j), pos) < DIST_MAX_RECOGER_DESPEJE) cerca.push_back(j);
  };
  // CPU player i, then user player i. The walk covers the longer list so
  // that neither team's last players are skipped nor read past.
  const size_t n = std::max(usuario.size(), cpu.size());
  for (size_t i = 0; i < n; ++i) {
    // The order of this walk matters because the draw below is an index into cerca: the same
    // random value would pick another player if the order changed.
    if (i < cpu.size()) considera(cpu[i]);
    if (i < usuario.size()) considera(usuario[i]);
  }
  if (cerca.empty()) return &jugadorQueChuta;
  // Relies on the integer Range() excluding its upper bound; a draw equal to size() would read
  // past the end.
  return cerca[static_cast<size_t>(draws().Range(0, static_cast<int>(cerca.size())))];
}

// Chooses, among the nearest candidates, the receiver with the fewest opponents on the line of the
// pass. Returns null when no candidate qualifies.
JugadorCampo* ReglasAccion::CalculaJugadorMasCercano(JugadorCampo& jPosesion,
                                                     bool soloLosDelMismoEquipo) {
  std::vector<JugadorCampo*> candidatos;
  if (soloLosDelMismoEquipo) {
    candidatos = EquipoDe(jPosesion);
  } else {
    candidatos = contexto_->EquipoJugador();
    const auto cpu = contexto_->EquipoCPU();
    candidatos.insert(candidatos.end(), cpu.begin(), cpu.end());
  }

  const Vec2 origen = PosicionDe(jPosesion);
  ListaJugadoresCercanos lista(&jPosesion);  // the three nearest to the carrier
  // Without a keeper to aim at there is no "ahead": only a quick pass, which
  // needs no window, can still find someone.
  if (JugadorCampo* g = PorteroObjetivo(jPosesion)) {
    const float x1 = std::min(origen.x, PosicionDe(*g).x);
    const float x2 = std::max(origen.x, PosicionDe(*g).x);
    for (JugadorCampo* c : candidatos) {
      if (!c || EsPortero(*c) || !EsferaActiva(*c)) continue;
      const float x = PosicionDe(*c).x;
      // Only players strictly between the carrier and the rival keeper along x count as ahead; y
      // is ignored. The strict comparison also leaves out the carrier himself.
      if (x > x1 && x < x2) lista.Add(c);
    }
  }
  // The quick pass is a fallback, used only when nobody was found ahead. It drops the x window, so
  // the receiver may be behind the carrier.
  if (lista.empty() && contexto_->PaseRapidoPulsado()) {
    for (JugadorCampo* c : candidatos) {
      if (!c || EsPortero(*c) || !EsferaActiva(*c)) continue;
      lista.Add(c);
    }
  }

  JugadorCampo* mejor = nullptr;
  int menos = std::numeric_limits<int>::max();
  const auto rivales = EquipoContrario(jPosesion);
  for (JugadorCampo* receptor : lista) {
    const Vec2 destino = PosicionDe(*receptor);
    int cuenta = 0;
    for (JugadorCampo* r : rivales) {
      // The receiver can himself be a rival when both teams are candidates, so he must not count
      // as an obstacle to his own pass. Players with a switched-off sphere do not block either.
      if (!r || r == &jPosesion || r == receptor || !EsferaActiva(*r)) continue;
      if (SegmentoCruzaCirculo(origen, destino, PosicionDe(*r), RadioEsfera(*r))) ++cuenta;
    }
    // Strictly fewer, so ties keep the receiver that lista yields first: counts of 2, 0 and 0
    // select the second.
    if (cuenta < menos) {
      menos = cuenta;
      mejor = receptor;
    }
  }
  return mejor;
}

std::vector<JugadorCampo*> ReglasAccion::CalcularOponentesEnTrayectoria(JugadorCampo& origen,
                                                                        JugadorCampo* destino) {
  std::vector<JugadorCampo*> out;
  if (!destino) return out;
  const Vec2 a = PosicionDe(origen);
  const Vec2 b = PosicionDe(*destino);
  const float largo = Vec2::Distance(a, b);
  // A target at (or within 0.1 of) the origin leaves no line to search.
  if (largo <= DISTANCIA_CORTE_TRAYECTORIA) return out;
  // The searched line stops short of the target: with a length of 10 and a cut of 0.1 it covers
  // 99% of the way. The early return above also keeps this division away from zero.
  const Vec2 fin = a + (b - a) * ((largo - DISTANCIA_CORTE_TRAYECTORIA) / largo);

  std::vector<JugadorCampo*> encontrados;
  for (JugadorCampo* j : EquipoContrario(origen)) {
    if (!j || j == &origen || j == destino || !EsferaActiva(*j)) continue;
    if (SegmentoCruzaCirculo(a, fin, PosicionDe(*j), RadioEsfera(*j))) encontrados.push_back(j);
  }
  for (JugadorCampo* j : encontrados) Resaltar(*j);

  // Nearest first by the foot of each player's perpendicular on the line;
  // a stable sort keeps the "take the nearest not yet taken" tie order.
  std::vector<std::pair<float, JugadorCampo*>> orden;
  for (JugadorCampo* j : encontrados) {
    // Order follows progress along the pass, not distance from the passer: on a line from (0,0) to
    // (10,0), a rival at (4,3) sorts as 4, not 5.
    const Vec2 pie = PuntoDeCorteEntreDosRectasPerpendiculares(a, b, PosicionDe(*j));
    orden.emplace_back(Vec2::Distance(a, pie), j);
  }
  std::stable_sort(orden.begin(), orden.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [d, j] : orden) out.push_back(j);
  return out;
}

// Considers every listed opponent, keepers and frozen players included, and returns origen itself
// when there is none in reach.
JugadorCampo* ReglasAccion::CalcularOponenteMasCercano(JugadorCampo& origen) {
  return NearestTo(origen, EquipoContrario(origen));
}

// ---------------------------------------------------------------------------
// The match binding
// ---------------------------------------------------------------------------
namespace {

// Keeps no pointer to the match: each query looks GameLogic up again, so one instance follows
// whichever engine is current. With no engine or controller, teams are empty, no power is in use
// and the writes do nothing.
class MatchRulesContext final : public RulesContext {
 public:
  std::vector<JugadorCampo*> EquipoJugador() const override {
    return gl() ? gl()->jugadoresEquipoJugador : std::vector<JugadorCampo*>{};
  }
  std::vector<JugadorCampo*> EquipoCPU() const override {
    return gl() ? gl()->jugadoresEquipoCPU : std::vector<JugadorCampo*>{};
  }
  std::optional<Habilidad> HabilidadUsuario() const override {
    const GameLogic* g = gl();
    return g && g->playerController ? g->playerController->habilidadUsada : std::nullopt;
  }
  std::optional<Habilidad> HabilidadCPU() const override {
    const GameLogic* g = gl();
    return g && g->iaController ? g->iaController->habilidadUsada : std::nullopt;
  }
  bool PaseRapidoPulsado() const override {
    const GameLogic* g = gl();
    return g && g->playerController && g->playerController->botonPaseRapidoPulsado();
  }
  void LimpiarIsEntrada() override {
    if (GameLogic* g = gl()) g->isEntrada = false;
  }
  void MarcarRompered() override {
    if (GameLogic* g = gl()) g->rompered = true;
  }

 private:
  // Can return null at either step, so callers test the result before using it.
  static GameLogic* gl() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->context().FindPart<GameLogic>() : nullptr;
  }
};

}  // namespace

std::unique_ptr<RulesContext> MakeMatchRulesContext() {
  return std::make_unique<MatchRulesContext>();
}

}  // namespace cancha
