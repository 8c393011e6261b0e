/*
 * Resolves contests by turning the two players' attributes into strengths, adjusting them for
 * powers and distance, and handing both to one weighted draw. Teams, chosen powers and match flags
 * are reached through a RulesContext, and randomness through a RandomDraws, so neither is tied to
 * a running match. The pitch searches share a small set of helpers: segment against circle, foot
 * of a perpendicular, nearest player, keeper by number. Early returns on low energy come before
 * the draw, so they use up no random number. The last part binds the context to the GameLogic of
 * the current engine.
 */
#include "match/contest_rules.h"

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

// Every strength and energy check goes through here, so a player must have his `datos` set before
// he is given to a rule.
const Jugador& DataOf(const JugadorCampo& j) { return *j.datos; }
Vec2 PositionOf(const JugadorCampo& j) { return j.posicion(); }
bool IsUsers(const JugadorCampo& j) { return j.isUsers(); }
bool IsKeeper(const JugadorCampo& j) { return j.isKeeper(); }

/// A frozen player's sphere is switched off; keepers have none.
bool SphereActive(const JugadorCampo& j) {
  const TriggerCircle* e = j.sphere();
  return e && e->colliderEnabled() && e->isActiveAndEnabled();
}

// World radius of the sphere: the larger axis scale wins, sign ignored. A radius of 0.5 under
// scale (2, -3) gives 1.5. With no sphere the result is 0, which SegmentCrossesCircle treats as
// never crossed.
float SphereRadius(const JugadorCampo& j) {
  const TriggerCircle* e = j.sphere();
  if (!e) return 0.0f;
  const Vec2 s = e->gameObject().lossyScale();
  return e->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

/// Marks a player the rules picked out (an opponent on the line, the
/// interceptor) with the yellow figure.
void Highlight(JugadorCampo& j) { j.sprite = "jugadorAmarillo"; }

}  // namespace

namespace {

// Draws from the shared source of whichever engine runs now: each engine
// (each simulated match, each test) has its own.
class RunDraws final : public RandomDraws {
 public:
  // Game() is asked at each draw and nothing is stored, which is what lets one static object serve
  // several engines in turn.
  float Range(float a, float b) override { return Game().random().Range(a, b); }
  int Range(int a, int b) override { return Game().random().Range(a, b); }
};

}  // namespace

RandomDraws& GlobalDraws() {
  static RunDraws global;
  return global;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

ContestRules::ContestRules(RulesContext& context, RandomDraws* draws)
    : context_(&context), draws_(draws) {}

// `context_` is read from `owned_`, so this relies on `owned_` being declared first in the class:
// members are built in declaration order, not in the order written here.
ContestRules::ContestRules()
    : owned_(MakeMatchRulesContext()), context_(owned_.get()), draws_(nullptr) {}

ContestRules::~ContestRules() = default;

// The fallback is chosen at each call, so SetDraws(nullptr) puts the rules back on the global
// source.
RandomDraws& ContestRules::draws() const { return draws_ ? *draws_ : GlobalDraws(); }

// ---------------------------------------------------------------------------
// Strengths
// ---------------------------------------------------------------------------

float ContestRules::ApplyBonus(float strength, const Habilidad& habilidad) {
  // A strength of 50 with a bonificacion of 20 becomes 50 + 50 x 20 / 100 = 60. Two bonuses
  // applied in turn would compound, not add.
  return strength + strength * static_cast<float>(habilidad.bonificacion) / 100.0f;
}

float ContestRules::CalculaProbPase(const Jugador& jugador,
                                    const std::optional<Habilidad>& habilidad) {
  // With valorpase 80 and valorvelocidad 60 this is 56 + 18 = 74; a bonificacion of 10 then lifts
  // it to 81.4.
  float x = ATRB_PAS_PARA_PASAR * static_cast<float>(jugador.valorpase) +
            ATRB_VEL_PARA_PASAR * static_cast<float>(jugador.valorvelocidad);
  if (habilidad) x = ApplyBonus(x, *habilidad);
  return x;
}

float ContestRules::InterceptStrength(const Jugador& j) {
  return ATRB_DEF_PARA_INTERCEPTAR_PASE * static_cast<float>(j.valordefensa) +
         ATRB_VEL_PARA_INTERCEPTAR_PASE * static_cast<float>(j.valorvelocidad);
}

float ContestRules::ShotStrength(const Jugador& j) {
  // The weights add up to 1, here as in the other strengths, so results stay on the scale of the
  // attributes and two strengths can be compared directly in a draw.
  return ATRB_ATQ_PARA_CHUTAR * static_cast<float>(j.valordisparo) +
         ATRB_VEL_PARA_CHUTAR * static_cast<float>(j.valorvelocidad);
}

float ContestRules::KeeperStrength(const Jugador& j) {
  return ATRB_DEF_PARA_EVITAR_GOL * static_cast<float>(j.valordefensa) +
         ATRB_VEL_PARA_EVITAR_GOL * static_cast<float>(j.valorvelocidad);
}

float ContestRules::DribbleStrength(const Jugador& j) {
  return ATRB_REG_PARA_REGATE * static_cast<float>(j.valorregate) +
         ATRB_VEL_PARA_REGATE * static_cast<float>(j.valorvelocidad);
}

float ContestRules::TackleStrength(const Jugador& j) {
  return ATRB_DEF_PARA_INTERCEPTAR_REGATE * static_cast<float>(j.valordefensa) +
         ATRB_VEL_PARA_INTERCEPTAR_REGATE * static_cast<float>(j.valorvelocidad);
}

float ContestRules::ShotDistanceFactor(float distance) {
  // A step, not a slope: the limit itself already counts as far. A strength of 60 stays 60 just
  // inside it and drops to 4.8 at or beyond it.
  return distance < DIST_MAX_PROB_MARCAR_GOL ? 1.0f : VALOR_MIN_PENALIZACION_PARA_CHUTAR;
}

Vec2 ContestRules::PuntoDeCorteEntreDosRectasPerpendiculares(Vec2 A, Vec2 B, Vec2 P) {
  const Vec2 d = B - A;
  // The foot is P moved by t along (-d.y, d.x), the normal of the line, and `denom` is minus the
  // squared length of d. For A (0,0), B (2,0), P (1,3): denom = -4, t = 6 / -4 = -1.5, foot = (1,
  // 0). t is not clamped, so the foot may fall outside the stretch from A to B.
  const float denom = -d.y * d.y - d.x * d.x;
  // A and B at the same point make no line: the nearest point of "it" is A.
  if (denom == 0.0f) return A;
  const float t = ((P.y * d.x) + (A.x * d.y) - (P.x * d.y) - (A.y * d.x)) / denom;
  return Vec2{P.x - t * d.y, P.y + t * d.x};
}

bool ContestRules::GanaProb1(float prob1, float prob2, RandomDraws& draws) {
  // With strengths 74 and 26, r runs from 0 to 100 and the first side wins below 74. The
  // comparison is strict, so a side with strength 0 can't win, and when both are 0 the second side
  // takes it.
  const float r = draws.Range(0.0f, prob1 + prob2);
  return r < prob1;
}

bool ContestRules::GanaProb1(float prob1, float prob2) {
  // The flag is cleared only when a draw is really made; a contest settled earlier by low energy
  // leaves it as it was.
  context_->ClearTackleFlag();
  return GanaProb1(prob1, prob2, draws());
}

bool ContestRules::SegmentCrossesCircle(Vec2 a, Vec2 b, Vec2 center, float radius) {
  if (radius <= 0.0f) return false;
  // A ray cast from inside a sphere does not report that sphere.
  if (Vec2::Distance(a, center) < radius) return false;
  const Vec2 ab = b - a;
  const float len2 = Vec2::Dot(ab, ab);
  float t = 0.0f;
  // Projects the centre on the segment and clamps to its ends, so a circle beyond b is measured
  // from b. For a (0,0), b (10,0), centre (4,1), radius 2: t = 0.4, closest point (4,0), distance
  // 1, crossed. The length test avoids dividing by zero when a and b coincide; t then stays 0.
  if (len2 > 0.0f) t = std::clamp(Vec2::Dot(center - a, ab) / len2, 0.0f, 1.0f);
  const Vec2 closest = a + ab * t;
  return Vec2::Distance(closest, center) < radius;
}

// ---------------------------------------------------------------------------
// Teams
// ---------------------------------------------------------------------------

std::vector<JugadorCampo*> ContestRules::TeamOf(const JugadorCampo& j) const {
  return IsUsers(j) ? context_->UserTeam() : context_->CpuTeam();
}

std::vector<JugadorCampo*> ContestRules::OpposingTeam(const JugadorCampo& j) const {
  return IsUsers(j) ? context_->CpuTeam() : context_->UserTeam();
}

JugadorCampo* ContestRules::PorteroObjetivo(const JugadorCampo& jugadorCampo) const {
  return KeeperOf(OpposingTeam(jugadorCampo));
}

JugadorCampo* ContestRules::KeeperOf(const std::vector<JugadorCampo*>& team) {
  // The keeper is found by shirt data, not by isKeeper(), and the first match in list order is
  // returned.
  for (JugadorCampo* j : team) {
    if (j && DataOf(*j).numerocampo == 1) return j;
  }
  return nullptr;
}

JugadorCampo* ContestRules::NearestTo(JugadorCampo& from, const std::vector<JugadorCampo*>& rivals) {
  JugadorCampo* best = nullptr;
  // Also a cut-off: a rival 1000 or more away is not picked, and `from` comes back as if the list
  // were empty. IsNearestTo repeats this same limit, so change both together.
  float bestDistance = 1000.0f;
  const Vec2 o = PositionOf(from);
  for (JugadorCampo* j : rivals) {
    if (!j) continue;
    const float d = Vec2::Distance(PositionOf(*j), o);
    // Strictly less, so of two rivals equally near the earlier one in the list stays chosen.
    if (d < bestDistance) {
      bestDistance = d;
      best = j;
    }
  }
  return best ? best : &from;
}

bool ContestRules::IsNearestTo(JugadorCampo& from, const std::vector<JugadorCampo*>& rivals,
                               const JugadorCampo* candidate, size_t* nearer) {
  // These are the cases touched by NearestTo's fallback to `from`, so the full search answers
  // them. It does not return null, so a null candidate gives false. `nearer` is left alone here.
  if (!candidate || candidate == &from) return NearestTo(from, rivals) == candidate;
  const Vec2 o = PositionOf(from);
  const float dc = Vec2::Distance(PositionOf(*candidate), o);
  // Written as a negation so that a distance that is not a number is refused too, just as
  // NearestTo's comparison would refuse it.
  if (!(dc < 1000.0f)) return false;
  const size_t n = rivals.size();
  // Where the candidate stands in the list: met on the way, or looked for
  // when an equal distance asks (NearestTo keeps the first of equal ones).
  size_t at = n;
  auto before = [&](size_t i) {
    // The list is searched only when a tie needs the candidate's position and he has not been met
    // yet. With the candidate at index 2 and distance 5, a rival at index 0 also at 5 beats him,
    // while one at index 4 does not.
    if (at == n) at = static_cast<size_t>(std::find(rivals.begin(), rivals.end(), candidate) - rivals.begin());
    return i < at;
  };
  // The distances are NearestTo's own, so the answer is the same in every case.
  auto beats = [&](size_t i) {
    const JugadorCampo* j = rivals[i];
    if (j == candidate) {
      at = i;
      return false;
    }
    if (!j) return false;
    const float d = Vec2::Distance(PositionOf(*j), o);
    return d < dc || (d == dc && before(i));
  };
  auto found = [&](size_t i) {
    if (nearer) *nearer = i;
    return false;
  };
  const size_t guess = nearer ? *nearer : n;
  // The guess is measured first because a rival who was nearer on an earlier call often still is,
  // which ends the search after one distance. If the guess is the candidate himself, beats() just
  // records his position and the full walk follows.
  if (guess < n && beats(guess)) return found(guess);
  for (size_t i = 0; i < n; ++i) {
    if (i != guess && beats(i)) return found(i);
  }
  // Nobody is ahead: the answer is the candidate if he is in the list at all.
  if (at == n) return false;
  if (nearer) *nearer = at;
  return true;
}

// ---------------------------------------------------------------------------
// Contests
// ---------------------------------------------------------------------------

bool ContestRules::InterceptaBalon(JugadorCampo& origen, JugadorCampo* /*destino*/,
                                   JugadorCampo& oponente,
                                   const std::optional<Habilidad>& habilidadUsada) {
  // Done before the energy check, so the opponent is marked even when the pass is lost without a
  // draw.
  Highlight(oponente);
  if (DataOf(origen).valorenergiaactual < MIN_ACTION_ENERGY) return true;
  const float p = CalculaProbPase(DataOf(origen), habilidadUsada);
  const float q = InterceptStrength(DataOf(oponente));
  // The draw asks whether the pass gets through, hence the negation. Passing 74 against 26 is
  // intercepted when r is 74 or more, about one time in four.
  return !GanaProb1(p, q);
}

bool ContestRules::ConsigueAtajar(JugadorCampo& portero, JugadorCampo& jugador,
                                  TiposAccion accionPortero) {
  const Jugador& shooter = DataOf(jugador);
  const Jugador& keeper = DataOf(portero);
  // The shooter is checked first, so when both are too tired the shot is stopped.
  if (shooter.valorenergiaactual < MIN_SHOT_ENERGY) return true;
  if (keeper.valorenergiaactual < MIN_ACTION_ENERGY) return false;

  float s = ShotStrength(shooter);
  float k = KeeperStrength(keeper);
  // The distance factor goes in before any power and before the net-breaking test, so a far shot
  // of 74 falls to 5.92 and is then well short of NET_BREAK_STRENGTH.
  s *= ShotDistanceFactor(Vec2::Distance(PositionOf(jugador), PositionOf(portero)));
  if (accionPortero == TiposAccion::PorteroDespejar) k *= BONIFICACION_PORTERO_DESPEJANDO;

  const bool userKeeper = IsUsers(portero);
  // Each power helps its own side: the user's goes to the keeper if he is the user's, otherwise to
  // the shooter. A player without the energy for his side's power loses outright. The user's power
  // is examined before the CPU's, so if neither side can pay, the user's side loses.
  if (const auto power = context_->UserPower()) {
    if (userKeeper) {
      if (keeper.valorenergiaactual < power->energia) return false;
      k = ApplyBonus(k, *power);
    } else {
      if (shooter.valorenergiaactual < power->energia) return true;
      s = ApplyBonus(s, *power);
    }
  }
  if (const auto power = context_->CpuPower()) {
    if (!userKeeper) {
      if (keeper.valorenergiaactual < power->energia) return false;
      k = ApplyBonus(k, *power);
    } else {
      if (shooter.valorenergiaactual < power->energia) return true;
      s = ApplyBonus(s, *power);
    }
  }
  // The net-breaking draw comes before the contest and whatever its outcome.
  if (s > NET_BREAK_STRENGTH && draws().Range(1, 3) == 1) context_->MarkNetBroken();
  // No negation here, since the keeper is the first side. A shot of 74 against a keeper of 54 who
  // clears (54 x 1.15 = 62.1) is stopped when r is under 62.1 out of 136.1. Scripted draws must
  // allow for the integer draw coming first when the shot is strong enough.
  return GanaProb1(k, s);
}

bool ContestRules::ResolverRegateVsEntrada(JugadorCampo& jugadorRegate,
                                           JugadorCampo& jugadorQueEntra) {
  const Jugador& dribbler = DataOf(jugadorRegate);
  const Jugador& tackler = DataOf(jugadorQueEntra);
  // True means the tackler wins. The dribbler's energy is tested first, so with both exhausted the
  // tackle succeeds.
  if (dribbler.valorenergiaactual < MIN_ACTION_ENERGY) return true;
  if (tackler.valorenergiaactual < MIN_ACTION_ENERGY) return false;

  float d = DribbleStrength(dribbler);
  float t = TackleStrength(tackler);
  const bool userDribbles = IsUsers(jugadorRegate);
  // Same scheme as in ConsigueAtajar: each power boosts its side's player, or loses him the
  // contest if he can't pay for it, with the user's power looked at first.
  if (const auto power = context_->UserPower()) {
    if (userDribbles) {
      if (dribbler.valorenergiaactual < power->energia) return true;
      d = ApplyBonus(d, *power);
    } else {
      if (tackler.valorenergiaactual < power->energia) return false;
      t = ApplyBonus(t, *power);
    }
  }
  if (const auto power = context_->CpuPower()) {
    if (userDribbles) {
      if (tackler.valorenergiaactual < power->energia) return false;
      t = ApplyBonus(t, *power);
    } else {
      if (dribbler.valorenergiaactual < power->energia) return true;
      d = ApplyBonus(d, *power);
    }
  }
  return !GanaProb1(d, t);
}

bool ContestRules::ResolverRegateVsAguantar(JugadorCampo& jugadorRegate,
                                            JugadorCampo& jugadorQueAguanta) {
  const Jugador& dribbler = DataOf(jugadorRegate);
  if (dribbler.valorenergiaactual < MIN_ACTION_ENERGY) return true;
  float d = DribbleStrength(dribbler);
  const bool userDribbles = IsUsers(jugadorRegate);
  const auto userPower = context_->UserPower();
  const auto cpuPower = context_->CpuPower();
  // This contest boosts by the power's energy cost, not by its bonus.
  if (userPower && userDribbles) {
    if (dribbler.valorenergiaactual < userPower->energia) return true;
    // A dribble of 50 with a power costing 20 energia becomes 60.
    d = d + d * static_cast<float>(userPower->energia) / 100.0f;
  } else if (cpuPower && !userDribbles) {
    d = d + d * static_cast<float>(cpuPower->energia) / 100.0f;
  }
  // The holder counts with a third of his defence alone: no speed, no power, and no check of his
  // energy. Defence 60 gives 20, so against a dribble of 60 he wins when r is 60 or more out of
  // 80.
  const float h = static_cast<float>(DataOf(jugadorQueAguanta).valordefensa / 3);
  return !GanaProb1(d, h);
}

// ---------------------------------------------------------------------------
// Searches
// ---------------------------------------------------------------------------

JugadorCampo* ContestRules::CalculaJugadorRechace(JugadorCampo& porteroChutado,
                                                  JugadorCampo& jugadorQueChuta) {
  const auto userTeam = context_->UserTeam();
  const auto cpu = context_->CpuTeam();
  const Vec2 pos = PositionOf(porteroChutado);
  std::vector<JugadorCampo*> nearby;
  auto consider = [&](JugadorCampo* j) {
    // Neither the keeper nor the shooter is left out: a keeper who is on his team's list is at
    // distance 0 from himself and can keep the ball.
    if (j && Vec2::Distance(PositionOf(*j), pos) < DIST_MAX_RECOGER_DESPEJE) nearby.push_back(j);
  };
  // CPU player i, then user player i. The walk covers the longer list so
  // that neither team's last players are skipped nor read past.
  const size_t n = std::max(userTeam.size(), cpu.size());
  // This alternating order fixes which player each drawn index means, so changing it changes the
  // outcome for the same draw.
  for (size_t i = 0; i < n; ++i) {
    if (i < cpu.size()) consider(cpu[i]);
    if (i < userTeam.size()) consider(userTeam[i]);
  }
  if (nearby.empty()) return &jugadorQueChuta;
  // An integer draw excludes its upper bound, so with three players nearby the index is 0, 1 or 2.
  // When nobody is nearby the function has already returned and no draw is made.
  return nearby[static_cast<size_t>(draws().Range(0, static_cast<int>(nearby.size())))];
}

JugadorCampo* ContestRules::CalculaJugadorMasCercano(JugadorCampo& jPosesion,
                                                     bool soloLosDelMismoEquipo) {
  std::vector<JugadorCampo*> candidates;
  if (soloLosDelMismoEquipo) {
    candidates = TeamOf(jPosesion);
  } else {
    candidates = context_->UserTeam();
    const auto cpu = context_->CpuTeam();
    candidates.insert(candidates.end(), cpu.begin(), cpu.end());
  }

  const Vec2 origen = PositionOf(jPosesion);
  ListaJugadoresCercanos nearest(&jPosesion);  // the three nearest to the carrier
  // Without a keeper to aim at there is no "ahead": only a quick pass, which
  // needs no window, can still find someone.
  if (JugadorCampo* g = PorteroObjetivo(jPosesion)) {
    const float x1 = std::min(origen.x, PositionOf(*g).x);
    const float x2 = std::max(origen.x, PositionOf(*g).x);
    for (JugadorCampo* c : candidates) {
      if (!c || IsKeeper(*c) || !SphereActive(*c)) continue;
      const float x = PositionOf(*c).x;
      // Both bounds are strict, which also drops the carrier, whose own x is one of them. With the
      // carrier at x = 2 and the keeper at x = 8, receivers must stand between 2 and 8, whichever
      // way the team attacks.
      if (x > x1 && x < x2) nearest.Add(c);
    }
  }
  // Used only when nobody is ahead: the window is dropped, so players behind the carrier or past
  // the keeper qualify, though keepers and players with a switched-off sphere still don't.
  if (nearest.empty() && context_->QuickPassPressed()) {
    for (JugadorCampo* c : candidates) {
      if (!c || IsKeeper(*c) || !SphereActive(*c)) continue;
      nearest.Add(c);
    }
  }

  JugadorCampo* best = nullptr;
  int fewest = std::numeric_limits<int>::max();
  const auto rivals = OpposingTeam(jPosesion);
  for (JugadorCampo* receptor : nearest) {
    const Vec2 destino = PositionOf(*receptor);
    int crossings = 0;
    for (JugadorCampo* r : rivals) {
      // When both teams are candidates the receiver may himself be a rival, and his own sphere
      // must not count against the line that ends at him.
      if (!r || r == &jPosesion || r == receptor || !SphereActive(*r)) continue;
      if (SegmentCrossesCircle(origen, destino, PositionOf(*r), SphereRadius(*r))) ++crossings;
    }
    // Strictly fewer, so ties go to the one met first in `nearest`: crossings of 2, 1, 1 choose
    // the second. With no candidates the result stays null.
    if (crossings < fewest) {
      fewest = crossings;
      best = receptor;
    }
  }
  return best;
}

std::vector<JugadorCampo*> ContestRules::CalcularOponentesEnTrayectoria(JugadorCampo& origen,
                                                                        JugadorCampo* destino) {
  std::vector<JugadorCampo*> out;
  if (!destino) return out;
  const Vec2 a = PositionOf(origen);
  const Vec2 b = PositionOf(*destino);
  const float length = Vec2::Distance(a, b);
  // A target at (or within 0.1 of) the origin leaves no line to search.
  if (length <= PATH_STOP_SHORT) return out;
  // Pulls the end back along the line by PATH_STOP_SHORT: for a length of 2 the factor is 1.9 / 2
  // = 0.95. An opponent whose circle reaches only that last bit is not on the path. The early
  // return above keeps the factor positive.
  const Vec2 stop = a + (b - a) * ((length - PATH_STOP_SHORT) / length);

  std::vector<JugadorCampo*> found;
  for (JugadorCampo* j : OpposingTeam(origen)) {
    if (!j || j == &origen || j == destino || !SphereActive(*j)) continue;
    if (SegmentCrossesCircle(a, stop, PositionOf(*j), SphereRadius(*j))) found.push_back(j);
  }
  // The search has this visible effect: everyone it returns has had his sprite changed.
  for (JugadorCampo* j : found) Highlight(*j);

  // Nearest first by the foot of each player's perpendicular on the line;
  // a stable sort keeps the "take the nearest not yet taken" tie order.
  std::vector<std::pair<float, JugadorCampo*>> byDistance;
  for (JugadorCampo* j : found) {
    // Measured on the full line, not the shortened one. Those found have their foot ahead of `a`,
    // since otherwise the closest point would be `a` itself, which a counted circle can't contain;
    // plain distance from `a` therefore gives the order along the line.
    const Vec2 foot = PuntoDeCorteEntreDosRectasPerpendiculares(a, b, PositionOf(*j));
    byDistance.emplace_back(Vec2::Distance(a, foot), j);
  }
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [d, j] : byDistance) out.push_back(j);
  return out;
}

JugadorCampo* ContestRules::CalcularOponenteMasCercano(JugadorCampo& origen) {
  // Unlike the path search, this ignores spheres, so a frozen opponent can be the answer.
  return NearestTo(origen, OpposingTeam(origen));
}

// ---------------------------------------------------------------------------
// The match binding
// ---------------------------------------------------------------------------
namespace {

// Holds no pointer to the match: each call looks GameLogic up again, so one object follows
// whichever engine is current. Without an engine or a GameLogic, the teams are empty, the powers
// absent, the button unpressed and the two flag writes do nothing.
class MatchRulesContext final : public RulesContext {
 public:
  std::vector<JugadorCampo*> UserTeam() const override {
    // Returned by value, so a rule walks its own copy of the list; the players pointed to are
    // still the match's.
    return gl() ? gl()->jugadoresEquipoJugador : std::vector<JugadorCampo*>{};
  }
  std::vector<JugadorCampo*> CpuTeam() const override {
    return gl() ? gl()->jugadoresEquipoCPU : std::vector<JugadorCampo*>{};
  }
  std::optional<Habilidad> UserPower() const override {
    const GameLogic* g = gl();
    return g && g->playerController ? g->playerController->habilidadUsada : std::nullopt;
  }
  std::optional<Habilidad> CpuPower() const override {
    const GameLogic* g = gl();
    return g && g->iaController ? g->iaController->habilidadUsada : std::nullopt;
  }
  bool QuickPassPressed() const override {
    const GameLogic* g = gl();
    return g && g->playerController && g->playerController->botonPaseRapidoPulsado();
  }
  void ClearTackleFlag() override {
    if (GameLogic* g = gl()) g->isEntrada = false;
  }
  void MarkNetBroken() override {
    if (GameLogic* g = gl()) g->rompered = true;
  }

 private:
  static GameLogic* gl() {
    // Uses the lookup that may give null, since rules can be asked when no engine is running.
    Engine* e = Engine::CurrentOrNull();
    return e ? e->context().FindPart<GameLogic>() : nullptr;
  }
};

}  // namespace

std::unique_ptr<RulesContext> MakeMatchRulesContext() {
  return std::make_unique<MatchRulesContext>();
}

}  // namespace cancha
