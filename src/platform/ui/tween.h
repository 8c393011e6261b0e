#pragma once
// Tweens: a value driven from where it is to a target over a time, along an
// ease curve, on scaled or unscaled time.
//
// The runner owns no clock: Update(scaledDt, unscaledDt) is called by whoever
// owns the frame (the UI system, a test). A tween lands exactly on its target
// in the frame its time runs out, whatever the frame lengths were, and only
// then runs its completion callback. Tweens are grouped by a target key (the
// widget or object they move), so everything on one target can be cancelled
// at once, as a destroyed target must be.
//
// Not for: physics or anything that must stay in step with the match clock;
// match logic uses timed calls and routines.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cancha::ui {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  OutBounce,
};

/// The eased fraction for `t` in [0, 1]; 0 and 1 map to exactly 0 and 1.
float EaseValue(Ease ease, float t);

enum class LoopMode {
  Once,      ///< runs to the target, then completes
  Restart,   ///< jumps back to the start and runs again, forever
  PingPong,  ///< target and back, forever (pulses)
};

struct TweenOptions {
  Ease ease = Ease::Linear;
  bool unscaledTime = false;  ///< true: runs while the game is paused
  float delay = 0.0f;         ///< seconds before it starts, on the same time
  LoopMode loop = LoopMode::Once;
  std::function<void()> onComplete;  ///< after the target is reached (Once only)
};

/// Handle of a started tween; 0 is none.
using TweenId = uint64_t;

class TweenRunner {
 public:
  /// Per-frame apply of the eased fraction (0 at start, 1 at the target).
  /// `begin` runs once when the delay is over, to capture the start value.
  TweenId Add(const void* target, int channel, float duration, TweenOptions opts,
              std::function<void()> begin, std::function<void(float eased)> apply);
  /// A free-form step run every frame until it returns true (done), e.g. a
  /// routine-like scale effect. Receives (scaledDt, unscaledDt).
  TweenId AddStepper(const void* target, int channel, std::function<bool(float, float)> step,
                     std::function<void()> onComplete = {});

  void Update(float scaledDt, float unscaledDt);

  /// Removes every tween of `target` (or only of `channel` when >= 0) without
  /// completing it; with `jumpToEnd` the value is set to its target first
  /// (and completion callbacks run).
  void Cancel(const void* target, int channel = -1, bool jumpToEnd = false);
  void Cancel(TweenId id);
  bool IsTweening(const void* target, int channel = -1) const;
  bool IsRunning(TweenId id) const;
  size_t size() const { return tweens_.size(); }

 private:
  struct Entry {
    TweenId id;
    const void* target;
    int channel;
    float duration;
    float elapsed = 0;
    float delayLeft = 0;
    bool begun = false;
    bool forward = true;
    bool cancelled = false;
    TweenOptions opts;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<bool(float, float)> step;
  };
  std::vector<std::unique_ptr<Entry>> tweens_;
  TweenId nextId_ = 1;
  bool updating_ = false;
};

}  // namespace cancha::ui
