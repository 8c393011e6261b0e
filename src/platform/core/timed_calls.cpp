#include "platform/core/timed_calls.h"

#include <algorithm>
#include <limits>

#include "platform/core/error_boundary.h"

namespace cancha {

void TimedCalls::Invoke(const Component* owner, std::string name, double now, float delay,
                        std::function<void()> fn) {
  calls_.push_back(std::make_unique<Call>(
      Call{nextSeq_++, owner, std::move(name), now + std::max(0.0f, delay), -1.0, std::move(fn), false}));
  lowestDue_ = std::min(lowestDue_, calls_.back()->due);
}

void TimedCalls::InvokeRepeating(const Component* owner, std::string name, double now, float delay, float rate,
                                 std::function<void()> fn) {
  calls_.push_back(std::make_unique<Call>(Call{nextSeq_++, owner, std::move(name), now + std::max(0.0f, delay),
                                               std::max(0.0, static_cast<double>(rate)), std::move(fn), false}));
  lowestDue_ = std::min(lowestDue_, calls_.back()->due);
}

void TimedCalls::Cancel(const Component* owner, std::string_view name) {
  for (auto& c : calls_) {
    if (c->owner == owner && c->name == name) c->cancelled = true;
  }
}

void TimedCalls::CancelAll(const Component* owner) {
  for (auto& c : calls_) {
    if (c->owner == owner) c->cancelled = true;
  }
}

bool TimedCalls::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& c) { return !c->cancelled && c->owner == owner && c->name == name; });
}

bool TimedCalls::IsInvoking(const Component* owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) { return !c->cancelled && c->owner == owner; });
}

void TimedCalls::Run(double now) {
  if (now + 1e-9 < lowestDue_) return;  // the common frame: nothing due yet
  // Only calls that existed when this frame's turn began may run now.
  const uint64_t limit = nextSeq_;
  for (;;) {
    Call* best = nullptr;
    for (const auto& c : calls_) {
      if (c->cancelled || c->seq >= limit || c->due > now + 1e-9) continue;
      if (!best || c->due < best->due || (c->due == best->due && c->seq < best->seq)) best = c.get();
    }
    if (!best) break;
    if (best->rate < 0.0) {
      best->cancelled = true;
    } else if (best->rate == 0.0) {
      best->due = now + 1e-6;  // once per frame: next frame at the earliest
    } else {
      best->due += best->rate;
    }
    // The call may schedule or cancel others, itself included; the box
    // keeps it alive until the sweep below.
    Guarded("timed call", best->fn);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c->cancelled; }), calls_.end());
  lowestDue_ = 1e300;
  for (const auto& c : calls_) lowestDue_ = std::min(lowestDue_, c->due);
}

double TimedCalls::NextDue() const {
  double best = std::numeric_limits<double>::max();
  for (const auto& c : calls_) {
    if (!c->cancelled) best = std::min(best, c->due);
  }
  return best;
}

}  // namespace cancha
