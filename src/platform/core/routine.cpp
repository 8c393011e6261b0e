#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/error_boundary.h"
#include "platform/core/log.h"

namespace cancha {

namespace {

// Spare coroutine frames by exact size. A game has a handful of routine
// kinds, so a short list of sizes, each with a bounded stack, serves them.
class FramePool {
 public:
  ~FramePool() {
    for (Bucket& b : buckets_) {
      for (void* p : b.free) ::operator delete(p);
    }
  }
  void* Take(std::size_t size) {
    if (Bucket* b = Find(size); b && !b->free.empty()) {
      void* p = b->free.back();
      b->free.pop_back();
      return p;
    }
    return ::operator new(size);
  }
  // Keeps the frame for reuse if its size has a bucket, or can still get one, and the bucket has
  // room; otherwise frees it. At most 48 sizes with 32 spare frames each are held.
  void Give(void* p, std::size_t size) noexcept {
    Bucket* b = Find(size);
    if (!b && buckets_.size() < kMaxSizes) {
      try {
        buckets_.push_back(Bucket{size, {}});
        buckets_.back().free.reserve(kMaxPerSize);
        b = &buckets_.back();
      } catch (...) {
        b = nullptr;
      }
    }
    if (b && b->free.size() < kMaxPerSize) {
      b->free.push_back(p);  // capacity reserved: never throws
      return;
    }
    ::operator delete(p);
  }

 private:
  static constexpr std::size_t kMaxSizes = 48, kMaxPerSize = 32;
  struct Bucket {
    std::size_t size;
    std::vector<void*> free;
  };
  Bucket* Find(std::size_t size) {
    for (Bucket& b : buckets_) {
      if (b.size == size) return &b;
    }
    return nullptr;
  }
  std::vector<Bucket> buckets_;
};

// One pool per thread needs no lock; a frame freed on another thread simply joins that thread's
// pool.
FramePool& Frames() {
  thread_local FramePool pool;
  return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Take(size); }

// The sized form of delete tells the pool which bucket the frame belongs to.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Frames().Give(frame, size); }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // After an error in a child the parent is not resumed and does not see the exception. Control
  // falls back to Resume, which finds state->error, logs it and ends the whole chain.
  if (p.parent && p.state && p.state->error.empty()) {
    // A child that ends hands control straight back to the routine awaiting it.
    p.state->leaf = p.parent;
    return p.parent;
  }
  if (p.state && !p.parent) p.state->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown error";
  try {
    // Rethrown only to learn the exception's type and message; it goes no further than the
    // handlers below.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (state) {
    state->error = what;
  } else {
    Log("routine: " + what);
  }
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::Scaled;
  // Counted down by Step, first in a later frame than the one the routine started in.
  remaining = w.seconds;
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = WaitKind::Unscaled;
  remaining = w.seconds;
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil&& w) {
  // A condition that already holds costs no frame. This call runs inside the coroutine, so an
  // exception from it ends up in unhandled_exception, while later checks are guarded by Step.
  if (w.pred && w.pred()) return {true};
  wait = WaitKind::Until;
  // Copied, never moved: GCC 12 may hand await_transform a bitwise twin of
  // the co_await operand's temporary, and it destroys the original later;
  // moving out of the twin would leave that original owning freed state.
  until = w.pred;
  // An empty predicate counts as true, so the routine goes on at its next check instead of calling
  // an empty function.
  if (!until) until = [] { return true; };
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitUntil& w) {
  return await_transform(WaitUntil{w.pred});
}

// Tests at once, then once per period of scaled time: with 0.5 seconds the predicate is asked now,
// and again after each further half second until it holds.
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(PollEvery&& w) {
  if (w.pred && w.pred()) return {true};
  wait = WaitKind::Poll;
  remaining = w.seconds;
  period = w.seconds;
  until = w.pred;  // copied, as for WaitUntil
  if (!until) until = [] { return true; };
  return {false};
}

// The child shares the parent's state and becomes the leaf, so Step sees only the child's waits.
// The parent stays suspended until FinalAwaiter returns to it.
std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parentHandle) noexcept {
  promise_type& c = child.promise();
  c.state = parentHandle.promise().state;
  c.parent = parentHandle;
  parentHandle.promise().wait = WaitKind::Child;
  if (c.state) c.state->leaf = child;
  return child;  // the child starts at once, like any routine
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // The source gives up the handle, so just one Routine destroys the frame.
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Runs the routine to its first wait before returning, so the handle may already name a finished
// routine. An empty Routine gives an empty handle.
RoutineHandle RoutineScheduler::Start(Routine r, Component* owner, uint64_t frame) {
  if (!r) return {};
  std::unique_ptr<RoutineState> s;
  if (spare_.empty()) {
    s = std::make_unique<RoutineState>();
  } else {
    s = std::move(spare_.back());
    spare_.pop_back();
    *s = RoutineState{};
  }
  s->id = nextId_++;
  s->owner = owner;
  s->root = r.release();
  s->leaf = s->root;
  s->startFrame = frame;
  s->root.promise().state = s.get();
  RoutineState& ref = *s;
  // Listed before its first run, so the body can already be found by Stop, StopAll and IsRunning.
  // The reference stays good when the vector grows, because each state is its own heap object.
  states_.push_back(std::move(s));
  Resume(ref);
  const RoutineHandle h{ref.id};
  return h;
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.running = true;
  ++resumes_;
  Routine::Handle leaf = s.leaf;
  leaf.promise().wait = Routine::WaitKind::None;
  leaf.resume();
  s.running = false;
  if (!s.error.empty()) {
    Log("routine " + std::to_string(s.id) + ": " + s.error);
    s.stopped = true;
  }
  if (s.finished || s.stopped) {
    if (s.root) s.root.destroy();
    s.root = {};
    s.leaf = {};
    ended_ = true;
  }
}

void RoutineScheduler::Stop(RoutineHandle h) {
  for (auto& s : states_) {
    if (s->id != h.id) continue;
    s->stopped = true;
    if (!s->running && s->root) {
      s->root.destroy();
      s->root = {};
      s->leaf = {};
    }
    ended_ = true;
    return;
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& s : states_) {
    if (s->owner != owner || s->stopped || s->finished) continue;
    Stop(RoutineHandle{s->id});
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  for (const auto& s : states_) {
    if (s->id == h.id) return !s->stopped && !s->finished;
  }
  return false;
}

void RoutineScheduler::Step(uint64_t frame, float scaledDt, float unscaledDt, int frames) {
  // Index loop: routines started while we go are appended and skipped by
  // their start frame, so the set resumed this frame is the one we began with.
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *states_[i];
    if (s.stopped || s.finished || !s.leaf || s.startFrame == frame) continue;
    Routine::promise_type& p = s.leaf.promise();
    bool due = false;
    switch (p.wait) {
      case Routine::WaitKind::Scaled:
        p.remaining -= scaledDt;
        due = p.remaining <= 1e-6;
        break;
      case Routine::WaitKind::Unscaled:
        p.remaining -= unscaledDt;
        due = p.remaining <= 1e-6;
        break;
      case Routine::WaitKind::Frame:
      case Routine::WaitKind::None:
        due = true;
        break;
      case Routine::WaitKind::Until:
        if (!Guarded("routine wait", [&] { due = p.until(); })) s.stopped = true;
        break;
      case Routine::WaitKind::Poll: {
        const double before = p.remaining;
        p.remaining -= scaledDt;
        if (p.remaining > 1e-6) break;
        if (frames > 1) {
          // The frames one by one: a check on an earlier frame failed there
          // and the wait started over. (The sums are the same as in one go.)
          const double frameDt = static_cast<double>(scaledDt / static_cast<float>(frames));
          double left = before;
          for (int f = 1; f < frames; ++f) {
            left -= frameDt;
            if (left <= 1e-6) left = p.period;
          }
          p.remaining = left - frameDt;
          if (p.remaining > 1e-6) break;
        }
        if (!Guarded("routine wait", [&] { due = p.until(); })) s.stopped = true;
        if (!due) p.remaining = p.period;  // as a fresh WaitSeconds from here
        break;
      }
      case Routine::WaitKind::Child:
        break;  // the child is the leaf; never here
    }
    if (s.stopped) {
      Stop(RoutineHandle{s.id});
      continue;
    }
    if (due) Resume(s);
  }
  Reap();
}

void RoutineScheduler::Reap() {
  // Only after a routine has ended or been stopped is there anything to reap.
  if (!ended_) return;
  ended_ = false;
  // Order kept; the reaped states become spares.
  size_t out = 0;
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState& s = *states_[i];
    if ((s.stopped || s.finished) && !s.running && !s.root) {
      if (spare_.size() < kMaxSpare) spare_.push_back(std::move(states_[i]));
      continue;
    }
    if (out != i) states_[out] = std::move(states_[i]);
    ++out;
  }
  states_.resize(out);
}

double RoutineScheduler::ScaledTimeUntilDue(bool& everyFrame, bool predicatesEveryFrame,
                                            bool passFailingPolls) const {
  double best = 1e30;
  for (const auto& s : states_) {
    if (s->stopped || s->finished || !s->leaf) continue;
    const Routine::promise_type& p = s->leaf.promise();
    if (p.wait == Routine::WaitKind::Poll && passFailingPolls && p.remaining < best) {
      // Only a look: a predicate that throws counts as holding, and the
      // check itself deals with it.
      bool holds = true;
      try {
        holds = p.until();
      } catch (...) {
      }
      if (!holds) continue;
    }
    if (p.wait == Routine::WaitKind::Scaled || p.wait == Routine::WaitKind::Poll) {
      best = std::min(best, p.remaining);
    } else if (p.wait != Routine::WaitKind::Until || predicatesEveryFrame) {
      everyFrame = true;
    }
  }
  return best;
}

// Counts live routines only, as stopped and finished ones may still be listed until Reap.
size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& s : states_) n += (!s->stopped && !s->finished) ? 1 : 0;
  return n;
}

void RoutineScheduler::Clear() {
  for (auto& s : states_) {
    s->stopped = true;
    if (s->root && !s->running) s->root.destroy();
    s->root = {};
  }
  states_.clear();
}

}  // namespace cancha
