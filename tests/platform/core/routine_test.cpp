// Stepped routines and timed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

// Runs coroutines and timed calls on a Host component and counts frames to see when each goes on.
// StartRoutine runs a routine up to its first wait, and later steps of the engine resume it when
// that wait is over. Owners matter throughout: disabling, destroying or stopping the owner ends
// its routines, and destroying it cancels its timed calls. The routines take logs and counters by
// reference, so these must live as long as the routine can still be resumed.
constexpr float kDt = 1.0f / 60.0f;

struct Host : Component {};

// Member order matters: host is made from engine, and log is declared first so that it is
// destroyed last, after the engine and any routine still holding a reference to it.
struct RoutineTest : ::testing::Test {
  std::vector<std::string> log;
  Engine engine;
  Host& host = engine.CreateObject("host").AddComponent<Host>();
};

Routine Steps(std::vector<std::string>& log) {
  log.push_back("start");
  co_await WaitSeconds{0.3f};
  log.push_back("after 0.3");
  co_await NextFrame{};
  log.push_back("next frame");
}

TEST_F(RoutineTest, StartsEagerlyAndWaitsScaledSeconds) {
  host.StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";
  // 17 frames are about 0.283 s, just short of the wait.
  engine.RunFrames(17, kDt);
  EXPECT_EQ(log.size(), 1u);
  engine.Step(kDt);  // 18 frames of 1/60 make 0.3 s
  EXPECT_EQ(log.back(), "after 0.3");
  engine.Step(kDt);
  EXPECT_EQ(log.back(), "next frame");
  EXPECT_EQ(engine.routines().Count(), 0u);
}

Routine RealAndScaled(std::vector<std::string>& log) {
  co_await WaitRealSeconds{0.1f};
  log.push_back("real");
  co_await WaitSeconds{0.1f};
  log.push_back("scaled");
}

TEST_F(RoutineTest, PauseHoldsScaledWaitsOnly) {
  engine.SetTimeScale(0.0f);
  host.StartRoutine(RealAndScaled(log));
  engine.RunFrames(10, kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  engine.RunFrames(100, kDt);
  EXPECT_EQ(log.size(), 1u) << "scaled wait must hold while paused";
  engine.SetTimeScale(1.0f);
  // Six frames would land right on 0.1 s, where rounding decides, so a seventh gives room. The
  // real wait above had ten frames, about 0.167 s.
  engine.RunFrames(7, kDt);
  EXPECT_EQ(log.back(), "scaled");
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await NextFrame{};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log, bool& flag) {
  log.push_back("parent start");
  // The child starts inside this await, so "child start" is logged before StartRoutine returns.
  // The parent goes on in the same step in which the child ends, with no extra frame between them.
  co_await Child(log);
  log.push_back("parent after child");
  co_await WaitUntil{[&] { return flag; }};
  log.push_back("flag seen");
  co_await WaitUntil{[] { return true; }};
  log.push_back("true predicate does not wait");
}

TEST_F(RoutineTest, ChildAwaitAndPredicate) {
  bool flag = false;
  host.StartRoutine(Parent(log, flag));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  engine.Step(kDt);
  EXPECT_EQ(log.back(), "parent after child");
  engine.RunFrames(5, kDt);
  EXPECT_EQ(log.back(), "parent after child");
  flag = true;
  engine.Step(kDt);
  // One step logs both this and "flag seen", because a predicate that is already true does not
  // suspend the routine.
  EXPECT_EQ(log.back(), "true predicate does not wait");
}

Routine Forever(int& ticks) {
  for (;;) {
    // Counts before waiting, so ticks is 1 as soon as the routine starts and 1 plus the number of
    // resumes later on.
    ++ticks;
    co_await NextFrame{};
  }
}

// A poll is the plain "check, else wait and check again" loop, frame for
// frame, but the scheduler makes the checks: a failed one resumes nothing.
Routine LoopPoll(const bool& ready, std::vector<uint64_t>& at, const Engine& e) {
  while (!ready) co_await WaitSeconds{0.1f};
  at.push_back(e.clock().frameCount);
}
Routine SchedulerPoll(const bool& ready, std::vector<uint64_t>& at, const Engine& e) {
  co_await PollEvery{0.1f, [&ready] { return ready; }};
  at.push_back(e.clock().frameCount);
}

TEST_F(RoutineTest, PollEveryWakesOnTheLoopsFrameAndResumesOnlyThen) {
  // Frames and resumes until the routine went on, for one way of waiting.
  auto run = [&](auto make, int readyAt, uint64_t* resumes) {
    // ready and at are locals that the routine holds by reference, so it must finish within the 30
    // frames below. A readyAt close to 30 would leave it waiting on variables that no longer
    // exist.
    bool ready = readyAt == 0;
    std::vector<uint64_t> at;
    const uint64_t before = engine.routines().resumes();
    host.StartRoutine(make(ready, at, engine));
    for (int f = 1; f <= 30; ++f) {
      if (f == readyAt) ready = true;
      // 1/64 s is exact in binary, so the frame times add up without rounding. A wait of 0.1 s is
      // 6.4 frames, so the first check after the start falls on frame 7.
      engine.Step(1.0f / 64.0f);
    }
    *resumes = engine.routines().resumes() - before;
    return at;
  };
  // 0 never waits, 3 and 7 are both seen by the check on frame 7, 8 just misses it, and 20 needs
  // several checks.
  for (int readyAt : {0, 3, 7, 8, 20}) {
    uint64_t loopResumes = 0, pollResumes = 0;
    const std::vector<uint64_t> loop = run(LoopPoll, readyAt, &loopResumes);
    // The second run starts 30 frames after the first on the same clock, hence the 30 taken off
    // its frame number below.
    const std::vector<uint64_t> poll = run(SchedulerPoll, readyAt, &pollResumes);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(poll.size(), 1u);
    // Same number of frames from the start to going on.
    EXPECT_EQ(poll[0] - 30, loop[0]) << "ready at frame " << readyAt;
    // Started, then resumed once when it held (none when it held at once).
    EXPECT_EQ(pollResumes, readyAt == 0 ? 1u : 2u) << "ready at frame " << readyAt;
    if (readyAt > 7) {
      EXPECT_GT(loopResumes, pollResumes) << "the loop resumed for every check";
    }
  }
}

// Headless steps stand for several frames and pass over polls whose
// condition fails: the checks inside such a step fail where they fall and
// the poll starts over from there, so it goes on at the very frame it would
// frame by frame.
TEST_F(RoutineTest, AStepOverAFailingPollsChecksKeepsItsFramesAsFrameByFrame) {
  constexpr float kStep = 1.0f / 64.0f;
  constexpr int kReadyAt = 17;  // the frame the condition first holds in
  bool ready = false;
  std::vector<uint64_t> at;
  host.StartRoutine(SchedulerPoll(ready, at, engine));
  const double start = engine.clock().time;
  bool everyFrame = false;
  EXPECT_GE(engine.routines().ScaledTimeUntilDue(everyFrame, false, true), 1e29) << "a failing poll bounds nothing";
  EXPECT_LT(engine.routines().ScaledTimeUntilDue(everyFrame, false, false), 0.2);
  int frame = 1;  // the next frame to run
  while (at.empty() && frame < 64) {
    if (frame == kReadyAt) ready = true;
    // Up to 8 frames, ending on the first one a scaled wait or passing poll
    // is due in, as headless stepping chooses them.
    const double wait = engine.routines().ScaledTimeUntilDue(everyFrame, false, true);
    int frames = 1;
    while (frames < 8 && wait - frames * kStep > 1e-6) ++frames;
    if (frame < kReadyAt && frame + frames > kReadyAt) frames = kReadyAt - frame;  // the change comes between steps
    engine.Step(static_cast<float>(frames) * kStep, frames);
    frame += frames;
  }
  // Checks every 0.1 s fall on frames 7, 14, 21...: the first after the change.
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(engine.clock().time - start, 21 * kStep);
}

// Routines that end make room for later ones: states and frames are used
// again, and a reused one starts clean.
Routine Counted(int& runs, int& ends) {
  ++runs;
  co_await NextFrame{};
  ++ends;
}

TEST_F(RoutineTest, ManyShortRoutinesOneAfterAnother) {
  int runs = 0, ends = 0;
  std::vector<RoutineHandle> seen;
  for (int i = 0; i < 200; ++i) {
    const RoutineHandle h = host.StartRoutine(Counted(runs, ends));
    EXPECT_TRUE(engine.routines().IsRunning(h));
    // Handles of ended routines must stay dead even when a new routine takes over the state they
    // pointed to.
    for (const RoutineHandle& old : seen) EXPECT_FALSE(engine.routines().IsRunning(old));
    if (i % 3 == 0) host.StopRoutine(h);  // stopped ones are reused as well
    engine.Step(kDt);
    engine.Step(kDt);
    EXPECT_FALSE(engine.routines().IsRunning(h));
    if (seen.size() < 5) seen.push_back(h);
  }
  EXPECT_EQ(runs, 200);
  // i % 3 == 0 holds for 0, 3, up to 198, which is 67 routines stopped before their second half.
  // All 200 count as runs because the first half runs at the start.
  EXPECT_EQ(ends, 200 - 67);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAllOfOwner) {
  int a = 0, b = 0;
  RoutineHandle ha = host.StartRoutine(Forever(a));
  host.StartRoutine(Forever(b));
  engine.RunFrames(2, kDt);
  host.StopRoutine(ha);
  engine.RunFrames(2, kDt);
  // a has its start and two frames, 1 + 2 = 3. b ran through all four frames, 1 + 4 = 5.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  EXPECT_FALSE(host.IsRoutineRunning(ha));
  host.StopAllRoutines();
  engine.RunFrames(2, kDt);
  EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, DisabledOrDestroyedOwnerNeverResumes) {
  int ticks = 0;
  host.StartRoutine(Forever(ticks));
  host.SetEnabled(false);
  engine.RunFrames(3, kDt);
  EXPECT_EQ(ticks, 1);
  host.SetEnabled(true);
  engine.RunFrames(3, kDt);
  EXPECT_EQ(ticks, 1) << "a stopped routine does not come back on re-enable";

  Host& other = engine.CreateObject("other").AddComponent<Host>();
  int waited = 0;
  other.StartRoutine([](int& w) -> Routine {
    co_await WaitSeconds{0.5f};
    ++w;
  }(waited));
  engine.Destroy(other.gameObject());
  // 60 frames are a full second, well past the 0.5 s wait, so a routine that had outlived its
  // owner would have counted.
  engine.RunFrames(60, kDt);
  EXPECT_EQ(waited, 0);
  EXPECT_EQ(engine.routines().Count(), 0u);

  host.gameObject().SetActive(false);
  EXPECT_FALSE(static_cast<bool>(host.StartRoutine(Forever(ticks)))) << "an inactive owner cannot start one";
}

Routine StopsItself(Host& h, int& n) {
  ++n;
  co_await NextFrame{};
  ++n;
  // The stop comes from inside the running body, and a coroutine may not be destroyed while it
  // executes. It therefore reaches the next co_await and is not resumed from there, which leaves n
  // at 2.
  h.StopAllRoutines();
  co_await NextFrame{};
  ++n;
}

Routine Throws() {
  // Waiting first makes the throw happen during a step and not inside StartRoutine.
  co_await NextFrame{};
  throw std::runtime_error("kaput");
}

TEST_F(RoutineTest, SelfStopAndExceptionsEndOnlyThatRoutine) {
  LogCapture capture;
  int n = 0, other = 0;
  host.StartRoutine(StopsItself(host, n));
  Host& second = engine.CreateObject("second").AddComponent<Host>();
  second.StartRoutine(Throws());
  second.StartRoutine(Forever(other));
  engine.RunFrames(4, kDt);
  EXPECT_EQ(n, 2);
  // 1 at the start plus 4 frames: the routine shares its owner with the one that threw and still
  // misses no frame.
  EXPECT_EQ(other, 5);
  EXPECT_TRUE(capture.Contains("kaput"));
}

TEST_F(RoutineTest, RoutineStartedInUpdateWaitsForNextFrame) {
  struct Starter : Component {
    int ticks = 0;
    bool started = false;
    void Update() override {
      if (started) return;
      started = true;
      StartRoutine([](int& t) -> Routine {
        ++t;
        co_await NextFrame{};
        ++t;
      }(ticks));
    }
  };
  Starter& s = engine.CreateObject("s").AddComponent<Starter>();
  engine.Step(kDt);
  // Routines are resumed after the updates of a frame, so one started in Update could be resumed
  // in that same frame. A count of 1 shows that it is not.
  EXPECT_EQ(s.ticks, 1);
  engine.Step(kDt);
  EXPECT_EQ(s.ticks, 2);
}

// ------------------------------------------------------------ timed calls

TEST_F(RoutineTest, InvokeRepeatingCancelAndSeveralOfOneName) {
  int once = 0, repeated = 0;
  host.Invoke("Tick", 0.5f, [&] { ++once; });
  host.Invoke("Tick", 1.0f, [&] { ++once; });
  EXPECT_TRUE(host.IsInvoking("Tick"));
  host.InvokeRepeating("Clock", 0.0f, 0.25f, [&] { ++repeated; });
  // 1.1 s lies clear of the calls due at 1.0 and short of the repeat due at 1.25, so rounding of
  // the frame times cannot change the counts.
  engine.RunSeconds(1.1f, kDt);
  EXPECT_EQ(once, 2);
  EXPECT_FALSE(host.IsInvoking("Tick"));
  EXPECT_EQ(repeated, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
  host.CancelInvoke("Clock");
  EXPECT_FALSE(host.IsInvoking());
  engine.RunSeconds(1.0f, kDt);
  EXPECT_EQ(repeated, 5);
}

TEST_F(RoutineTest, DueCallsRunInDueTimeOrderAndPauseHoldsThem) {
  std::vector<int> order;
  host.Invoke("b", 0.2f, [&] { order.push_back(2); });
  host.Invoke("a", 0.1f, [&] { order.push_back(1); });
  host.Invoke("c", 0.2f, [&] { order.push_back(3); });
  engine.SetTimeScale(0.0f);
  engine.RunSeconds(1.0f, kDt);
  EXPECT_TRUE(order.empty());
  engine.SetTimeScale(1.0f);
  engine.Step(0.5f);  // one long frame: all three due, in due order then schedule order
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, CallsOfADestroyedOwnerAreCancelled) {
  int n = 0;
  Host& other = engine.CreateObject("o").AddComponent<Host>();
  other.InvokeRepeating("x", 0.1f, 0.1f, [&] { ++n; });
  // The component itself is passed here and not its object, and that is enough to cancel its
  // calls.
  engine.Destroy(other);
  engine.RunSeconds(1.0f, kDt);
  EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace cancha

namespace cancha {
namespace {

Routine WaitsOnSharedState(std::shared_ptr<int> counter, std::vector<std::string>& log) {
  co_await WaitUntil{[&counter] { return *counter >= 3; }};
  log.push_back("counter reached 3");
  // A predicate that owns state is named first, then passed by name.
  std::function<bool()> owning = [counter, big = std::string(64, 'x'), &log] {
    return !big.empty() && *counter >= 5 && log.size() == 1;
  };
  co_await WaitUntil{owning};
  log.push_back("counter reached 5");
}

TEST_F(RoutineTest, PredicatesOwningHeapStateAreKeptAndFreedOnce) {
  auto counter = std::make_shared<int>(0);
  host.StartRoutine(WaitsOnSharedState(counter, log));
  // The third step meets the first predicate and the fifth the second, which also needs exactly
  // one log entry by then. The sixth is to spare.
  for (int i = 0; i < 6; ++i) {
    ++*counter;
    engine.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"counter reached 3", "counter reached 5"}));
  EXPECT_EQ(counter.use_count(), 1) << "every copy the waits made is gone";
  EXPECT_EQ(engine.routines().Count(), 0u);
}

}  // namespace
}  // namespace cancha
