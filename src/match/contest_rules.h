#pragma once
// The contest rules of a match: whether a pass is intercepted, whether the
// keeper stops a shot, whether a dribble beats a tackle or a player holding
// his ground, who picks up a rebound, which team-mate a pass goes to, and who
// stands on the line of a pass or a shot.
//
// Every contest is one weighted draw between two strengths built from the
// players' attributes, the power in use and their current energy. Low energy
// decides a contest outright before any draw. None of these operations
// changes the score, the possession or anyone's energy: the match event
// machine charges costs and turns results into clips and possession changes.
//
// The draws are made in the order the rules give them, from a RandomDraws:
// the match passes the engine's global source; tests pass a scripted one so
// each case decides its own draws and can check what was asked for.
//
// The contests and the searches are virtual so a match (or a test, or the
// tutorial) can replace one rule without touching the others; the event
// machine calls them through the match's ContestRules object.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "data/records.h"
#include "match/tipos_accion.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/core/vec2.h"

namespace cancha {

class JugadorCampo;

// ---------------------------------------------------------------------------
// Random draws
// ---------------------------------------------------------------------------

/// The two kinds of draw the rules make. Same contract as RandomSource:
/// a float draw may return either bound; an int draw never returns b.
class RandomDraws {
 public:
  virtual ~RandomDraws() = default;
  virtual float Range(float a, float b) = 0;
  virtual int Range(int a, int b) = 0;
};

/// A RandomDraws over a given RandomSource, which must outlive it (for the
/// running engine's source, GlobalDraws()).
class SourceDraws : public RandomDraws {
 public:
  explicit SourceDraws(RandomSource& source) : source_(&source) {}
  float Range(float a, float b) override { return source_->Range(a, b); }
  int Range(int a, int b) override { return source_->Range(a, b); }

 private:
  RandomSource* source_;
};

/// The engine's global random source as a RandomDraws.
RandomDraws& GlobalDraws();

// ---------------------------------------------------------------------------
// What the rules read and write on the match controller
// ---------------------------------------------------------------------------

/// The match binds this to GameLogic (MatchRulesContext); tests bind a
/// fake with their own players.
class RulesContext {
 public:
  virtual ~RulesContext() = default;
  /// On-field players of the user's team and of the CPU team, in load order.
  virtual std::vector<JugadorCampo*> UserTeam() const = 0;
  virtual std::vector<JugadorCampo*> CpuTeam() const = 0;
  /// The power the user chose for this contest (PlayerController) and the
  /// CPU's (IAController); none when absent.
  virtual std::optional<Habilidad> UserPower() const = 0;
  virtual std::optional<Habilidad> CpuPower() const = 0;
  /// The quick-pass button flag, read without clearing it.
  virtual bool QuickPassPressed() const = 0;
  /// Clears the controller's `isEntrada` (every draw does).
  virtual void ClearTackleFlag() = 0;
  /// Sets the controller's `rompered` (a net-breaking shot).
  virtual void MarkNetBroken() = 0;
};

/// The binding to Game().FindPart<GameLogic>() and its two decision controllers.
std::unique_ptr<RulesContext> MakeMatchRulesContext();

// ---------------------------------------------------------------------------
// The rules
// ---------------------------------------------------------------------------

class ContestRules {
 public:
  // Attribute weights of each strength.
  static constexpr float ATRB_PAS_PARA_PASAR = 0.7f;
  static constexpr float ATRB_VEL_PARA_PASAR = 0.3f;
  static constexpr float ATRB_DEF_PARA_INTERCEPTAR_PASE = 0.7f;
  static constexpr float ATRB_VEL_PARA_INTERCEPTAR_PASE = 0.3f;
  static constexpr float ATRB_ATQ_PARA_CHUTAR = 0.7f;
  static constexpr float ATRB_VEL_PARA_CHUTAR = 0.3f;
  static constexpr float ATRB_DEF_PARA_EVITAR_GOL = 0.7f;
  static constexpr float ATRB_VEL_PARA_EVITAR_GOL = 0.3f;
  static constexpr float ATRB_REG_PARA_REGATE = 0.7f;
  static constexpr float ATRB_VEL_PARA_REGATE = 0.3f;
  static constexpr float ATRB_DEF_PARA_INTERCEPTAR_REGATE = 0.7f;
  static constexpr float ATRB_VEL_PARA_INTERCEPTAR_REGATE = 0.3f;
  /// Shooter-to-keeper distance under which a shot keeps its full strength.
  static constexpr float DIST_MAX_PROB_MARCAR_GOL = 0.869f;
  /// Strength factor of a shot from the limit or beyond.
  static constexpr float VALOR_MIN_PENALIZACION_PARA_CHUTAR = 0.08f;
  /// Keeper factor when he chooses to clear.
  static constexpr float BONIFICACION_PORTERO_DESPEJANDO = 1.15f;
  /// Radius around the keeper within which a player picks up a rebound.
  static constexpr float DIST_MAX_RECOGER_DESPEJE = 0.2937f;
  /// Energy under which a passer, dribbler, tackler or keeper loses outright.
  static constexpr int MIN_ACTION_ENERGY = 5;
  /// Energy under which a shot is always stopped.
  static constexpr int MIN_SHOT_ENERGY = 10;
  /// Shooting strength above which the net-breaking draw is made.
  static constexpr float NET_BREAK_STRENGTH = 40.0f;
  /// A path search stops this short of its target.
  static constexpr float PATH_STOP_SHORT = 0.1f;

  /// `context` must outlive the rules; `draws` defaults to the global source.
  explicit ContestRules(RulesContext& context, RandomDraws* draws = nullptr);
  /// Rules bound to the running match (GameLogic), owning their binding.
  ContestRules();
  virtual ~ContestRules();
  ContestRules(const ContestRules&) = delete;
  ContestRules& operator=(const ContestRules&) = delete;

  void SetDraws(RandomDraws* draws) { draws_ = draws; }
  RandomDraws& draws() const;
  RulesContext& context() const { return *context_; }

  // ---- strengths (pure)

  /// `strength` + `strength` x bonificacion / 100.
  static float ApplyBonus(float strength, const Habilidad& habilidad);
  /// 0.7 x pase + 0.3 x velocidad, boosted by the power when given.
  static float CalculaProbPase(const Jugador& jugador, const std::optional<Habilidad>& habilidad);
  static float InterceptStrength(const Jugador& j);
  static float ShotStrength(const Jugador& j);
  static float KeeperStrength(const Jugador& j);
  static float DribbleStrength(const Jugador& j);
  static float TackleStrength(const Jugador& j);
  /// Shot factor for a shooter `distance` away from the keeper.
  static float ShotDistanceFactor(float distance);
  /// Foot of the perpendicular from P onto the line through A and B (A when
  /// A and B coincide: there is no line to project on).
  static Vec2 PuntoDeCorteEntreDosRectasPerpendiculares(Vec2 A, Vec2 B, Vec2 P);

  /// One weighted draw: r in [0, prob1 + prob2]; true when r < prob1.
  static bool GanaProb1(float prob1, float prob2, RandomDraws& draws);
  /// The same on the rules' source; it also clears the match's `isEntrada`.
  bool GanaProb1(float prob1, float prob2);

  // ---- contests

  /// True when `oponente` intercepts the pass from `origen` to `destino`.
  virtual bool InterceptaBalon(JugadorCampo& origen, JugadorCampo* destino, JugadorCampo& oponente,
                               const std::optional<Habilidad>& habilidadUsada);
  /// True when `portero` stops the shot of `jugador`; `accionPortero` is
  /// PorteroAtajar or PorteroDespejar.
  virtual bool ConsigueAtajar(JugadorCampo& portero, JugadorCampo& jugador,
                              TiposAccion accionPortero);
  /// True when the tackle beats the ball carrier.
  virtual bool ResolverRegateVsEntrada(JugadorCampo& jugadorRegate, JugadorCampo& jugadorQueEntra);
  /// True when the holding defender beats the ball carrier.
  virtual bool ResolverRegateVsAguantar(JugadorCampo& jugadorRegate,
                                        JugadorCampo& jugadorQueAguanta);

  // ---- searches

  /// The player who picks up the ball after a save.
  virtual JugadorCampo* CalculaJugadorRechace(JugadorCampo& porteroChutado,
                                              JugadorCampo& jugadorQueChuta);
  /// The chosen pass receiver, or none: among the (at most three) nearest
  /// candidates ahead of the carrier, the one with fewest opponents on the line.
  virtual JugadorCampo* CalculaJugadorMasCercano(JugadorCampo& jPosesion,
                                                 bool soloLosDelMismoEquipo);
  /// Opponents on the line from `origen` to `destino`, nearest first.
  virtual std::vector<JugadorCampo*> CalcularOponentesEnTrayectoria(JugadorCampo& origen,
                                                                    JugadorCampo* destino);
  /// The opponent nearest to `origen` (keeper included); `origen` itself
  /// when the other team is empty.
  virtual JugadorCampo* CalcularOponenteMasCercano(JugadorCampo& origen);
  /// The keeper (numerocampo 1) of the other team, or none.
  JugadorCampo* PorteroObjetivo(const JugadorCampo& jugadorCampo) const;

  // The two pitch searches on given team lists, for the match controller
  // as much as for the rules above: one answer wherever it is asked.
  /// The keeper (numerocampo 1) of `team`, or none; null entries are skipped.
  static JugadorCampo* KeeperOf(const std::vector<JugadorCampo*>& team);
  /// The player of `rivals` nearest to `from`; `from` itself when
  /// there is none. Null entries are skipped.
  static JugadorCampo* NearestTo(JugadorCampo& from, const std::vector<JugadorCampo*>& rivals);
  /// Whether NearestTo(from, rivals) answers `candidate`, measuring no more
  /// than it takes: it stops at the first rival that is nearer, or as near
  /// and earlier in the list. `nearer`, when given, is read as the index of
  /// a guess of such a rival (measured first; an index past the list guesses
  /// none) and left holding the index of the one found, or the candidate's
  /// own when he is the answer.
  static bool IsNearestTo(JugadorCampo& from, const std::vector<JugadorCampo*>& rivals,
                          const JugadorCampo* candidate, size_t* nearer = nullptr);

  // ---- geometry

  /// True when the segment a-b crosses the circle (center, radius): it
  /// passes closer than `radius`, and a circle containing `a` never counts.
  static bool SegmentCrossesCircle(Vec2 a, Vec2 b, Vec2 center, float radius);

 protected:
  std::vector<JugadorCampo*> TeamOf(const JugadorCampo& j) const;
  std::vector<JugadorCampo*> OpposingTeam(const JugadorCampo& j) const;

 private:
  std::unique_ptr<RulesContext> owned_;
  RulesContext* context_;
  RandomDraws* draws_;
};

}  // namespace cancha
