/*
 * Times how long a match has stayed in one machine state, in one named wait or without an event
 * machine, and words the first overrun as a report. Check makes the cheap comparisons on every
 * step and hands anything unusual to CheckSlowly, which repeats them to find out what to say.
 * Setting stalled_ freezes the outcome: later calls return before they look at the match, so the
 * report keeps describing the moment of the stall.
 */
#include "match/watchdog.h"

#include <cstdio>

#include "match/animation_manager.h"
#include "match/game_logic.h"
#include "match/npc_partido.h"
#include "platform/anim/clip_player.h"

namespace cancha {

namespace {
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}
}  // namespace

std::string Watchdog::DescribeQueue(const AnimationManager* ani) {
  if (!ani) return "no clip queue";
  std::string s = "playing ";
  const AnimacionBase* p = ani->playing();
  if (!p) {
    s += "nothing";
  } else {
    s += p->clipName.empty() ? p->gameObject().name() : p->clipName;
    if (p->aeAnimation) {
      // A clip without a definition has no known length, so its text reads like "playing X (1.50/?
      // s)".
      const anim::ClipDef* def = p->aeAnimation->Current();
      s += " (" + Seconds(p->aeAnimation->Time()) + "/" + (def ? Seconds(def->length) : std::string("?")) + " s";
      s += p->finished() ? ", finished)" : ")";
    } else if (p->finished()) {
      s += " (finished)";
    }
  }
  s += "; queued: [";
  bool first = true;
  for (const AnimacionConJugador& e : ani->colaAnimaciones) {
    if (!first) s += ", ";
    first = false;
    s += AnimClipName(e.clip);
  }
  s += "]";
  return s;
}

bool Watchdog::Check(const GameLogic& gl, double now) {
  if (stalled_) return false;
  auto* npc = ComponentAs<NPCPartido>(gl.eventMachine());  // asked every step
  // A destroyed machine counts as none, so its old start times are not read and the machine-less
  // timing takes over.
  if (npc && npc->isDestroyed()) npc = nullptr;
  // The usual step: the machine's state and wait are young enough.
  if (npc && !StateTooOld(*npc, now) && !WaitTooOld(*npc, now)) {
    // A live machine ends the gap, so a later gap is timed from its own start.
    noMachine_ = false;
    return true;
  }
  return CheckSlowly(gl, npc, now);
}

// The comparison is strict: with a limit of 600, an age of exactly 600 s still passes.
bool Watchdog::StateTooOld(const NPCPartido& npc, double now) const { return now - npc.stateStart() > limit_; }

bool Watchdog::WaitTooOld(const NPCPartido& npc, double now) const {
  // An empty wait name means no wait is on, and waitStart is then ignored.
  return !npc.currentWait().empty() && now - npc.waitStart() > limit_;
}

bool Watchdog::CheckSlowly(const GameLogic& gl, const NPCPartido* npc, double now) {
  std::string problem;
  if (npc) {
    noMachine_ = false;
    // The state is tested first, so it names the problem when both are too old; the wait is still
    // appended to the report below.
    if (StateTooOld(*npc, now)) {
      problem = "state " + std::string(StateName(npc->CurrentStateID())) + " for " +
                 Seconds(now - npc->stateStart()) + " s";
    } else if (WaitTooOld(*npc, now)) {
      problem = "wait '" + npc->currentWait() + "' in " +
                 std::string(StateName(npc->CurrentStateID())) + " for " +
                 Seconds(now - npc->waitStart()) + " s";
    }
  } else if (!gl.esFinPartido) {
    // The first call without a machine only notes the time. With a limit of 600, a gap first seen
    // at t=100 is reported once now exceeds 700. After esFinPartido a missing machine is not
    // timed.
    if (!noMachine_) {
      noMachine_ = true;
      noMachineSince_ = now;
    } else if (now - noMachineSince_ > limit_) {
      problem = std::string("no event machine for ") + Seconds(now - noMachineSince_) + " s" +
                 (gl.halfTimeRunning() ? " (half-time routine waiting)" : "");
    }
  }
  if (problem.empty()) return true;
  stalled_ = true;
  report_ = "watchdog: " + problem + " at t=" + Seconds(now) + " (minute " +
             std::to_string(gl.tiempoPartido) + ", half " + std::to_string(gl.numeroParte) + ", score " +
             std::to_string(gl.golesJugador) + "-" + std::to_string(gl.golesCPU) + ")";
  if (npc && !npc->currentWait().empty()) report_ += "; waiting for " + npc->currentWait();
  report_ += "; clips: " + DescribeQueue(gl.aniManager);
  return false;
}

}  // namespace cancha
