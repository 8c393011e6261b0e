#pragma once
// Watchdog: catches a match that has stopped moving. A run that stays in one
// event-machine state, or in one wait of a state, or without any machine
// while the half-time routine waits, for longer than a generous stretch of
// simulated time is stopped, with the state, the wait and the clip queue in
// its report, so a stall shows where it sits instead of spinning forever.
//
// Not for: judging play. Long runs of open play are normal; the limit only
// has to be far above anything a healthy match does.

#include <string>

namespace cancha {

class GameLogic;
class NPCPartido;
class AnimationManager;

class Watchdog {
 public:
  /// Simulated seconds one state, one wait or a machine-less stretch may last.
  static constexpr double DEFAULT_LIMIT = 600.0;

  explicit Watchdog(double limitSeconds = DEFAULT_LIMIT) : limit_(limitSeconds) {}

  /// Looks at the match at scaled time `now`. False (and a report) once
  /// something has outlived the limit; it stays false after that.
  bool Check(const GameLogic& gl, double now);

  bool stalled() const { return stalled_; }
  /// What stalled: state, wait, clip playing and clips queued.
  const std::string& report() const { return report_; }

  /// "playing X (t/len s); queued: [A, B]" for a clip queue (none: "no clip queue").
  static std::string DescribeQueue(const AnimationManager* ani);

 private:
  // Check past its usual step: something may be old enough to report.
  [[gnu::noinline]] bool CheckSlowly(const GameLogic& gl, const NPCPartido* npc, double now);
  bool StateTooOld(const NPCPartido& npc, double now) const;
  bool WaitTooOld(const NPCPartido& npc, double now) const;
  double limit_;
  bool stalled_ = false;
  std::string report_;
  bool noMachine_ = false;
  double noMachineSince_ = 0.0;
};

}  // namespace cancha
