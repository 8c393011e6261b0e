#pragma once
// IAController: the CPU's decisions. It plays the CPU side of every decision
// point, and the user's side too while the user lets the game play itself
// (manual control off): what the running carrier does, whether a defender
// tackles or holds, whether a keeper catches or clears, and which power goes
// with the choice.
//
// Timing: UpdateIA runs every DECISION_PERIOD seconds of scaled time from
// the start of the match (a repeated timed call, so a pause holds it). While
// the event machine lets it think, it may decide a pass or a shot for the
// carrier; the machine picks the decision up through `tieneAccionPensada`.
//
// Draws come from a RandomDraws (the engine's global source unless a test
// sets its own) in the order written below.

#include <optional>

#include "data/records.h"
#include "match/contest_rules.h"
#include "match/tipos_accion.h"
#include "platform/core/game_context.h"
#include "platform/core/object.h"

namespace cancha {

class GameLogic;
class JugadorCampo;

class IAController : public Component {
 public:
  /// Under this distance to the keeper a shot is certain.
  static constexpr float DISTANCIA_MIN_CHUTAR = 0.1428218f;
  /// Beyond this distance no shot is tried.
  static constexpr float DISTANCIA_MAX_CHUTAR = 0.8f;
  /// Seconds between two decisions.
  static constexpr float DECISION_PERIOD = 1.8f;
  static constexpr const char* UPDATE_NAME = "UpdateIA";

  /// Power the CPU uses in the current contest; none when absent.
  std::optional<Habilidad> habilidadUsada;
  /// Action decided for the CPU-controlled carrier.
  TiposAccion accion = TiposAccion::Ninguna;
  /// Decisions are allowed (the event machine while the carrier runs; the
  /// in-match screen's control switch).
  bool puedePensar = false;

  /// A decision is ready. Reading it clears it.
  bool tieneAccionPensada();
  /// Peeks without clearing (for screens and tests).
  bool hasPlannedAction() const { return tieneAccionPensada_; }

  /// The match controller the decisions read (none: found in the scene).
  void SetGameLogic(GameLogic* logic) { logic_ = logic; }
  /// Where the draws come from (none: the engine's global source).
  void SetDraws(RandomDraws* draws) { draws_ = draws; }

  // ---- thresholds of UpdateIA, on their own
  /// 1 under DISTANCIA_MIN_CHUTAR; else 1 - min(a, 0.8) / 0.8.
  static float ShotThreshold(float keeperDistance);
  /// 0.1 with no opponent near, 0.5 with one, 0.9 with two or more.
  static float PassThreshold(int opponentsNear);

  /// The periodic decision (see the banner).
  void UpdateIA();
  /// The CPU's choice for a carrier who must act (also chooses the power).
  TiposAccion EligeChutarPasarORegatear(JugadorCampo& jc);
  /// The CPU's choice for a defender facing the carrier.
  TiposAccion EligeAguantarOEntrar(JugadorCampo& jc);
  /// The CPU keeper's choice.
  TiposAccion EligeAtajarODespejar(JugadorCampo& portero);
  /// Picks one of jc's powers for the action (none when he has none or
  /// cannot afford the one drawn) into `habilidadUsada`.
  void CalculaHabilidadEspecial(TiposAccion tipoAccion, JugadorCampo& jc);

  void Start() override;

 private:
  GameLogic* logic();
  RandomDraws& draws() { return draws_ ? *draws_ : GlobalDraws(); }

  bool tieneAccionPensada_ = false;
  GameLogic* logic_ = nullptr;
  RandomDraws* draws_ = nullptr;
  ContextMember<IAController> member_{this};
};

}  // namespace cancha
