/*
 * Moves values towards their targets frame by frame, either along an ease curve or through a
 * free-form step function. Adding an entry first cancels what already runs on the same target and
 * channel; Update then walks the list, feeds each live entry its time and marks the finished ones.
 * Entries are erased only outside that walk, and completion callbacks run last, when the list is
 * whole again and may be changed freely.
 */
#include "platform/ui/tween.h"

#include <algorithm>
#include <cmath>

namespace cancha::ui {

// Clamps t first, so both ends are exact for every curve. Between them the Back curves leave [0,
// 1]: InBack at 0.5 gives about -0.088 and OutBack about 1.088, so an apply callback must cope
// with values outside the range.
float EaseValue(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float kPi = 3.14159265f;
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The InOut curves join two mirrored halves at 0.5: here t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    // Four parabolas that meet at 1, each shifting t to the middle of its own arc. For t = 0.5 the
    // second applies: t becomes about -0.045 and the result is about 0.766.
    case Ease::OutBounce: {
      constexpr float n1 = 7.5625f, d1 = 2.75f;
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
      if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
  }
  return t;
}

// Only queues the entry: begin and apply are first called from Update. A negative channel matches
// every channel in Cancel, so adding with one clears all tweens of the target.
TweenId TweenRunner::Add(const void* target, int channel, float duration, TweenOptions opts,
                         std::function<void()> begin, std::function<void(float)> apply) {
  // A new tween of the same property replaces the old one: two tweens pulling
  // one value towards different targets would fight every frame.
  Cancel(target, channel);
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->target = target;
  e->channel = channel;
  e->duration = std::max(0.0f, duration);
  e->delayLeft = std::max(0.0f, opts.delay);
  e->opts = std::move(opts);
  e->begin = std::move(begin);
  e->apply = std::move(apply);
  TweenId id = e->id;
  tweens_.push_back(std::move(e));
  return id;
}

// Shares list, ids and cancelling with timed tweens. Update tests step before any timing, so the
// duration stays unused and the step function alone decides when it ends.
TweenId TweenRunner::AddStepper(const void* target, int channel, std::function<bool(float, float)> step,
                                std::function<void()> onComplete) {
  Cancel(target, channel);
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->target = target;
  e->channel = channel;
  e->duration = 0;
  e->begun = true;
  e->step = std::move(step);
  e->opts.onComplete = std::move(onComplete);
  TweenId id = e->id;
  tweens_.push_back(std::move(e));
  return id;
}

void TweenRunner::Update(float scaledDt, float unscaledDt) {
  // Callbacks are moved out of their entries because the entries are erased before the callbacks
  // run.
  std::vector<std::function<void()>> completed;
  updating_ = true;
  // Index loop: callbacks below may add tweens, which only append.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // The reference survives callbacks that add tweens: a growing vector moves only the
    // unique_ptrs, not the entries, and nothing is erased while updating_ is set.
    Entry& e = *tweens_[i];
    if (e.cancelled) continue;
    if (e.step) {
      if (e.step(scaledDt, unscaledDt)) {
        e.cancelled = true;
        if (e.opts.onComplete) completed.push_back(std::move(e.opts.onComplete));
      }
      continue;
    }
    float dt = e.opts.unscaledTime ? unscaledDt : scaledDt;
    if (e.delayLeft > 0) {
      e.delayLeft -= dt;
      if (e.delayLeft > 0) continue;
      // With 0.010 s of delay left and a 0.016 s frame, delayLeft becomes -0.006 and the tween
      // starts with 0.006 s.
      dt = -e.delayLeft;  // the rest of the frame counts towards the tween
      e.delayLeft = 0;
    }
    if (!e.begun) {
      e.begun = true;
      if (e.begin) e.begin();
    }
    e.elapsed += dt;
    if (e.duration <= 0 || e.elapsed >= e.duration) {
      if (e.opts.loop == LoopMode::Once) {
        e.apply(1.0f);  // exactly the target, not an eased approximation of it
        e.cancelled = true;
        if (e.opts.onComplete) completed.push_back(std::move(e.opts.onComplete));
        continue;
      }
      // The entry stays listed without ever calling apply, and the fmod below never divides by
      // zero.
      if (e.duration <= 0) continue;  // a zero-length loop would spin
      // Keeps the overshoot so that loops hold their rhythm: 0.6 s into a 0.5 s loop continues at
      // 0.1 s.
      e.elapsed = std::fmod(e.elapsed, e.duration);
      if (e.opts.loop == LoopMode::PingPong) e.forward = !e.forward;
    }
    float t = e.elapsed / e.duration;
    float eased = EaseValue(e.opts.ease, t);
    // On the way back the fraction is mirrored: an eased 0.25 is applied as 0.75.
    e.apply(e.forward ? eased : 1.0f - eased);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const auto& p) { return p->cancelled; });
  for (auto& fn : completed) fn();
}

void TweenRunner::Cancel(const void* target, int channel, bool jumpToEnd) {
  std::vector<std::function<void()>> completed;
  for (auto& p : tweens_) {
    Entry& e = *p;
    if (e.cancelled || e.target != target || (channel >= 0 && e.channel != channel)) continue;
    e.cancelled = true;
    if (jumpToEnd && !e.step) {
      // A tween still in its delay has not captured its start value yet, so begin must run before
      // apply.
      if (!e.begun && e.begin) e.begin();
      e.apply(1.0f);
      if (e.opts.onComplete) completed.push_back(std::move(e.opts.onComplete));
    }
  }
  // While Update walks the list, entries are only marked; it erases them.
  if (!updating_) std::erase_if(tweens_, [](const auto& p) { return p->cancelled; });
  for (auto& fn : completed) fn();
}

// Drops the tween where it stands, with no completion callback. Ids start at 1, so 0 matches
// nothing.
void TweenRunner::Cancel(TweenId id) {
  for (auto& p : tweens_)
    if (p->id == id) p->cancelled = true;
  if (!updating_) std::erase_if(tweens_, [](const auto& p) { return p->cancelled; });
}

bool TweenRunner::IsTweening(const void* target, int channel) const {
  for (const auto& p : tweens_)
    if (!p->cancelled && p->target == target && (channel < 0 || p->channel == channel)) return true;
  return false;
}

bool TweenRunner::IsRunning(TweenId id) const {
  for (const auto& p : tweens_)
    if (!p->cancelled && p->id == id) return true;
  return false;
}

}  // namespace cancha::ui
