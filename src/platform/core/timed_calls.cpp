#include "platform/core/timed_calls.h"

#include <algorithm>
#include <limits>

#include "platform/core/error_boundary.h"

namespace cancha {

namespace {

// Calls are kept in (due, schedule order): the due ones sit at the front.
bool Earlier(const std::unique_ptr<TimedCalls::Call>& a, const std::unique_ptr<TimedCalls::Call>& b) {
  return a->due < b->due || (a->due == b->due && a->seq < b->seq);
}

}  // namespace

void TimedCalls::Insert(std::unique_ptr<Call> call) {
  lowestDue_ = std::min(lowestDue_, call->due);
  auto at = std::upper_bound(calls_.begin(), calls_.end(), call, Earlier);
  calls_.insert(at, std::move(call));
}

void TimedCalls::Invoke(const Component* owner, std::string name, double now, float delay,
                        std::function<void()> fn) {
  Insert(std::make_unique<Call>(
      Call{nextSeq_++, owner, std::move(name), now + std::max(0.0f, delay), -1.0, std::move(fn), false}));
}

void TimedCalls::InvokeRepeating(const Component* owner, std::string name, double now, float delay, float rate,
                                 std::function<void()> fn) {
  Insert(std::make_unique<Call>(Call{nextSeq_++, owner, std::move(name), now + std::max(0.0f, delay),
                                     std::max(0.0, static_cast<double>(rate)), std::move(fn), false}));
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
    size_t at = calls_.size();
    for (size_t i = 0; i < calls_.size() && calls_[i]->due <= now + 1e-9; ++i) {
      if (!calls_[i]->cancelled && calls_[i]->seq < limit) {
        at = i;
        break;
      }
    }
    if (at == calls_.size()) break;
    Call* call = calls_[at].get();
    if (call->rate < 0.0) {
      call->cancelled = true;
    } else {
      // Repeated: move it to its next due place; the box keeps its address.
      call->due = call->rate == 0.0 ? now + 1e-6 : call->due + call->rate;
      std::unique_ptr<Call> box = std::move(calls_[at]);
      calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(at));
      calls_.insert(std::upper_bound(calls_.begin(), calls_.end(), box, Earlier), std::move(box));
    }
    // The call may schedule or cancel others, itself included; cancelled
    // boxes stay until the sweep below.
    Guarded("timed call", call->fn);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c->cancelled; }), calls_.end());
  lowestDue_ = calls_.empty() ? 1e300 : calls_.front()->due;
}

double TimedCalls::NextDue() const {
  double best = std::numeric_limits<double>::max();
  for (const auto& c : calls_) {
    if (!c->cancelled) best = std::min(best, c->due);
  }
  return best;
}

}  // namespace cancha
