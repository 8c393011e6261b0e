#pragma once
// Stepped routines: C++20 coroutines that the engine resumes across frames.
//
//   Routine Fade(...) {
//     co_await WaitSeconds{0.3f};        // scaled time; stops while paused
//     co_await NextFrame{};              // exactly one frame
//     co_await WaitUntil{[&] { return ready; }};
//     co_await PollEvery{0.1f, [&] { return ready; }};  // checked every 0.1 s
//     co_await OtherRoutine();           // runs the child to its end first
//   }
//   handle = component.StartRoutine(Fade(...));
//
// A routine starts at once and runs up to its first wait inside StartRoutine.
// After that the scheduler resumes it once per frame, in start order, when
// its wait is over. A routine belongs to a component: it never resumes after
// its owner is disabled or destroyed. An exception escaping a routine is
// logged and ends that routine only.
//
// Not for: work across threads. Everything here runs on the main thread.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace cancha {

class Component;
class RoutineScheduler;
struct RoutineState;

/// Waits `seconds` of scaled time (a pause holds it). 0 or less waits one frame.
struct WaitSeconds {
  float seconds;
};
/// Waits `seconds` of real time, paused or not.
struct WaitRealSeconds {
  float seconds;
};
/// Waits until the next frame.
struct NextFrame {};
/// Waits until `pred` returns true, checked once per frame. A predicate that
/// is already true does not wait at all.
struct WaitUntil {
  // GCC 12 mishandles temporaries inside a co_await operand: a lambda that
  // owns its captures (a shared_ptr, a string) is copied bit for bit and then
  // destroyed twice. Predicates therefore capture only pointers and
  // references ([this], [&flag]); a predicate that must own state is built
  // as a named std::function first and passed in by name.
  template <class F>
  WaitUntil(F&& f) : pred(std::forward<F>(f)) {  // NOLINT: implicit on purpose
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::decay_t<F>>,
                  "capture only pointers or references in a WaitUntil lambda; name an owning predicate first");
  }
  std::function<bool()> pred;
};

/// Checks `pred` now and then every `seconds` of scaled time until it holds;
/// the same as `while (!pred()) co_await WaitSeconds{seconds};`, except that
/// the scheduler makes the checks itself and resumes the routine only once
/// the predicate holds. The predicate must only look: it may be called any
/// number of times. Same capture rule as WaitUntil.
struct PollEvery {
  template <class F>
  PollEvery(float s, F&& f) : seconds(s), pred(std::forward<F>(f)) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::decay_t<F>>,
                  "capture only pointers or references in a PollEvery lambda; name an owning predicate first");
  }
  float seconds;
  std::function<bool()> pred;
};

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Scaled, Unscaled, Frame, Until, Poll, Child };

  struct promise_type {
    RoutineState* state = nullptr;  // shared by a root routine and its children
    Handle parent;                  // who awaits this one, when a child
    WaitKind wait = WaitKind::None;
    double remaining = 0.0;         // seconds left for Scaled/Unscaled/Poll waits
    float period = 0.0f;            // a Poll wait's period
    std::function<bool()> until;    // an Until or Poll wait's predicate

    // Frames come from per-size lists of spare frames: a routine that
    // starts again and again (a state machine's driver) allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    struct WaitAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealSeconds w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitUntil&& w);
    WaitAwaiter await_transform(const WaitUntil& w);
    WaitAwaiter await_transform(PollEvery&& w);

    struct ChildAwaiter {
      Handle child;
      bool await_ready() const noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(Handle parentHandle) noexcept;
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.handle_}; }
    ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{child.handle_}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

/// One started routine: its root coroutine and the innermost child it waits in.
struct RoutineState {
  uint64_t id = 0;
  Component* owner = nullptr;  // may be null for engine-owned routines
  Routine::Handle root;
  Routine::Handle leaf;
  uint64_t startFrame = 0;
  bool running = false;   // being resumed right now
  bool stopped = false;   // asked to stop; destroyed when not running
  bool finished = false;  // the root returned
  std::string error;      // what escaped, if anything
};

/// Keeps and resumes the started routines. Owned by the Engine.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Starts `r` now (it runs up to its first wait) on behalf of `owner`.
  RoutineHandle Start(Routine r, Component* owner, uint64_t frame);
  /// Stops one routine; a routine may stop itself. Unknown handles are ignored.
  void Stop(RoutineHandle h);
  /// Stops every routine of `owner`.
  void StopAll(const Component* owner);
  /// True while the routine has neither finished nor been stopped.
  bool IsRunning(RoutineHandle h) const;
  /// Resumes, in start order, every routine whose wait is over. Routines
  /// started during this frame wait for the next one. A step may stand for
  /// `frames` equal frames (a headless merged step); a poll check falling on
  /// one of its earlier frames is one the caller found failing (see
  /// ScaledTimeUntilDue), and the poll starts over from that frame.
  void Step(uint64_t frame, float scaledDt, float unscaledDt, int frames = 1);
  /// Routines resumed so far (a frame that resumed none ran no routine code).
  uint64_t resumes() const { return resumes_; }
  /// Scaled seconds until the earliest scaled wait or poll ends. Sets `everyFrame`
  /// when some routine waits for a frame, a predicate or real time, which
  /// must be checked every frame. A large number when nothing waits.
  /// With `predicatesEveryFrame` false a predicate wait does not count: for
  /// a caller that merges only frames in which no game state changes, where
  /// a predicate on game state cannot change its answer. For the same
  /// caller, `passFailingPolls` leaves out a poll whose predicate fails now:
  /// its checks fail until something changes.
  double ScaledTimeUntilDue(bool& everyFrame, bool predicatesEveryFrame = true,
                            bool passFailingPolls = false) const;
  /// Number of live routines (for tests and the watchdog).
  size_t Count() const;
  /// Stops everything.
  void Clear();

 private:
  void Resume(RoutineState& s);
  void Reap();
  std::vector<std::unique_ptr<RoutineState>> states_;
  std::vector<std::unique_ptr<RoutineState>> spare_;  // reaped states kept for reuse
  bool ended_ = false;  // a routine ended or was stopped since the last Reap
  static constexpr size_t kMaxSpare = 32;
  uint64_t nextId_ = 1;
  uint64_t resumes_ = 0;
};

}  // namespace cancha
