#include "platform/core/timed_calls.h"

#include <algorithm>
#include <limits>

#include "platform/core/error_boundary.h"

namespace cancha {

namespace {

// Absorbs rounding in summed times: a due time of 0.1 + 0.2 is stored as 0.30000000000000004 and
// still counts as due when now is 0.3.
constexpr double kDueSlack = 1e-9;

template <class E>
bool Before(double due, uint64_t seq, const E& e) {
  return due < e.due || (due == e.due && seq < e.seq);
}

}  // namespace

TimedCalls::~TimedCalls() { Clear(); }

void TimedCalls::Insert(Box box) const {
  const Entry entry{box->due, box->seq, box.get()};
  if (head_ > 0 && (Empty() || Before(entry.due, entry.seq, Front()))) {
    queue_[--head_] = entry;  // the new front, in the room already made
    box.release();            // the queue owns the call now
    return;
  }
  // From the back, moving each later entry up one as it is passed: a
  // repeated call lands a few places from the end, so this is one short
  // walk, and the queue owns the call once its place exists.
  queue_.push_back(entry);
  size_t at = queue_.size() - 1;
  while (at > head_ && Before(entry.due, entry.seq, queue_[at - 1])) {
    queue_[at] = queue_[at - 1];
    --at;
  }
  queue_[at] = entry;
  box.release();
}

// Needs a non-empty queue and leaves cancelled_ to the caller. Used slots are erased only in bulk,
// for example when 32 of 64 are spent, so a pop rarely moves entries.
TimedCalls::Box TimedCalls::PopFront() const {
  Box front(queue_[head_].call);
  ++head_;
  if (head_ == queue_.size()) {
    queue_.clear();
    head_ = 0;
  } else if (head_ >= 32 && head_ * 2 >= queue_.size()) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  return front;
}

TimedCalls::Box TimedCalls::Make(const Component* owner, std::string_view name, double due, double rate,
                                  std::function<void()> fn) {
  Box c;
  if (spare_.empty()) {
    c = std::make_unique<Call>();
  } else {
    c = std::move(spare_.back());
    spare_.pop_back();
  }
  c->seq = nextSeq_++;
  c->owner = owner;
  c->name.assign(name);
  c->due = due;
  c->rate = rate;
  c->fn = std::move(fn);
  c->cancelled = false;
  c->next = nullptr;
  return c;
}

void TimedCalls::DeleteTrain(Call* first) {
  while (first) {
    Call* next = first->next;
    delete first;
    first = next;
  }
}

void TimedCalls::DropCancelledFollowers(Call& first) const {
  if (cancelled_ == 0) return;  // the usual turn: nothing to drop
  for (Call** link = &first.next; *link;) {
    Call* f = *link;
    if (!f->cancelled) {
      link = &f->next;
      continue;
    }
    *link = f->next;
    f->next = nullptr;
    --cancelled_;
    --followers_;
    Recycle(Box(f));
  }
}

TimedCalls::Call* TimedCalls::TakeHeir(Call& first) const {
  DropCancelledFollowers(first);
  Call* heir = first.next;
  first.next = nullptr;
  if (!heir) return nullptr;
  --followers_;
  // Its own schedule number keeps its place: nothing lies between the two.
  heir->due = first.due;
  return heir;
}

void TimedCalls::PassOnTrain(Call& first) const {
  if (Call* heir = TakeHeir(first)) Insert(Box(heir));
}

void TimedCalls::Recycle(Box call) const {
  call->fn = nullptr;
  if (spare_.size() < kMaxSpare) spare_.push_back(std::move(call));
}

void TimedCalls::Add(Box call) {
  // Keeps a call that reschedules itself with zero delay from becoming due again inside the same
  // Run loop, which would then never end.
  if (running_) {
    fresh_.push_back(std::move(call));
  } else {
    Insert(std::move(call));
  }
}

void TimedCalls::Invoke(const Component* owner, std::string_view name, double now, float delay,
                        std::function<void()> fn) {
  EndTrain();
  Add(Make(owner, name, now + std::max(0.0f, delay), -1.0, std::move(fn)));
}

void TimedCalls::InvokeRepeating(const Component* owner, std::string_view name, double now, float delay, float rate,
                                 std::function<void()> fn) {
  const double due = now + std::max(0.0f, delay);
  const double period = std::max(0.0, static_cast<double>(rate));
  Box call = Make(owner, name, due, period, std::move(fn));
  if (trainLast_ && trainFirst_->due == due && trainFirst_->rate == period) {
    trainLast_->next = call.get();
    trainLast_ = call.release();
    ++followers_;
    return;
  }
  trainFirst_ = trainLast_ = call.get();
  Add(std::move(call));
}

void TimedCalls::MarkCancelled(Call& c) {
  // Counting a call twice would throw off Count() and the sweep threshold.
  if (c.cancelled) return;
  c.cancelled = true;
  ++cancelled_;
}

template <class Pred>
void TimedCalls::CancelWhere(Pred pred) {
  EndTrain();
  auto mark = [&](Call* c) {
    for (; c; c = c->next) {
      if (pred(*c)) MarkCancelled(*c);
    }
  };
  for (size_t i = head_; i < queue_.size(); ++i) mark(queue_[i].call);
  for (Box& b : fresh_) mark(b.get());
  // Many marked calls deep in the queue: sweep them out so it cannot grow
  // without bound under a schedule-and-cancel pattern. The order stays.
  if (!running_ && cancelled_ > 32 && cancelled_ * 2 > queue_.size() - head_) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
    for (Entry& e : queue_) {
      if (!e.call->cancelled) {
        DropCancelledFollowers(*e.call);
      } else if (Call* heir = TakeHeir(*e.call)) {
        delete e.call;
        e = Entry{heir->due, heir->seq, heir};
      }
    }
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [](const Entry& e) {
                                  if (!e.call->cancelled) return false;
                                  delete e.call;
                                  return true;
                                }),
                 queue_.end());
    cancelled_ = 0;
    for (Box& b : fresh_) {
      for (const Call* c = b.get(); c; c = c->next) cancelled_ += c->cancelled ? 1 : 0;
    }
  }
}

template <class Pred>
bool TimedCalls::AnyLive(Pred pred) const {
  auto live = [&](const Call& first) {
    for (const Call* c = &first; c; c = c->next) {
      if (!c->cancelled && pred(*c)) return true;
    }
    return false;
  };
  return std::any_of(queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end(),
                     [&](const Entry& e) { return live(*e.call); }) ||
         std::any_of(fresh_.begin(), fresh_.end(), [&](const Box& b) { return live(*b); });
}

void TimedCalls::Cancel(const Component* owner, std::string_view name) {
  CancelWhere([&](const Call& c) { return c.owner == owner && c.name == name; });
}

void TimedCalls::CancelAll(const Component* owner) {
  CancelWhere([&](const Call& c) { return c.owner == owner; });
}

bool TimedCalls::IsInvoking(const Component* owner, std::string_view name) const {
  return AnyLive([&](const Call& c) { return c.owner == owner && c.name == name; });
}

bool TimedCalls::IsInvoking(const Component* owner) const {
  return AnyLive([&](const Call& c) { return c.owner == owner; });
}

void TimedCalls::Clear() {
  if (running_) {
    // A running call clears the list: mark everything so nothing else runs.
    CancelWhere([](const Call&) { return true; });
    return;
  }
  EndTrain();
  for (size_t i = head_; i < queue_.size(); ++i) DeleteTrain(queue_[i].call);
  queue_.clear();
  head_ = 0;
  for (Box& b : fresh_) DeleteTrain(b.release());
  fresh_.clear();
  cancelled_ = 0;
  followers_ = 0;
}

void TimedCalls::DropCancelledFrontNow() const {
  while (!Empty() && Front().call->cancelled) {
    Box first = PopFront();
    if (first.get() == trainFirst_) EndTrain();
    --cancelled_;
    PassOnTrain(*first);
    Recycle(std::move(first));
  }
}

void TimedCalls::Run(double now) {
  const double limit = now + kDueSlack;
  if (Empty() || Front().due > limit) return;  // the common frame: nothing due yet
  running_ = true;
  while (!Empty() && Front().due <= limit) {
    Box box = PopFront();
    Call* call = box.get();
    if (call == trainFirst_) EndTrain();
    if (call->cancelled) {
      --cancelled_;
      PassOnTrain(*call);
      Recycle(std::move(box));
      continue;
    }
    if (call->rate < 0.0) {
      // Once: no longer pending while it runs.
      call->cancelled = true;
      ++runs_;
      Guarded("timed call", call->fn);
      Recycle(std::move(box));
      continue;
    }
    // Repeated: back in at its next turn (a late one may come round again in
    // this same loop to catch up); the box keeps its address.
    call->due = call->rate == 0.0 ? now + 1e-6 : call->due + call->rate;
    Insert(std::move(box));
    // The call may schedule or cancel others, itself included.
    ++runs_;
    Guarded("timed call", call->fn);
    // Then its train, in order; a follower cancelled meanwhile is skipped,
    // as it would have been in its own place.
    if (call->next) DropCancelledFollowers(*call);
    for (Call* f = call->next; f; f = f->next) {
      if (f->cancelled) continue;
      ++runs_;
      Guarded("timed call", f->fn);
    }
  }
  running_ = false;
  for (Box& b : fresh_) Insert(std::move(b));
  fresh_.clear();
  DropCancelledFront();
}

double TimedCalls::NextDue() const {
  DropCancelledFront();
  double best = Empty() ? std::numeric_limits<double>::max() : Front().due;
  // The side list is unsorted, so each entry is checked; it matters when a running call asks for
  // the next due time.
  for (const Box& c : fresh_) {
    if (!c->cancelled) best = std::min(best, c->due);
  }
  return best;
}

}  // namespace cancha
