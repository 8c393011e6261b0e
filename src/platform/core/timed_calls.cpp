#include "platform/core/timed_calls.h"

#include <algorithm>
#include <limits>

#include "platform/core/error_boundary.h"

namespace cancha {

void TimedCalls::Invoke(const Component* owner, std::string name, double now, float delay,
                        std::function<void()> fn) {
  calls_.push_back(Call{nextSeq_++, owner, std::move(name), now + std::max(0.0f, delay), -1.0, std::move(fn), false});
}

void TimedCalls::InvokeRepeating(const Component* owner, std::string name, double now, float delay, float rate,
                                 std::function<void()> fn) {
  calls_.push_back(Call{nextSeq_++, owner, std::move(name), now + std::max(0.0f, delay),
                        std::max(0.0, static_cast<double>(rate)), std::move(fn), false});
}

void TimedCalls::Cancel(const Component* owner, std::string_view name) {
  for (Call& c : calls_) {
    if (c.owner == owner && c.name == name) c.cancelled = true;
  }
}

void TimedCalls::CancelAll(const Component* owner) {
  for (Call& c : calls_) {
    if (c.owner == owner) c.cancelled = true;
  }
}

bool TimedCalls::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

bool TimedCalls::IsInvoking(const Component* owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.owner == owner; });
}

void TimedCalls::Run(double now) {
  // Only calls that existed when this frame's turn began may run now.
  const uint64_t limit = nextSeq_;
  for (;;) {
    size_t best = calls_.size();
    for (size_t i = 0; i < calls_.size(); ++i) {
      const Call& c = calls_[i];
      if (c.cancelled || c.seq >= limit || c.due > now + 1e-9) continue;
      if (best == calls_.size() || c.due < calls_[best].due ||
          (c.due == calls_[best].due && c.seq < calls_[best].seq)) {
        best = i;
      }
    }
    if (best == calls_.size()) break;
    std::function<void()> fn = calls_[best].fn;  // the call may add calls and move the vector
    if (calls_[best].rate < 0.0) {
      calls_[best].cancelled = true;
    } else if (calls_[best].rate == 0.0) {
      calls_[best].due = now + 1e-6;  // once per frame: next frame at the earliest
    } else {
      calls_[best].due += calls_[best].rate;
    }
    Guarded("timed call", fn);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

double TimedCalls::NextDue() const {
  double best = std::numeric_limits<double>::max();
  for (const Call& c : calls_) {
    if (!c.cancelled) best = std::min(best, c.due);
  }
  return best;
}

}  // namespace cancha
